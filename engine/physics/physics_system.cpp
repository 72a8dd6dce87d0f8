#include "engine/physics/physics_system.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/colliders.h"

namespace engine {
namespace {

constexpr std::size_t kNotActive = ~std::size_t{0};

Pose PoseOf(const Transform& t) { return Pose{t.Position(), t.Rotation(), t.LossyScale()}; }

bool SameShape(const ColliderShape& a, const ColliderShape& b) {
  return a.kind == b.kind && a.center == b.center && a.radius == b.radius && a.size == b.size &&
         a.height == b.height;
}

Collider* AsCollider(Component* c) {
  return c->Class().IsA(Collider::StaticClass()) ? static_cast<Collider*>(c) : nullptr;
}

// The transform hook asks for the system on every move, so the last answer is kept.
PhysicsSystem* cachedSystem = nullptr;
const World* cachedWorld = nullptr;

}  // namespace

PhysicsSystem::PhysicsSystem() {
  Transform::SetMovedHook(&PhysicsSystem::ObjectMoved);
  SceneObject::SetLayerHook(&PhysicsSystem::LayerChanged);
  cachedSystem = nullptr;  // found again on the next look
  cachedWorld = nullptr;
}

PhysicsSystem::~PhysicsSystem() {
  if (cachedSystem == this) {
    cachedSystem = nullptr;
    cachedWorld = nullptr;
  }
}

PhysicsSystem* PhysicsSystem::Current() {
  if (!World::HasCurrent()) return nullptr;
  World& world = World::Current();
  if (cachedSystem && cachedWorld == &world) return cachedSystem;
  PhysicsSystem* found = world.FindSystem<PhysicsSystem>();
  if (found) {
    cachedSystem = found;
    cachedWorld = &world;
  }
  return found;
}

PhysicsSystem& PhysicsSystem::Ensure() { return World::Current().System<PhysicsSystem>(); }

// Called once each time a watched object's world pose goes stale; the pose is read at the next
// Sync, which also re-arms the call.
void PhysicsSystem::ObjectMoved(SceneObject& object) {
  PhysicsSystem* physics = Current();
  if (!physics) return;
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Collider* c = AsCollider(object.GetComponentAt(i));
    if (!c || c->id_ == kNoCollider || c->pending_ || c->activeIndex_ == kNotActive) continue;
    c->pending_ = true;
    physics->pending_.push_back(c->id_);
  }
}

// The new layer still waits for the next frame's rescan, as a field written directly does.
void PhysicsSystem::LayerChanged(SceneObject& object) {
  PhysicsSystem* physics = Current();
  if (!physics) return;
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Collider* c = AsCollider(object.GetComponentAt(i));
    if (c && c->id_ != kNoCollider && c->activeIndex_ != kNotActive) physics->relayered_.push_back(c->id_);
  }
}

void PhysicsSystem::Activate(Collider& c) {
  SceneObject& object = c.Object();
  c.syncedShape_ = c.LocalShape();
  c.syncedLayer_ = object.Layer();
  c.syncedTrigger_ = c.isTrigger;
  c.pending_ = false;
  const Pose pose = PoseOf(object.GetTransform());
  if (c.id_ == kNoCollider || !world_.Exists(c.id_)) {
    ColliderDesc desc;
    desc.shape = c.syncedShape_;
    desc.pose = pose;
    desc.layer = c.syncedLayer_;
    desc.isTrigger = c.syncedTrigger_;
    desc.owner = &c;
    desc.body = &object;
    c.id_ = world_.CreateCollider(desc);
  } else {  // back from a pool: it may have been changed while parked
    world_.SetShape(c.id_, c.syncedShape_);
    world_.SetLayer(c.id_, c.syncedLayer_);
    world_.SetTrigger(c.id_, c.syncedTrigger_);
    world_.SetPose(c.id_, pose);
    world_.SetEnabled(c.id_, true);
  }
  if (c.activeIndex_ == kNotActive) {
    c.activeIndex_ = active_.size();
    active_.push_back(&c);
  }
  object.GetTransform().SetWatched(true);
}

void PhysicsSystem::Deactivate(Collider& c) {
  if (c.id_ != kNoCollider && world_.Exists(c.id_)) world_.SetEnabled(c.id_, false);
  c.pending_ = false;
  if (c.activeIndex_ != kNotActive) {
    Collider* last = active_.back();
    active_[c.activeIndex_] = last;
    last->activeIndex_ = c.activeIndex_;
    active_.pop_back();
    c.activeIndex_ = kNotActive;
  }
  SceneObject& object = c.Object();
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Collider* other = AsCollider(object.GetComponentAt(i));
    if (other && other->activeIndex_ != kNotActive) return;  // still watched for that one
  }
  object.GetTransform().SetWatched(false);
}

void PhysicsSystem::Forget(Collider& c) {
  if (c.activeIndex_ != kNotActive) Deactivate(c);
  if (c.id_ != kNoCollider) world_.DestroyCollider(c.id_);
  c.id_ = kNoCollider;
}

void PhysicsSystem::Changed(Collider& c) {
  if (!world_.Exists(c.id_)) return;
  const ColliderShape shape = c.LocalShape();
  if (!SameShape(shape, c.syncedShape_)) {
    c.syncedShape_ = shape;
    world_.SetShape(c.id_, shape);
  }
  if (c.isTrigger != c.syncedTrigger_) {
    c.syncedTrigger_ = c.isTrigger;
    world_.SetTrigger(c.id_, c.isTrigger);
  }
  const int layer = c.Object().Layer();
  if (layer != c.syncedLayer_) {
    c.syncedLayer_ = layer;
    world_.SetLayer(c.id_, layer);
  }
}

// Fields can be written directly, so every active collider is compared with what physics was
// told, once a frame; objects whose layer changed since were listed when it changed.
void PhysicsSystem::Rescan() {
  for (Collider* c : active_)
    if (c->Drifted()) Changed(*c);
  for (const ColliderId id : relayered_) {
    if (!world_.Exists(id)) continue;  // destroyed since
    Collider& c = *static_cast<Collider*>(world_.Owner(id));
    if (c.activeIndex_ != kNotActive && c.Object().Layer() != c.syncedLayer_) Changed(c);
  }
  relayered_.clear();
}

void PhysicsSystem::Sync() {
  if (rescanDue_) {
    rescanDue_ = false;
    Rescan();
  }
  for (const ColliderId id : pending_) {
    if (!world_.Exists(id)) continue;  // destroyed since it moved
    Collider& c = *static_cast<Collider*>(world_.Owner(id));
    c.pending_ = false;
    world_.SetPose(id, PoseOf(c.GetTransform()));
  }
  pending_.clear();
}

void PhysicsSystem::AfterFixedStep() {
  Sync();
  world_.StepContacts([this](const Contact& contact) { Deliver(contact); });
}

void PhysicsSystem::Deliver(const Contact& contact) {
  Collider& trigger = *static_cast<Collider*>(contact.triggerOwner);
  Collider& other = *static_cast<Collider*>(contact.otherOwner);
  Send(trigger.Object(), other, trigger, other);
  Send(other.Object(), trigger, trigger, other);
}

void PhysicsSystem::Send(SceneObject& to, Collider& about, const Collider& a, const Collider& b) {
  const std::size_t count = to.ComponentCount();  // components added by a handler wait for the next contact
  for (std::size_t i = 0; i < count && i < to.ComponentCount(); ++i) {
    if (!a.IsActive() || !b.IsActive()) return;
    Component* component = to.GetComponentAt(i);
    if (component->IsActive()) component->OnContact(about);
  }
}

}  // namespace engine
