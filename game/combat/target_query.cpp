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

}  // namespace

void GetUnitInRange(engine::Vec3 pos, float range, float minRange, engine::LayerMask mask,
                    std::vector<Unit*>& out) {
  Unit::UnitsInRange(pos, range, mask, out);
  // The query may count a body that only reaches the sphere; the centre decides.
  std::erase_if(out, [&](Unit* u) {
    float dist = glm::distance(pos, u->GetTransform().Position());
    return u->destroyed || dist > range || (minRange > 0 && dist <= minRange);
  });
}

void GetUnitInSphere(engine::Vec3 pos, float radius, engine::LayerMask mask, std::vector<Unit*>& out) {
  Unit::UnitsInRange(pos, radius, mask, out);
  std::erase_if(out, [](Unit* u) { return u->destroyed; });
}

bool TowerBlocksLine(engine::Vec3 a, engine::Vec3 b) { return lineBlocker ? lineBlocker(a, b) : false; }

void SetTowerLineBlocker(LineBlocker blocker) { lineBlocker = blocker; }

}  // namespace game
