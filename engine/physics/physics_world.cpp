#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cassert>

#include "engine/physics/geometry.h"

namespace engine {
namespace {

constexpr std::uint32_t kEntrySphere = 1;   // the bounding sphere is the shape itself
constexpr std::uint32_t kEntryTrigger = 2;

std::uint64_t Key(std::uint32_t high, std::uint32_t low) { return (std::uint64_t{high} << 32) | low; }
std::uint32_t High(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
std::uint32_t Low(std::uint64_t key) { return static_cast<std::uint32_t>(key); }

bool Skips(const GridEntry& entry, LayerMask mask, TriggerHits triggers) {
  return (entry.layerBit & mask) == 0 || (triggers == TriggerHits::Ignore && (entry.flags & kEntryTrigger) != 0);
}

}  // namespace

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : grid_(settings.grid) {
  collides_.fill(AllLayers());
  slotOfId_.push_back(kNoSlot);  // id 0 means "no collider"
}

std::uint32_t PhysicsWorld::SlotOf(ColliderId id) const {
  assert(Exists(id) && "no collider with this id in this world");
  return slotOfId_[id];
}

bool PhysicsWorld::Exists(ColliderId id) const { return id < slotOfId_.size() && slotOfId_[id] != kNoSlot; }

ColliderId PhysicsWorld::CreateCollider(const ColliderDesc& desc) {
  assert(desc.layer >= 0 && desc.layer < kLayerCount && "layers are 0-31");
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(proxies_.size());
    proxies_.emplace_back();
  }
  const ColliderId id = static_cast<ColliderId>(slotOfId_.size());
  slotOfId_.push_back(slot);
  Proxy& p = proxies_[slot];
  p = Proxy{};
  p.shape = desc.shape;
  p.pose = desc.pose;
  p.world = PlaceShape(desc.shape, desc.pose);
  p.owner = desc.owner;
  p.body = desc.body;
  p.id = id;
  p.layer = static_cast<std::uint8_t>(desc.layer);
  p.alive = true;
  p.enabled = desc.enabled;
  p.trigger = desc.isTrigger;
  ++liveCount_;
  if (p.enabled) {
    MarkMoved(slot);
    if (p.trigger) AddTrigger(id);
  }
  return id;
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
  if (!Exists(id)) return;
  const std::uint32_t slot = SlotOf(id);
  Proxy& p = proxies_[slot];
  grid_.Remove(slot);
  if (p.enabled && p.trigger) RemoveTrigger(id);
  DropContacts(id);
  p.alive = false;
  p.enabled = false;
  p.moved = false;  // a stale entry in moved_ is skipped by this flag
  p.owner = nullptr;
  slotOfId_[id] = kNoSlot;
  freeSlots_.push_back(slot);
  --liveCount_;
}

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
  Proxy& p = At(id);
  if (p.enabled == enabled) return;
  p.enabled = enabled;
  const std::uint32_t slot = SlotOf(id);
  if (enabled) {
    MarkMoved(slot);
    if (p.trigger) AddTrigger(id);
  } else {
    grid_.Remove(slot);
    if (p.trigger) RemoveTrigger(id);
    DropContacts(id);
  }
}

bool PhysicsWorld::IsEnabled(ColliderId id) const { return At(id).enabled; }

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
  Proxy& p = At(id);
  if (p.trigger == isTrigger) return;
  if (p.enabled) {
    if (isTrigger)
      AddTrigger(id);
    else
      RemoveTrigger(id);
    MarkMoved(SlotOf(id));
  }
  p.trigger = isTrigger;
  DropContacts(id);
}

bool PhysicsWorld::IsTrigger(ColliderId id) const { return At(id).trigger; }

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
  assert(layer >= 0 && layer < kLayerCount && "layers are 0-31");
  Proxy& p = At(id);
  p.layer = static_cast<std::uint8_t>(layer);
  MarkMoved(SlotOf(id));
}

int PhysicsWorld::Layer(ColliderId id) const { return At(id).layer; }

void PhysicsWorld::SetShape(ColliderId id, const ColliderShape& shape) {
  At(id).shape = shape;
  MarkMoved(SlotOf(id));
}

const ColliderShape& PhysicsWorld::Shape(ColliderId id) const { return At(id).shape; }

