/*
 * Keeps local values as the truth and world values as a cache filled on demand. Setters write
 * local values and call MarkStale, which runs down the subtree; getters call Refresh, which climbs
 * to the parents first. World setters go through SetWorldPose, which turns the world pose into
 * local values. A fresh node therefore has fresh ancestors, and this is what lets MarkStale stop
 * at a node that is already stale.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.h"
#include "engine/math/rotation.h"

namespace engine {

namespace {
Transform::MovedHook movedHook = nullptr;
}

void Transform::SetMovedHook(MovedHook hook) { movedHook = hook; }

void Transform::SetWatched(bool watched) {
  watched_ = watched;
  // MarkStale returns early on a stale node and would not report it, so a node that is stale when
  // watching begins is reported here.
  if (watched && stale_ && movedHook) movedHook(owner_);
}

Transform* Transform::Parent() const {
  SceneObject* parent = owner_.Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

void Transform::MarkStale() {
  if (stale_) return;  // a stale node's subtree is stale already
  stale_ = true;
  if (watched_ && movedHook) movedHook(owner_);
  for (std::size_t i = 0; i < owner_.ChildCount(); ++i) owner_.Child(i)->GetTransform().MarkStale();
}

void Transform::Refresh() const {
  if (!stale_) return;
  if (const Transform* parent = Parent()) {
    parent->Refresh();
    // Normalizing keeps rounding errors from adding up along a deep chain.
    worldRotation_ = glm::normalize(parent->worldRotation_ * localRotation_);
    worldScale_ = parent->worldScale_ * localScale_;
    // The local position is scaled and turned by the parent before it is added. A local x of 3
    // under an unrotated parent at x = 10 with scale 2 lands at 10 + 2 * 3 = 16.
    worldPosition_ = parent->worldPosition_ + parent->worldRotation_ * (parent->worldScale_ * localPosition_);
  } else {
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    worldPosition_ = localPosition_;
  }
  stale_ = false;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkStale();
}
void Transform::SetLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  MarkStale();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkStale();
}
void Transform::SetLocal(Vec3 p, Quat q, Vec3 s) {
  localPosition_ = p;
  localRotation_ = glm::normalize(q);
  localScale_ = s;
  MarkStale();
}

Vec3 Transform::Position() const {
  Refresh();
  return worldPosition_;
}
Quat Transform::Rotation() const {
  Refresh();
  return worldRotation_;
}
Vec3 Transform::LossyScale() const {
  Refresh();
  return worldScale_;
}

// Undoes the arithmetic of Refresh: world x = 16 under that parent at 10 with scale 2 gives (16 -
// 10) / 2 = 3. The local scale is left alone. On an axis where the parent's scale is 0 the local
// position becomes 0, which avoids dividing by zero.
void Transform::SetWorldPose(Vec3 p, Quat q) {
  if (const Transform* parent = Parent()) {
    parent->Refresh();
    Quat inverse = glm::inverse(parent->worldRotation_);
    Vec3 s = parent->worldScale_;
    Vec3 local = inverse * (p - parent->worldPosition_);
    localPosition_ = {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0,
                      s.z != 0 ? local.z / s.z : 0};
    localRotation_ = glm::normalize(inverse * q);
  } else {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
  }
  MarkStale();
}

void Transform::SetPosition(Vec3 p) { SetWorldPose(p, Rotation()); }
void Transform::SetRotation(Quat q) { SetWorldPose(Position(), q); }
void Transform::SetPositionAndRotation(Vec3 p, Quat q) { SetWorldPose(p, q); }

Vec3 Transform::EulerAngles() const { return engine::EulerAngles(Rotation()); }
Vec3 Transform::LocalEulerAngles() const { return engine::EulerAngles(localRotation_); }
void Transform::SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }
void Transform::SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }

Vec3 Transform::Forward() const { return Rotation() * Vec3{0, 0, 1}; }
Vec3 Transform::Right() const { return Rotation() * Vec3{1, 0, 0}; }
Vec3 Transform::Up() const { return Rotation() * Vec3{0, 1, 0}; }
void Transform::SetForward(Vec3 direction) { SetRotation(LookRotation(direction)); }

void Transform::Translate(Vec3 delta, Space space) {
  // A Self delta is turned but not scaled, so its length is in world units even on a scaled node.
  SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
  Quat turn = Euler(eulerDegrees);
  if (space == Space::Self) {
    // The side of the product decides the axes: on the right the turn is about the node's own
    // axes, on the left, as below, about the world axes.
    SetLocalRotation(localRotation_ * turn);
  } else {
    Quat world = Rotation();
    SetRotation(turn * world);
  }
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat turn = AngleAxis(degrees, axis);
  // The offset from the point is turned and added back, and the node turns along with it. Half a
  // turn about Y through x = 5 takes a node from x = 7 to x = 3.
  SetWorldPose(point + turn * (Position() - point), turn * Rotation());
}

void Transform::LookAt(Vec3 point, Vec3 up) { SetRotation(LookRotation(point - Position(), up)); }

Mat4 Transform::LocalToWorld() const {
  Refresh();
  // Applied to a point this scales first, then rotates, then translates, which matches
  // TransformPoint.
  Mat4 m = glm::translate(Mat4(1.0f), worldPosition_) * glm::mat4_cast(worldRotation_);
  return glm::scale(m, worldScale_);
}

Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::TransformPoint(Vec3 local) const {
  Refresh();
  return worldPosition_ + worldRotation_ * (worldScale_ * local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Refresh();
  Vec3 v = glm::inverse(worldRotation_) * (world - worldPosition_);
  Vec3 s = worldScale_;
  return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

// Directions are rotated only; position and scale play no part, so the length is kept.
Vec3 Transform::TransformDirection(Vec3 local) const { return Rotation() * local; }
Vec3 Transform::InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }

}  // namespace engine
