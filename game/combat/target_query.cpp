#include "game/combat/target_query.h"

#include <glm/geometric.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "game/combat/unit.h"
#include "game/core/garn.h"

namespace game {

namespace {

// Collider lists are reused. A hit can set off another query while one list is being walked
// (a destroyed unit's own blast), so each nesting depth has its own.
std::vector<std::vector<engine::Collider*>> colliderLists;
int depth = 0;

template <class Keep>
void CollectUnits(engine::Vec3 pos, float radius, engine::LayerMask mask, std::vector<Unit*>& out,
                  Keep keep) {
  out.clear();
  if (colliderLists.size() <= static_cast<std::size_t>(depth)) colliderLists.resize(depth + 1);
  std::vector<engine::Collider*>& colliders = colliderLists[depth];
  ++depth;
  engine::Physics::SphereOverlap(pos, radius, mask, colliders);
  for (engine::Collider* collider : colliders) {
    Unit* unit = collider->Get<Unit>();
    if (unit && !unit->destroyed && keep(*unit)) out.push_back(unit);
  }
  --depth;
}

}  // namespace

void GetUnitInRange(engine::Vec3 pos, float range, float minRange, engine::LayerMask mask,
                    std::vector<Unit*>& out) {
  // A collider counts when it reaches the sphere; the unit's centre decides.
  CollectUnits(pos, range, mask, out, [&](const Unit& unit) {
    float dist = glm::distance(pos, unit.GetTransform().Position());
    return dist <= range && !(minRange > 0 && dist <= minRange);
  });
}

void GetUnitInSphere(engine::Vec3 pos, float radius, engine::LayerMask mask, std::vector<Unit*>& out) {
  CollectUnits(pos, radius, mask, out, [](const Unit&) { return true; });
}

bool TowerBlocksLine(engine::Vec3 a, engine::Vec3 b, const Unit* target) {
  auto hit = engine::Physics::LineCast(a, b, engine::LayerBit(GARN::GetLayerTower()));
  if (!hit) return false;
  // The nearest tower on the line: when it is the target tower itself, nothing stands between.
  return !target || hit->Object().GetInParent<Unit>() != target;
}

// The hub's range query (declared on GARN) is this one.

std::vector<Unit*> GARN::GetUnitInRange(engine::Vec3 pos, float range, engine::LayerMask mask) {
  return GetUnitInRange(pos, range, 0, mask);
}

std::vector<Unit*> GARN::GetUnitInRange(engine::Vec3 pos, float range, float minRange,
                                        engine::LayerMask mask) {
  std::vector<Unit*> out;
  GetUnitInRange(pos, range, minRange, mask, out);
  return out;
}

void GARN::GetUnitInRange(engine::Vec3 pos, float range, float minRange, engine::LayerMask mask,
                          std::vector<Unit*>& out) {
  game::GetUnitInRange(pos, range, minRange, mask, out);
}

}  // namespace game
