#include "engine/physics/colliders.h"

#include "engine/physics/physics_system.h"

namespace engine {

GARRISON_REGISTER(Collider) {
  r.Field("isTrigger", &Collider::isTrigger);
  r.Field("center", &Collider::center);
  r.Op("SetTrigger", &Collider::SetTrigger);
}

GARRISON_REGISTER(SphereCollider) {
  r.Field("radius", &SphereCollider::radius);
  r.Op("SetRadius", &SphereCollider::SetRadius);
}

GARRISON_REGISTER(BoxCollider) {
  r.Field("size", &BoxCollider::size);
  r.Op("SetSize", &BoxCollider::SetSize);
}

GARRISON_REGISTER(CapsuleCollider) {
  r.Field("radius", &CapsuleCollider::radius);
  r.Field("height", &CapsuleCollider::height);
  r.Op("SetRadius", &CapsuleCollider::SetRadius);
  r.Op("SetHeight", &CapsuleCollider::SetHeight);
}

void Collider::OnActivate() { PhysicsSystem::Ensure().Activate(*this); }

// A loading scene's colliders are in physics before its first creation hook runs. One whose
// object a hook switches off before the object's own activation stays visible until the load
// ends, then leaves.
void Collider::OnSceneLoading() { PhysicsSystem::Ensure().Activate(*this); }

void Collider::OnSceneLoaded() {
  if (IsActive()) return;
  if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->Deactivate(*this);
}

void Collider::OnDeactivate() {
  if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->Deactivate(*this);
}

void Collider::OnDestroy() {
  if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->Forget(*this);
}

void Collider::Changed() {
  if (id_ == kNoCollider) return;  // physics reads the fields when the collider activates
  if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->Changed(*this);
}

void Collider::SetTrigger(bool trigger) {
  isTrigger = trigger;
  Changed();
}

void Collider::SetCenter(Vec3 offset) {
  center = offset;
  Changed();
}

void SphereCollider::SetRadius(float r) {
  radius = r;
  Changed();
}

void BoxCollider::SetSize(Vec3 s) {
  size = s;
  Changed();
}

void CapsuleCollider::SetRadius(float r) {
  radius = r;
  Changed();
}

void CapsuleCollider::SetHeight(float h) {
  height = h;
  Changed();
}

}  // namespace engine
