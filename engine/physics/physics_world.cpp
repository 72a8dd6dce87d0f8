/*
 * Stores colliders in parallel arrays indexed by slot, finds candidates in a spatial grid and
 * settles overlaps, casts and trigger contacts with exact shape tests. Callers hold ids, which are
 * not reused, while slots are recycled. Creating, enabling or reshaping a collider only marks its
 * slot; UpdateIndex later places it in the grid, so each query and StepContacts runs that before
 * searching. Grid entries also carry copies of layer and flags, which Retag refreshes.
 * StepContacts compares the pairs touching now with those of the step before and reports the new
 * ones.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/physics/geometry.h"

namespace engine {
namespace {

constexpr std::uint8_t kEntrySphere = 1;  // the bounding sphere is the shape itself
constexpr std::uint8_t kEntryTrigger = 2;

// Packs a contact pair into one number with the trigger's id on top, so integer order goes by
// trigger first and by the other collider second: Key(2, 5) sorts before Key(3, 1).
std::uint64_t Key(std::uint32_t high, std::uint32_t low) { return (std::uint64_t{high} << 32) | low; }
std::uint32_t High(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
std::uint32_t Low(std::uint64_t key) { return static_cast<std::uint32_t>(key); }

bool Skips(const GridEntry& entry, LayerBits mask, TriggerHits triggers) {
  return !entry.OnMask(mask) || (triggers == TriggerHits::Ignore && (entry.flags & kEntryTrigger) != 0);
}

// UpdateIndex does not fill placed_ for spheres, so a sphere's world shape is rebuilt from its
// grid entry when an overlap test needs one.
WorldShape SphereOf(const GridEntry& entry) {
  WorldShape w;
  w.center = entry.center;
  w.radius = entry.radius;
  w.boundRadius = entry.radius;
  return w;
}

}  // namespace

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : grid_(settings.grid) {
  collides_.fill(AllLayers());
  slotOfId_.push_back(kNoSlot);  // id 0 means "no collider"
}

bool PhysicsWorld::Exists(ColliderId id) const { return id < slotOfId_.size() && slotOfId_[id] != kNoSlot; }

ColliderId PhysicsWorld::CreateCollider(const ColliderDesc& desc) {
  assert(desc.layer >= 0 && desc.layer < kLayerCount && "layers are 0-31");
  // A freed slot is taken first; otherwise the five arrays grow together, since one slot number
  // indexes all of them.
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(meta_.size());
    poses_.emplace_back();
    shapes_.emplace_back();
    placed_.emplace_back();
    owners_.emplace_back();
    meta_.emplace_back();
  }
  // The id is the next index of slotOfId_, which only grows, so a destroyed collider's id stays
  // dead even after its slot is taken again.
  const ColliderId id = static_cast<ColliderId>(slotOfId_.size());
  slotOfId_.push_back(slot);
  poses_[slot] = desc.pose;
  shapes_[slot] = desc.shape;
  owners_[slot] = desc.owner;
  Meta& m = meta_[slot];
  m = Meta{};
  m.body = desc.body;
  m.id = id;
  m.layer = static_cast<std::uint8_t>(desc.layer);
  m.enabled = desc.enabled;
  m.trigger = desc.isTrigger;
  // These three fields repeat shape data, and SetShape must refresh the same three. A negative
  // radius is stored as its absolute value.
  m.sphere = desc.shape.kind == ShapeKind::Sphere;
  m.centered = desc.shape.center == Vec3{0.0f};
  m.radius = std::abs(desc.shape.radius);
  grid_.Reserve(static_cast<std::uint32_t>(meta_.size()));
  ++liveCount_;
  if (m.enabled) {
    MarkMoved(slot);
    if (m.trigger) AddTrigger(id);
  }
  return id;
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
  if (!Exists(id)) return;
  const std::uint32_t slot = SlotOf(id);
  Meta& m = meta_[slot];
  // The clean-up runs while Meta still holds the enabled and trigger flags; resetting it first
  // would leave the id behind in triggers_.
  grid_.Remove(slot);
  if (m.enabled && m.trigger) RemoveTrigger(id);
  DropContacts(id);
  m = Meta{};  // a stale entry in moved_ is skipped: the flag is clear
  owners_[slot] = nullptr;
  slotOfId_[id] = kNoSlot;
  freeSlots_.push_back(slot);
  --liveCount_;
}

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
  const std::uint32_t slot = SlotOf(id);
  Meta& m = meta_[slot];
  // Returning when nothing changes also keeps an id from entering triggers_ twice, as AddTrigger
  // does not look for duplicates.
  if (m.enabled == enabled) return;
  m.enabled = enabled;
  if (enabled) {
    MarkMoved(slot);
    if (m.trigger) AddTrigger(id);
  } else {
    grid_.Remove(slot);
    if (m.trigger) RemoveTrigger(id);
    DropContacts(id);
  }
}

bool PhysicsWorld::IsEnabled(ColliderId id) const { return meta_[SlotOf(id)].enabled; }

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
  const std::uint32_t slot = SlotOf(id);
  Meta& m = meta_[slot];
  if (m.trigger == isTrigger) return;
  // triggers_ lists enabled triggers only. A disabled collider just records the flag, and
  // SetEnabled adds the id later.
  if (m.enabled) {
    if (isTrigger)
      AddTrigger(id);
    else
      RemoveTrigger(id);
  }
  // Set before Retag, which reads the flag back through EntryFlags. Dropping the contacts lets a
  // touch that lasts through the change be reported as new.
  m.trigger = isTrigger;
  Retag(slot);
  DropContacts(id);
}

bool PhysicsWorld::IsTrigger(ColliderId id) const { return meta_[SlotOf(id)].trigger; }

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
  assert(layer >= 0 && layer < kLayerCount && "layers are 0-31");
  const std::uint32_t slot = SlotOf(id);
  meta_[slot].layer = static_cast<std::uint8_t>(layer);
  Retag(slot);
}

int PhysicsWorld::Layer(ColliderId id) const { return meta_[SlotOf(id)].layer; }

void PhysicsWorld::SetShape(ColliderId id, const ColliderShape& shape) {
  const std::uint32_t slot = SlotOf(id);
  shapes_[slot] = shape;
  meta_[slot].sphere = shape.kind == ShapeKind::Sphere;
  meta_[slot].centered = shape.center == Vec3{0.0f};
  meta_[slot].radius = std::abs(shape.radius);
  Retag(slot);
  MarkMoved(slot);
}

const ColliderShape& PhysicsWorld::Shape(ColliderId id) const { return shapes_[SlotOf(id)]; }

const Pose& PhysicsWorld::GetPose(ColliderId id) const { return poses_[SlotOf(id)]; }

WorldShape PhysicsWorld::Placed(ColliderId id) const {
  const std::uint32_t slot = SlotOf(id);
  return PlaceShape(shapes_[slot], poses_[slot]);
}

void* PhysicsWorld::Owner(ColliderId id) const { return owners_[SlotOf(id)]; }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  assert(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount && "layers are 0-31");
  // Both rows change together to keep the table symmetric. StepContacts relies on that: a pair of
  // triggers is kept only from the lower id's side, using that one layer's mask.
  if (collide) {
    collides_[a] |= LayerBit(b);
    collides_[b] |= LayerBit(a);
  } else {
    collides_[a] &= ~LayerBit(b);
    collides_[b] &= ~LayerBit(a);
  }
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const { return InMask(collides_[a], b); }

void PhysicsWorld::UpdateIndex() {
  for (const std::uint32_t slot : moved_) {
    Meta& m = meta_[slot];
    // A slot can be listed more than once, for example when it was freed and reused; the first
    // visit clears the flag and the later ones stop here.
    if (!m.moved) continue;
    m.moved = false;
    if (!m.enabled) continue;  // placed again when it is enabled
    const ColliderShape& shape = shapes_[slot];
    const Pose& pose = poses_[slot];
    Vec3 center;
    float radius;
    // A sphere needs only its centre and radius. Another shape is placed in full and kept in
    // placed_, where the exact tests read it.
    if (shape.kind == ShapeKind::Sphere) {
      center = PlacedCenter(shape, pose);
      radius = PlacedSphereRadius(shape, pose);
    } else {
      const WorldShape& placed = placed_[slot] = PlaceShape(shape, pose);
      center = placed.center;
      radius = placed.boundRadius;
    }
    if (grid_.Contains(slot)) {
      grid_.Move(slot, center, radius);
    } else {
      GridEntry entry;
      entry.center = center;
      entry.radius = radius;
      entry.id = m.id;
      entry.slot = slot;
      entry.layer = m.layer;
      entry.flags = EntryFlags(slot);
      grid_.Place(slot, entry);
    }
  }
  moved_.clear();
}

// Starts with an empty grid and marks each enabled collider, so the next UpdateIndex places them
// all again. Contacts are kept, so pairs that go on touching do not begin a second time.
void PhysicsWorld::SetGrid(const GridSettings& settings) {
  grid_ = SpatialGrid(settings);
  grid_.Reserve(static_cast<std::uint32_t>(meta_.size()));
  for (std::uint32_t slot = 0; slot < meta_.size(); ++slot)
    if (meta_[slot].id != kNoCollider && meta_[slot].enabled) MarkMoved(slot);
}

std::uint8_t PhysicsWorld::EntryFlags(std::uint32_t slot) const {
  return static_cast<std::uint8_t>((meta_[slot].sphere ? kEntrySphere : 0) |
                                   (meta_[slot].trigger ? kEntryTrigger : 0));
}

void PhysicsWorld::Retag(std::uint32_t slot) {
  // A slot outside the grid needs no update: UpdateIndex builds its entry from Meta when it is
  // placed.
  if (grid_.Contains(slot)) grid_.Retag(slot, meta_[slot].layer, EntryFlags(slot));
}

void PhysicsWorld::AddTrigger(ColliderId id) {
  // Inserting in order keeps triggers_ ascending, which StepContacts needs for its sorted pair
  // list.
  triggers_.insert(std::lower_bound(triggers_.begin(), triggers_.end(), id), id);
}

void PhysicsWorld::RemoveTrigger(ColliderId id) {
  const auto it = std::lower_bound(triggers_.begin(), triggers_.end(), id);
  if (it != triggers_.end() && *it == id) triggers_.erase(it);
}

// Forgets every pair with the id on either side, so a later touch between the same two counts as a
// new contact.
void PhysicsWorld::DropContacts(ColliderId id) {
  std::erase_if(contacts_, [id](std::uint64_t pair) { return High(pair) == id || Low(pair) == id; });
}

// Exists has to be tested first: a destroyed id maps to kNoSlot, which is no index into meta_.
bool PhysicsWorld::Active(ColliderId id) const { return Exists(id) && meta_[slotOfId_[id]].enabled; }

void PhysicsWorld::SphereOverlap(Vec3 center, float radius, LayerBits mask, std::vector<OverlapHit>& out,
                                 TriggerHits triggers) {
  out.clear();
  // Written this way round, the test turns away NaN as well as negative radii.
  if (!(radius >= 0.0f)) return;
  UpdateIndex();
  sorter_.Clear();
  grid_.ForEachNear(center, radius, mask, [&](const GridEntry& e) {
    if (Skips(e, mask, triggers)) return true;
    // Compares squared distances, and touching counts: with radius 2, an entry of radius 1 and
    // centres 3 apart, 9 > 9 is false and the entry stays. For a sphere entry this is already the
    // exact answer; other shapes go on to the shape test.
    const Vec3 d = e.center - center;
    const float reach = radius + e.radius;
    if (glm::dot(d, d) > reach * reach) return true;
    if ((e.flags & kEntrySphere) == 0 && !ShapeReachesSphere(placed_[e.slot], center, radius)) return true;
    sorter_.Add(e.id);
    return true;
  });
  // Owners are looked up only after the ids are ordered, so the result does not depend on the
  // order in which the grid visits its entries.
  sorter_.ForEachAscending([&](ColliderId id) { out.push_back({id, owners_[slotOfId_[id]]}); });
}

bool PhysicsWorld::CheckSphere(Vec3 center, float radius, LayerBits mask, TriggerHits triggers) {
  if (!(radius >= 0.0f)) return false;
  UpdateIndex();
  bool any = false;
  grid_.ForEachNear(center, radius, mask, [&](const GridEntry& e) {
    if (Skips(e, mask, triggers)) return true;
    const Vec3 d = e.center - center;
    const float reach = radius + e.radius;
    if (glm::dot(d, d) > reach * reach) return true;
    if ((e.flags & kEntrySphere) == 0 && !ShapeReachesSphere(placed_[e.slot], center, radius)) return true;
    // One hit settles the answer, so returning false ends the grid walk early.
    any = true;
    return false;
  });
  return any;
}

std::optional<CastHit> PhysicsWorld::RayCast(Vec3 origin, Vec3 direction, float maxDistance, LayerBits mask,
                                             TriggerHits triggers) {
  return Cast(origin, direction, 0.0f, maxDistance, mask, triggers);
}

std::optional<CastHit> PhysicsWorld::LineCast(Vec3 a, Vec3 b, LayerBits mask, TriggerHits triggers) {
  // The length also serves as the cast's limit: from (0,0,0) to (0,0,4) the cast runs along
  // (0,0,1) for at most 4.
  const Vec3 along = b - a;
  const float length = glm::length(along);
  if (!(length > 0.0f)) return std::nullopt;  // a line of no length meets nothing
  return Cast(a, along / length, 0.0f, length, mask, triggers);
}

std::optional<CastHit> PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                LayerBits mask, TriggerHits triggers) {
  if (!(radius >= 0.0f)) return std::nullopt;
  return Cast(origin, direction, radius, maxDistance, mask, triggers);
}

std::optional<CastHit> PhysicsWorld::Cast(Vec3 origin, Vec3 direction, float radius, float maxDistance,
                                          LayerBits mask, TriggerHits triggers) {
  // The direction may have any usable length, because it is scaled to one and maxDistance counts
  // world units: (0,0,2) with maxDistance 5 reaches 5, not 10. A length near zero gives no
  // direction and counts as a miss.
  const float length = glm::length(direction);
  if (!(length > 1e-12f) || !(maxDistance >= 0.0f)) return std::nullopt;
  const Vec3 dir = direction / length;
  UpdateIndex();
  float limit = maxDistance;
  ColliderId bestId = kNoCollider;
  std::uint32_t bestSlot = 0;
  CastResult best;
  grid_.March(origin, dir, radius, mask, limit, [&](const GridEntry& e) {
    if (Skips(e, mask, triggers)) return;
    CastResult r;
    if (e.flags & kEntrySphere) {
      if (!CastSphere(e.center, e.radius, origin, dir, radius, limit, r)) return;
    } else {
      // Cheap rejection by the bounding sphere before the exact shape.
      const Vec3 m = e.center - origin;
      // Rejects spheres wholly behind the start, wholly past the limit or too far to the side.
      // With m = (3,0,4) and dir = (0,0,1), along is 4 and the squared sideways distance is 25 -
      // 16 = 9, so a reach of 2 is rejected (9 > 4).
      const float along = glm::dot(m, dir);
      const float reach = e.radius + radius;
      if (along < -reach || along - reach > limit || glm::dot(m, m) - along * along > reach * reach) return;
      if (!CastShape(placed_[e.slot], origin, dir, radius, limit, r)) return;
    }
    // Hits come no farther than `limit`; at exactly `limit` the lower id wins.
    if (r.distance < limit || bestId == kNoCollider || e.id < bestId) {
      // Each accepted hit shortens the cast for the entries after it. If collider 7 is met at
      // distance 5 and then collider 4 also at 5, 4 replaces 7, so visiting order cannot change
      // the result.
      limit = r.distance;
      bestId = e.id;
      bestSlot = e.slot;
      best = r;
    }
  });
  if (bestId == kNoCollider) return std::nullopt;
  return CastHit{bestId, owners_[bestSlot], best.point, best.distance, best.normal};
}

void PhysicsWorld::StepContacts(const std::function<void(const Contact&)>& onBegin) {
  assert(!reporting_ && "StepContacts was called from inside a contact report");
  UpdateIndex();
  current_.clear();
  for (const ColliderId id : triggers_) {
    const std::uint32_t slot = slotOfId_[id];
    const Meta& trigger = meta_[slot];
    const LayerBits mask = collides_[trigger.layer];
    if (mask == 0) continue;
    // The entry is there because UpdateIndex has just placed the enabled colliders, and triggers_
    // holds no disabled ones.
    const GridEntry& self = grid_.Entry(slot);
    const bool sphere = (self.flags & kEntrySphere) != 0;
    const Vec3 center = self.center;
    const float bound = self.radius;
    touching_.clear();
    grid_.ForEachNear(center, bound, mask, [&](const GridEntry& e) {
      if (!e.OnMask(mask) || e.slot == slot) return true;
      if ((e.flags & kEntryTrigger) && e.id < id) return true;  // two triggers: the lower id reports
      const Vec3 d = e.center - center;
      const float reach = bound + e.radius;
      if (glm::dot(d, d) > reach * reach) return true;
      // Colliders of one body never make contacts with each other. A null body means none was
      // given, so two null bodies do not count as the same.
      if (trigger.body != nullptr && trigger.body == meta_[e.slot].body) return true;
      const bool otherSphere = (e.flags & kEntrySphere) != 0;
      if (!(sphere && otherSphere)) {
        const WorldShape& own = sphere ? SphereOf(self) : placed_[slot];
        if (!ShapesOverlap(own, otherSphere ? SphereOf(e) : placed_[e.slot])) return true;
      }
      touching_.push_back(e.id);
      return true;
    });
    // Sorting each trigger's ids, with the triggers themselves visited in ascending order, leaves
    // current_ sorted as set_difference requires.
    std::sort(touching_.begin(), touching_.end());
    for (const ColliderId other : touching_) current_.push_back(Key(id, other));
  }

  // Both lists are ascending: pairs in the new one but not the old one have just begun.
  begins_.clear();
  // If the last step had (1,4) and this one has (1,4) and (2,5), only (2,5) is reported. Pairs
  // that ended drop out without a report.
  std::set_difference(current_.begin(), current_.end(), contacts_.begin(), contacts_.end(),
                      std::back_inserter(begins_));
  // Swapped before the reports, so a collider that a handler disables or destroys has its pairs
  // dropped from the list the next step compares with.
  contacts_.swap(current_);

  reporting_ = true;
  // Handlers may change contacts_ through DropContacts, so the loop walks begins_ instead. A
  // nested StepContacts would refill begins_ during this walk, which is what the reporting_
  // assertion guards against.
  for (const std::uint64_t pair : begins_) {
    const ColliderId a = High(pair), b = Low(pair);
    if (!Active(a) || !Active(b)) continue;  // an earlier report switched one of them off
    onBegin(Contact{a, owners_[slotOfId_[a]], b, owners_[slotOfId_[b]]});
  }
  reporting_ = false;
}

}  // namespace engine
