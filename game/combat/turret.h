#pragma once
// The attack of a unit that shoots: the repeating turret routine (wait for an aimed target, play
// the attack, resolve one attack, fire one shoot object per muzzle, wait out the cooldown) and
// the aiming the unit does every fixed step.
//
//   unit.StartRoutine(TurretRoutine(unit));   // in the set-up of a tower or creep that shoots
//   AimTurret(unit, dt);                      // in its fixed step, after regeneration

#include "engine/core/routine.h"
#include "game/combat/unit.h"

namespace game {

/// How many copies of each level's shoot object wait in the pool before the first volley.
inline constexpr int kTurretPoolCopies = 3;

/// The repeating attack; it ends when the unit's object is parked or destroyed.
engine::Routine TurretRoutine(Unit& unit);
/// Turns the turret (and barrel) toward the target by one step of dt seconds and tells whether
/// it is aimed; an idle creep's turret drifts back to neutral. Nothing while stunned or building.
void AimTurret(Unit& unit, float dt);

/// The shoot object's range for the full launch angle (1 without an arcing shot).
float GetSOMaxRange(Unit& unit);
/// The shoot object's launch angle at full range (0 without an arcing shot).
float GetSOMaxAngle(Unit& unit);

}  // namespace game
