#pragma once
// The game's physics queries on the current world. Lists come in ascending collider id (the
// order colliders were made in); casts never report a collider they start inside or on. With no
// world, or no collider yet, queries find nothing.

#include <optional>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Collider;
class SceneObject;

/// The first collider a cast met.
struct PhysicsHit {
  Collider* collider = nullptr;
  Vec3 point{0.0f};
  float distance = 0.0f;
  Vec3 normal{0.0f};
  /// The collider's object.
  SceneObject& Object() const;
};

class Physics {
 public:
  /// Colliders on `mask` whose shape reaches the sphere, ascending id, into `out` (cleared first).
  /// An infinite radius finds every collider on the mask.
  static void SphereOverlap(Vec3 center, float radius, LayerBits mask, std::vector<Collider*>& out,
                            TriggerHits triggers = TriggerHits::Include);
  static std::vector<Collider*> SphereOverlap(Vec3 center, float radius, LayerBits mask,
                                              TriggerHits triggers = TriggerHits::Include);
  /// True when any collider on `mask` reaches the sphere.
  static bool CheckSphere(Vec3 center, float radius, LayerBits mask,
                          TriggerHits triggers = TriggerHits::Include);
  /// The nearest collider along the ray within maxDistance (infinity allowed).
  static std::optional<PhysicsHit> RayCast(Vec3 origin, Vec3 direction, float maxDistance, LayerBits mask,
                                           TriggerHits triggers = TriggerHits::Include);
  /// The nearest collider between a and b.
  static std::optional<PhysicsHit> LineCast(Vec3 a, Vec3 b, LayerBits mask,
                                            TriggerHits triggers = TriggerHits::Include);
  /// The first collider a sphere of `radius` meets moving from origin along direction.
  static std::optional<PhysicsHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                              LayerBits mask, TriggerHits triggers = TriggerHits::Include);

  // The same with a reflected LayerMask field.
  static void SphereOverlap(Vec3 center, float radius, LayerMask mask, std::vector<Collider*>& out) {
    SphereOverlap(center, radius, mask.bits, out);
  }
  static std::vector<Collider*> SphereOverlap(Vec3 center, float radius, LayerMask mask) {
    return SphereOverlap(center, radius, mask.bits);
  }
  static bool CheckSphere(Vec3 center, float radius, LayerMask mask) {
    return CheckSphere(center, radius, mask.bits);
  }
  static std::optional<PhysicsHit> RayCast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) {
    return RayCast(origin, direction, maxDistance, mask.bits);
  }
  static std::optional<PhysicsHit> LineCast(Vec3 a, Vec3 b, LayerMask mask) {
    return LineCast(a, b, mask.bits);
  }
  static std::optional<PhysicsHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                              LayerMask mask) {
    return SphereCast(origin, radius, direction, maxDistance, mask.bits);
  }

  /// Whether colliders on layers a and b make contacts; affects contacts, not queries.
  static void SetLayerCollision(int a, int b, bool collide);
  static bool GetLayerCollision(int a, int b);
  /// The grid's area and cell size; a level sets it to its map.
  static void SetGrid(const GridSettings& settings);
};

}  // namespace engine