void PhysicsWorld::SetPose(ColliderId id, const Pose& pose) {
  const std::uint32_t slot = SlotOf(id);
  proxies_[slot].pose = pose;
  MarkMoved(slot);
}

const Pose& PhysicsWorld::GetPose(ColliderId id) const { return At(id).pose; }

const WorldShape& PhysicsWorld::Placed(ColliderId id) {
  UpdateIndex();
  return At(id).world;
}

void* PhysicsWorld::Owner(ColliderId id) const { return At(id).owner; }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  assert(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount && "layers are 0-31");
  if (collide) {
    collides_[a] |= LayerBit(b);
    collides_[b] |= LayerBit(a);
  } else {
    collides_[a] &= ~LayerBit(b);
    collides_[b] &= ~LayerBit(a);
  }
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const { return InMask(collides_[a], b); }

void PhysicsWorld::MarkMoved(std::uint32_t slot) {
  Proxy& p = proxies_[slot];
  if (p.moved) return;
  p.moved = true;
  moved_.push_back(slot);
}

void PhysicsWorld::UpdateIndex() {
  for (const std::uint32_t slot : moved_) {
    Proxy& p = proxies_[slot];
    if (!p.moved) continue;
    p.moved = false;
    p.world = PlaceShape(p.shape, p.pose);
    if (!p.enabled) continue;
    GridEntry entry;
    entry.center = p.world.center;
    entry.radius = p.world.boundRadius;
    entry.id = p.id;
    entry.slot = slot;
    entry.layerBit = LayerBit(p.layer);
    entry.flags = (p.world.kind == ShapeKind::Sphere ? kEntrySphere : 0u) | (p.trigger ? kEntryTrigger : 0u);
    grid_.Place(slot, entry);
  }
  moved_.clear();
}

void PhysicsWorld::AddTrigger(ColliderId id) {
  triggers_.insert(std::lower_bound(triggers_.begin(), triggers_.end(), id), id);
}

void PhysicsWorld::RemoveTrigger(ColliderId id) {
  const auto it = std::lower_bound(triggers_.begin(), triggers_.end(), id);
  if (it != triggers_.end() && *it == id) triggers_.erase(it);
}

void PhysicsWorld::DropContacts(ColliderId id) {
  std::erase_if(contacts_, [id](std::uint64_t pair) { return High(pair) == id || Low(pair) == id; });
}

bool PhysicsWorld::Active(ColliderId id) const { return Exists(id) && At(id).enabled; }

void PhysicsWorld::SphereOverlap(Vec3 center, float radius, LayerMask mask, std::vector<OverlapHit>& out,
                                 TriggerHits triggers) {
  out.clear();
  if (!(radius >= 0.0f)) return;
  UpdateIndex();
  found_.clear();
  grid_.ForEachNear(center, radius, [&](const GridEntry& e) {
    if (Skips(e, mask, triggers)) return true;
    const Vec3 d = e.center - center;
    const float reach = radius + e.radius;
    if (glm::dot(d, d) > reach * reach) return true;
    if ((e.flags & kEntrySphere) == 0 && !ShapeReachesSphere(proxies_[e.slot].world, center, radius)) return true;
    found_.push_back(Key(e.id, e.slot));
    return true;
  });
  std::sort(found_.begin(), found_.end());
  for (const std::uint64_t key : found_) out.push_back({High(key), proxies_[Low(key)].owner});
}

bool PhysicsWorld::CheckSphere(Vec3 center, float radius, LayerMask mask, TriggerHits triggers) {
  if (!(radius >= 0.0f)) return false;
  UpdateIndex();
  bool any = false;
  grid_.ForEachNear(center, radius, [&](const GridEntry& e) {
    if (Skips(e, mask, triggers)) return true;
    const Vec3 d = e.center - center;
    const float reach = radius + e.radius;
    if (glm::dot(d, d) > reach * reach) return true;
    if ((e.flags & kEntrySphere) == 0 && !ShapeReachesSphere(proxies_[e.slot].world, center, radius)) return true;
    any = true;
    return false;
  });
  return any;
}

std::optional<CastHit> PhysicsWorld::RayCast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                             TriggerHits triggers) {
  return Cast(origin, direction, 0.0f, maxDistance, mask, triggers);
}

