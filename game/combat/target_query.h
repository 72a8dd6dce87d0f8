#pragma once
// The world questions targeting and splash ask: which live units stand around a point, and does
// a tower stand between two points. Both go through the physics queries, so a unit is found by
// its colliders (on its root object, whose layer it is) in collider order.

#include <vector>

#include "engine/core/reflection.h"
#include "engine/math/types.h"

namespace game {

class Unit;

/// Live units on mask whose centre is within range of pos and, when minRange > 0, farther than
/// minRange, in query order; `out` is cleared first. A unit with two colliders comes twice.
void GetUnitInRange(engine::Vec3 pos, float range, float minRange, engine::LayerMask mask,
                    std::vector<Unit*>& out);
/// Live units on mask whose collider reaches the sphere around pos, in query order.
void GetUnitInSphere(engine::Vec3 pos, float radius, engine::LayerMask mask, std::vector<Unit*>& out);
/// True when a tower other than `target` stands on the straight line from a to b (the looking
/// unit's own collider, where the line starts, does not count).
bool TowerBlocksLine(engine::Vec3 a, engine::Vec3 b, const Unit* target);

}  // namespace game
