#pragma once
// Position, rotation and scale of a scene object, local to its parent. World values are cached
// and recomputed on demand; moving a node marks its subtree stale.

#include "engine/math/types.h"

namespace engine {

class SceneObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Object() const { return owner_; }
  Transform* Parent() const;

  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  void SetLocal(Vec3 p, Quat q, Vec3 s);

  Vec3 Position() const;
  Quat Rotation() const;
  /// World scale as the product of the chain's local scales (exact without rotated skew).
  Vec3 LossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetPositionAndRotation(Vec3 p, Quat q);

  /// Euler angles in degrees, each in [0, 360).
  Vec3 EulerAngles() const;
  Vec3 LocalEulerAngles() const;
  void SetEulerAngles(Vec3 degrees);
  void SetLocalEulerAngles(Vec3 degrees);

  Vec3 Forward() const;  // world +Z of this node
  Vec3 Right() const;    // world +X
  Vec3 Up() const;       // world +Y
  void SetForward(Vec3 direction);

  /// Moves by delta, in the node's own axes (Self) or world axes.
  void Translate(Vec3 delta, Space space = Space::Self);
  /// Rotates by euler degrees about the node's own axes (Self) or the world axes.
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
  /// Turns about an axis through a point, in world space.
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  /// Faces a world point, keeping world up as up.
  void LookAt(Vec3 point, Vec3 up = {0, 1, 0});

  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const;
  Vec3 InverseTransformDirection(Vec3 world) const;

  /// Called once each time a watched node's world pose goes stale (physics keeps its index by it).
  using MovedHook = void (*)(SceneObject&);
  static void SetMovedHook(MovedHook hook);
  void SetWatched(bool watched);
  bool Watched() const { return watched_; }

  /// Marks this node and its subtree stale (after a parent change).
  void MarkStale();

 private:
  void Refresh() const;
  void SetWorldPose(Vec3 p, Quat q);

  SceneObject& owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_ = kIdentity;
  Vec3 localScale_{1, 1, 1};
  mutable Vec3 worldPosition_{0, 0, 0};
  mutable Quat worldRotation_ = kIdentity;
  mutable Vec3 worldScale_{1, 1, 1};
  mutable bool stale_ = true;
  bool watched_ = false;
};

}  // namespace engine
