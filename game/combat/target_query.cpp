#include "game/combat/target_query.h"

#include <glm/geometric.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/static_reset.h"
#include "engine/core/transform.h"
#include "game/combat/unit.h"

namespace game {

namespace {

LineBlocker lineBlocker = nullptr;
const engine::StaticReset resetBlocker([] { lineBlocker = nullptr; });

// A unit the physics would see: its object in play, on one of the mask's layers, not destroyed.
bool Findable(const Unit& unit, engine::LayerMask mask) {
  const engine::SceneObject& obj = unit.Object();
  if (!obj.ActiveInHierarchy() || obj.DestroyPending() || unit.destroyed) return false;
  int layer = obj.Layer();
  return layer >= 0 && layer < 32 && (mask.bits & (1u << layer)) != 0;
}

}  // namespace

void GetUnitInRange(engine::Vec3 pos, float range, float minRange, engine::LayerMask mask,
                    std::vector<Unit*>& out) {
  out.clear();
  for (Unit* unit : Unit::AllUnits()) {
    if (!Findable(*unit, mask)) continue;
    float dist = glm::distance(pos, unit->GetTransform().Position());
    if (dist > range) continue;
    if (minRange > 0 && dist <= minRange) continue;
    out.push_back(unit);
  }
}

void GetUnitInSphere(engine::Vec3 pos, float radius, engine::LayerMask mask, std::vector<Unit*>& out) {
  GetUnitInRange(pos, radius, 0, mask, out);
}

bool TowerBlocksLine(engine::Vec3 a, engine::Vec3 b) { return lineBlocker ? lineBlocker(a, b) : false; }

void SetTowerLineBlocker(LineBlocker blocker) { lineBlocker = blocker; }

}  // namespace game