std::optional<CastHit> PhysicsWorld::LineCast(Vec3 a, Vec3 b, LayerMask mask, TriggerHits triggers) {
  const Vec3 along = b - a;
  const float length = glm::length(along);
  if (!(length > 0.0f)) return std::nullopt;  // a line of no length meets nothing
  return Cast(a, along / length, 0.0f, length, mask, triggers);
}

std::optional<CastHit> PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                LayerMask mask, TriggerHits triggers) {
  if (!(radius >= 0.0f)) return std::nullopt;
  return Cast(origin, direction, radius, maxDistance, mask, triggers);
}

std::optional<CastHit> PhysicsWorld::Cast(Vec3 origin, Vec3 direction, float radius, float maxDistance,
                                          LayerMask mask, TriggerHits triggers) {
  const float length = glm::length(direction);
  if (!(length > 1e-12f) || !(maxDistance >= 0.0f)) return std::nullopt;
  const Vec3 dir = direction / length;
  UpdateIndex();
  float limit = maxDistance;
  ColliderId bestId = kNoCollider;
  std::uint32_t bestSlot = 0;
  CastResult best;
  grid_.March(origin, dir, radius, limit, [&](const GridEntry& e) {
    if (Skips(e, mask, triggers)) return;
    CastResult r;
    if (e.flags & kEntrySphere) {
      if (!CastSphere(e.center, e.radius, origin, dir, radius, limit, r)) return;
    } else {
      // Cheap rejection by the bounding sphere before the exact shape.
      const Vec3 m = e.center - origin;
      const float along = glm::dot(m, dir);
      const float reach = e.radius + radius;
      if (along < -reach || along - reach > limit || glm::dot(m, m) - along * along > reach * reach) return;
      if (!CastShape(proxies_[e.slot].world, origin, dir, radius, limit, r)) return;
    }
    if (r.distance < limit || bestId == kNoCollider || e.id < bestId) {
      limit = r.distance;
      bestId = e.id;
      bestSlot = e.slot;
      best = r;
    }
  });
  if (bestId == kNoCollider) return std::nullopt;
  return CastHit{bestId, proxies_[bestSlot].owner, best.point, best.distance, best.normal};
}

void PhysicsWorld::StepContacts(const std::function<void(const Contact&)>& onBegin) {
  assert(!reporting_ && "StepContacts was called from inside a contact report");
  UpdateIndex();
  current_.clear();
  for (const ColliderId id : triggers_) {
    const std::uint32_t slot = slotOfId_[id];
    const Proxy& trigger = proxies_[slot];
    const LayerMask mask = collides_[trigger.layer];
    if (mask == 0) continue;
    const WorldShape& shape = trigger.world;
    const bool sphere = shape.kind == ShapeKind::Sphere;
    touching_.clear();
    grid_.ForEachNear(shape.center, shape.boundRadius, [&](const GridEntry& e) {
      if ((e.layerBit & mask) == 0 || e.slot == slot) return true;
      if ((e.flags & kEntryTrigger) && e.id < id) return true;  // two triggers: the lower id reports
      const Vec3 d = e.center - shape.center;
      const float reach = shape.boundRadius + e.radius;
      if (glm::dot(d, d) > reach * reach) return true;
      const Proxy& other = proxies_[e.slot];
      if (trigger.body != nullptr && trigger.body == other.body) return true;
      if (!(sphere && (e.flags & kEntrySphere)) && !ShapesOverlap(shape, other.world)) return true;
      touching_.push_back(e.id);
      return true;
    });
    std::sort(touching_.begin(), touching_.end());
    for (const ColliderId other : touching_) current_.push_back(Key(id, other));
  }

  // Both lists are ascending: pairs in the new one but not the old one have just begun.
  begins_.clear();
  std::set_difference(current_.begin(), current_.end(), contacts_.begin(), contacts_.end(),
                      std::back_inserter(begins_));
  contacts_.swap(current_);

  reporting_ = true;
  for (const std::uint64_t pair : begins_) {
    const ColliderId a = High(pair), b = Low(pair);
    if (!Active(a) || !Active(b)) continue;  // an earlier report switched one of them off
    onBegin(Contact{a, At(a).owner, b, At(b).owner});
  }
  reporting_ = false;
}

}  // namespace engine
