#pragma once
// The physics of one scene: colliders placed by their objects' transforms, queries over them, and
// contact-begin for triggers. There is no rigid-body simulation; objects move by transform.
//
// Query order: every list comes in ascending collider id. An id is given when a collider is
// created, grows with each creation, is kept while the collider is disabled, and is never reused
// within a world; a unit with two colliders appears twice.

#include <array>
#include <cassert>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/math/types.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/id_sorter.h"
#include "engine/physics/layers.h"
#include "engine/physics/spatial_grid.h"

namespace engine {

/// A collider's number within its world: ascending by creation, never 0.
using ColliderId = std::uint32_t;
inline constexpr ColliderId kNoCollider = 0;

/// Everything a collider starts with.
struct ColliderDesc {
  ColliderShape shape;
  Pose pose;
  int layer = 0;
  bool isTrigger = false;
  bool enabled = true;
  void* owner = nullptr;       // handed back with every hit (the collider component)
  const void* body = nullptr;  // colliders sharing a non-null body never contact each other
};

/// The world's tuning: the grid's area and cell size.
struct PhysicsSettings {
  GridSettings grid;
};

/// Whether a query sees trigger colliders.
enum class TriggerHits : std::uint8_t { Include, Ignore };

/// One collider found by an overlap query.
struct OverlapHit {
  ColliderId collider = kNoCollider;
  void* owner = nullptr;
};

/// The first collider met by a cast.
struct CastHit {
  ColliderId collider = kNoCollider;
  void* owner = nullptr;
  Vec3 point{0.0f};    // where the ray (or the moving sphere) touches the collider
  float distance = 0;  // along the cast's direction
  Vec3 normal{0.0f};   // the collider's outward normal at `point`
};

/// A trigger that began touching another collider. For two triggers, `trigger` is the lower id.
struct Contact {
  ColliderId trigger = kNoCollider;
  void* triggerOwner = nullptr;
  ColliderId other = kNoCollider;
  void* otherOwner = nullptr;
};

/// The colliders of one scene and the queries over them.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(const PhysicsSettings& settings = {});
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Adds a collider; an enabled one is in every query from now on.
  ColliderId CreateCollider(const ColliderDesc& desc);
  /// Removes a collider for good; its id is not given again.
  void DestroyCollider(ColliderId id);
  /// True while the id names a collider of this world (enabled or not).
  bool Exists(ColliderId id) const;
  std::size_t ColliderCount() const { return liveCount_; }

  /// Disabled colliders are absent from queries and contacts at once; they keep their id.
  void SetEnabled(ColliderId id, bool enabled);
  bool IsEnabled(ColliderId id) const;
  void SetTrigger(ColliderId id, bool isTrigger);
  bool IsTrigger(ColliderId id) const;
  /// The collider's layer, 0-31.
  void SetLayer(ColliderId id, int layer);
  int Layer(ColliderId id) const;
  void SetShape(ColliderId id, const ColliderShape& shape);
  const ColliderShape& Shape(ColliderId id) const;
  /// Called when the owner's transform moved. A sphere in the grid follows at once; anything else
  /// catches up before the next query or step.
  void SetPose(ColliderId id, const Pose& pose) {
    const std::uint32_t slot = SlotOf(id);
    poses_[slot] = pose;
    const Meta& m = meta_[slot];
    if (m.sphere && m.enabled && !m.moved && grid_.Contains(slot)) {
      const Vec3 s = glm::abs(pose.scale);
      const float radius = m.radius * glm::max(s.x, glm::max(s.y, s.z));
      grid_.Move(slot, m.centered ? pose.position : PlacedOffset(shapes_[slot].center, pose), radius);
    } else {
      MarkMoved(slot);
    }
  }
  const Pose& GetPose(ColliderId id) const;
  /// The collider's shape as placed in the world by its current pose.
  WorldShape Placed(ColliderId id) const;
  void* Owner(ColliderId id) const;

  /// Whether colliders on layers a and b make contacts (all pairs do at first). Queries ignore it.
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;

