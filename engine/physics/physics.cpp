/*
 * Answers the game's physics queries by passing them to the PhysicsWorld of the current
 * PhysicsSystem. Each overlap, check or cast first goes through Synced, so pending moves and field
 * changes are applied before the world is searched, and owner pointers are then turned back into
 * Collider pointers. Queries never create the system: without one they return an empty or false
 * result. The layer and grid setters do create it, so settings can be made before the first
 * collider.
 */
#include "engine/physics/physics.h"

#include "engine/physics/colliders.h"
#include "engine/physics/physics_system.h"

namespace engine {
namespace {

// The system, synced, or null when the world has no colliders yet.
PhysicsSystem* Synced() {
  PhysicsSystem* physics = PhysicsSystem::Current();
  if (physics) physics->Sync();
  return physics;
}

// The cast from void* is valid because PhysicsSystem::Activate stores a Collider pointer as the
// owner; both sides must keep using that same type.
std::optional<PhysicsHit> ToHit(const std::optional<CastHit>& hit) {
  if (!hit) return std::nullopt;
  return PhysicsHit{static_cast<Collider*>(hit->owner), hit->point, hit->distance, hit->normal};
}

// Kept between calls so repeated overlaps can reuse its storage, with one buffer for each thread.
thread_local std::vector<OverlapHit> overlapScratch;

}  // namespace

SceneObject& PhysicsHit::Object() const { return collider->Object(); }

void Physics::SphereOverlap(Vec3 center, float radius, LayerBits mask, std::vector<Collider*>& out,
                            TriggerHits triggers) {
  // Cleared before the system is looked up, so a caller's reused list comes back empty even when
  // there is nothing to search.
  out.clear();
  PhysicsSystem* physics = Synced();
  if (!physics) return;
  physics->GetWorld().SphereOverlap(center, radius, mask, overlapScratch, triggers);
  for (const OverlapHit& hit : overlapScratch) out.push_back(static_cast<Collider*>(hit.owner));
}

std::vector<Collider*> Physics::SphereOverlap(Vec3 center, float radius, LayerBits mask,
                                              TriggerHits triggers) {
  std::vector<Collider*> out;
  SphereOverlap(center, radius, mask, out, triggers);
  return out;
}

bool Physics::CheckSphere(Vec3 center, float radius, LayerBits mask, TriggerHits triggers) {
  PhysicsSystem* physics = Synced();
  return physics && physics->GetWorld().CheckSphere(center, radius, mask, triggers);
}

std::optional<PhysicsHit> Physics::RayCast(Vec3 origin, Vec3 direction, float maxDistance, LayerBits mask,
                                           TriggerHits triggers) {
  PhysicsSystem* physics = Synced();
  if (!physics) return std::nullopt;
  return ToHit(physics->GetWorld().RayCast(origin, direction, maxDistance, mask, triggers));
}

std::optional<PhysicsHit> Physics::LineCast(Vec3 a, Vec3 b, LayerBits mask, TriggerHits triggers) {
  PhysicsSystem* physics = Synced();
  if (!physics) return std::nullopt;
  return ToHit(physics->GetWorld().LineCast(a, b, mask, triggers));
}

std::optional<PhysicsHit> Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                              LayerBits mask, TriggerHits triggers) {
  PhysicsSystem* physics = Synced();
  if (!physics) return std::nullopt;
  return ToHit(physics->GetWorld().SphereCast(origin, radius, direction, maxDistance, mask, triggers));
}

void Physics::SetLayerCollision(int a, int b, bool collide) {
  PhysicsSystem::Ensure().GetWorld().SetLayerCollision(a, b, collide);
}

bool Physics::GetLayerCollision(int a, int b) {
  PhysicsSystem* physics = PhysicsSystem::Current();
  // With no system the answer is true, matching a new PhysicsWorld, where all layers collide.
  return !physics || physics->GetWorld().GetLayerCollision(a, b);
}

void Physics::SetGrid(const GridSettings& settings) { PhysicsSystem::Ensure().GetWorld().SetGrid(settings); }

}  // namespace engine
