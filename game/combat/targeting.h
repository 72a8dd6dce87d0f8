#pragma once
// How an attacking unit finds and keeps a target. A scan runs every 0.1 s: without a target it
// picks one among the units in range by the unit's priority; with one it checks that the target
// still lives, is in range, is not behind a tower and, for a directional unit, is still in the
// cone. The cone takes a target only within half its width but lets it go only beyond 0.6 of
// it, so a creep on the edge does not flicker in and out.
//
//   unit.StartRoutine(ScanForTargetRoutine(unit));   // in the tower's or creep's set-up

#include <vector>

#include "engine/core/routine.h"
#include "engine/math/types.h"
#include "game/combat/unit.h"

namespace game {

/// Seconds between two scans.
inline constexpr double kScanInterval = 0.1;

/// One scan: acquire a target, or check the current one. Nothing while destroyed, under
/// construction or stunned.
void ScanForTarget(Unit& unit);
/// Scans now, then every 0.1 s of game time; while a turret is on cooldown with targets reset
/// after each shot, it waits for the cooldown to end first.
engine::Routine ScanForTargetRoutine(Unit& unit);

/// The candidate the priority picks (earliest on ties), or null; Random and First take one
/// draw each. Candidates come in query order.
Unit* PickTarget(Unit& unit, const std::vector<Unit*>& candidates);
/// Degrees between the cone's direction and the look from the unit toward pos.
float ConeAngle(const Unit& unit, engine::Vec3 pos);
/// The cone's direction now: a tower's rotation turned by its scan angle, a creep's own rotation.
engine::Quat ScanRotation(Unit& unit);

/// The priority moved on by i, wrapping: Random + 1 is Nearest, Nearest - 1 is Random.
TargetPriority_ IteratedTargetPriority(TargetPriority_ priority, int i);
/// Points the cone at angle degrees about the vertical, relative to the unit; an idle turret
/// turns to face it. (A tower also asks for its range cone to be redrawn; that is the tower's.)
void ApplyScanAngle(Unit& unit, float angle);

}  // namespace game