  /// Colliders on `mask` whose shape reaches the sphere, in ascending id, into `out` (cleared
  /// first). An infinite radius finds every collider on the mask.
  void SphereOverlap(Vec3 center, float radius, LayerBits mask, std::vector<OverlapHit>& out,
                     TriggerHits triggers = TriggerHits::Include);
  /// True when any collider on `mask` reaches the sphere.
  bool CheckSphere(Vec3 center, float radius, LayerBits mask, TriggerHits triggers = TriggerHits::Include);

  /// The nearest collider on `mask` along the ray within maxDistance (may be infinite). A
  /// collider the ray starts inside or on is not reported; equal distances go to the lower id.
  std::optional<CastHit> RayCast(Vec3 origin, Vec3 direction, float maxDistance, LayerBits mask,
                                 TriggerHits triggers = TriggerHits::Include);
  /// The nearest collider on `mask` between a and b, by the same rules as RayCast.
  std::optional<CastHit> LineCast(Vec3 a, Vec3 b, LayerBits mask,
                                  TriggerHits triggers = TriggerHits::Include);
  /// The first collider a sphere of `radius` meets moving from `origin`; colliders it touches at
  /// its start are not reported.
  std::optional<CastHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                    LayerBits mask, TriggerHits triggers = TriggerHits::Include);

  /// Finds the trigger pairs that began touching since the last step and reports each once, by
  /// trigger id then other id. The frame loop calls it every fixed step, before fixed-step waits
  /// resume. A contact whose collider an earlier report disabled or destroyed is skipped.
  void StepContacts(const std::function<void(const Contact&)>& onBegin);

  /// Brings the grid up to date with every moved collider; queries and steps call it themselves.
  void UpdateIndex();
  /// Rebuilds the grid over a new area or cell size (a level sets it to its map); ids stay.
  void SetGrid(const GridSettings& settings);

 private:
  // What queries rarely touch, by slot.
  struct Meta {
    const void* body = nullptr;
    ColliderId id = kNoCollider;
    float radius = 0.0f;  // a sphere's own radius, so moving it needs no look at its shape
    std::uint8_t layer = 0;
    bool enabled = false;
    bool trigger = false;
    bool moved = false;     // waiting in moved_
    bool sphere = false;    // the shape is a sphere
    bool centered = false;  // the shape sits on the object's origin
  };

  static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

  std::uint32_t SlotOf(ColliderId id) const {
    assert(Exists(id) && "no collider with this id in this world");
    return slotOfId_[id];
  }
  void MarkMoved(std::uint32_t slot) {
    Meta& m = meta_[slot];
    if (m.moved) return;
    m.moved = true;
    moved_.push_back(slot);
  }
  std::uint8_t EntryFlags(std::uint32_t slot) const;
  void Retag(std::uint32_t slot);
  void AddTrigger(ColliderId id);
  void RemoveTrigger(ColliderId id);
  void DropContacts(ColliderId id);
  bool Active(ColliderId id) const;
  std::optional<CastHit> Cast(Vec3 origin, Vec3 direction, float radius, float maxDistance, LayerBits mask,
                              TriggerHits triggers);

  SpatialGrid grid_;
  // Colliders by slot, split so that moving one streams through little memory. `placed_` is kept
  // for boxes and capsules only: a sphere's grid entry is its whole shape.
  std::vector<Pose> poses_;
  std::vector<ColliderShape> shapes_;
  std::vector<WorldShape> placed_;
  std::vector<void*> owners_;
  std::vector<Meta> meta_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint32_t> slotOfId_;  // by id; id 0 is never given
  std::vector<std::uint32_t> moved_;     // slots waiting for UpdateIndex
  std::vector<ColliderId> triggers_;     // enabled triggers, ascending
  std::array<LayerBits, kLayerCount> collides_;
  std::size_t liveCount_ = 0;

  // Reused buffers, so warm queries and steps allocate nothing.
  IdSorter sorter_;
  std::vector<ColliderId> touching_;
  std::vector<std::uint64_t> contacts_;  // pairs touching at the last step: trigger << 32 | other
  std::vector<std::uint64_t> current_;
  std::vector<std::uint64_t> begins_;
  bool reporting_ = false;
};

}  // namespace engine
