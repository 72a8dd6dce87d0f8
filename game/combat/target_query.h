#pragma once
// The world questions targeting and splash ask: which live units stand around a point, and does
// a tower stand between two points. Every caller goes through these three functions, so the
// answer comes from one place.
//
// The units around a point come from Unit::UnitsInRange, which physics replaces with its sphere
// overlap once colliders are in; until then units count as points at their positions, in
// creation order. Until the line cast is in, nothing blocks a line of sight; tests may install
// their own blocker.

#include <vector>

#include "engine/core/reflection.h"
#include "engine/math/types.h"

namespace game {

class Unit;

/// Live units on mask whose centre is within range of pos and, when minRange > 0, farther than
/// minRange, in query order; `out` is cleared first.
void GetUnitInRange(engine::Vec3 pos, float range, float minRange, engine::LayerMask mask,
                    std::vector<Unit*>& out);
/// Live units on mask whose body reaches the sphere around pos, in query order.
void GetUnitInSphere(engine::Vec3 pos, float radius, engine::LayerMask mask, std::vector<Unit*>& out);
/// True when an object on the tower layer lies on the straight line from a to b.
bool TowerBlocksLine(engine::Vec3 a, engine::Vec3 b);

/// Replaces the line-of-sight test (null restores the default, which sees through everything).
using LineBlocker = bool (*)(engine::Vec3 a, engine::Vec3 b);
void SetTowerLineBlocker(LineBlocker blocker);

}  // namespace game
