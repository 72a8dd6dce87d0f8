/*
 * Finds, keeps and drops the target of an attacking unit. ScanForTargetRoutine paces the scans; a
 * scan refreshes the cone direction, then either fills the shared candidate list and lets
 * PickTarget choose by priority, or tests the target already held. The outcome reaches the turret
 * code through unit.target, and a new pick clears targetInLOS so that nothing fires before the
 * turret has aimed again. A target dropped by one scan is replaced by the next one at the
 * earliest.
 */
#include "game/combat/targeting.h"

#include "game/core/game_control.h"

#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/rotation.h"
#include "game/combat/target_query.h"

namespace game {

using engine::Quat;
using engine::Vec3;

namespace {

// The candidate list of the scan in progress; scans never nest.
std::vector<Unit*> candidates;

// A target the unit may keep: it lives and is in play (a parked creep comes back as another).
bool StillThere(const Unit* tgt) { return tgt && !tgt->destroyed && tgt->Object().ActiveInHierarchy(); }

Vec3 PositionOf(const Unit& unit) { return unit.GetTransform().Position(); }

// With three candidates the draw gives 0 or 1, with one it gives 0. The count must be at least 1,
// which PickTarget ensures by returning early on an empty list.
int DrawIndex(std::size_t count) {
  // The last candidate of two or more is never drawn.
  return engine::Random::Range(0, static_cast<int>(count) - 1);
}

void Acquire(Unit& unit) {
  Vec3 pos = PositionOf(unit);
  GetUnitInRange(pos, unit.GetRange(), unit.GetRangeMin(), unit.maskTarget, candidates);
  if (!candidates.empty() && unit.directionalTargeting) {
    float half = unit.dirScanFOV * 0.5f;
    std::erase_if(candidates, [&](Unit* c) { return ConeAngle(unit, PositionOf(*c)) > half; });
  }
  unit.target = PickTarget(unit, candidates);
  // The turret must aim at whatever it has now before the first attack.
  unit.targetInLOS = false;
}

void CheckTarget(Unit& unit) {
  Unit* tgt = unit.target.Get();
  Vec3 pos = PositionOf(unit);
  // StillThere has to come first, because the distance dereferences tgt. Only the outer range is
  // tested: a target that has moved inside the minimum range is kept.
  if (!StillThere(tgt) || glm::distance(pos, PositionOf(*tgt)) > unit.GetRange()) {
    unit.target.Reset();
    return;
  }
  if (TowerBlocksLine(pos, PositionOf(*tgt), tgt)) {
    unit.target.Reset();
    return;
  }
  // For a cone of 60 degrees, Acquire accepts a target up to 30 degrees off the middle, and this
  // test lets it go from 36 on.
  if (unit.directionalTargeting && ConeAngle(unit, PositionOf(*tgt)) >= unit.dirScanFOV * 0.6f) {
    unit.target.Reset();
  }
}

}  // namespace

Quat ScanRotation(Unit& unit) {
  Quat rot = unit.GetTransform().Rotation();
  return unit.IsTower() ? rot * engine::Euler(0, unit.dirScanAngle, 0) : rot;
}

// Measures against the stored dirScanRot, so ScanForTarget refreshes that before it acquires or
// checks.
float ConeAngle(const Unit& unit, Vec3 pos) {
  return engine::Angle(engine::LookRotation(pos - PositionOf(unit)), unit.dirScanRot);
}

Unit* PickTarget(Unit& unit, const std::vector<Unit*>& list) {
  if (list.empty()) return nullptr;
  Vec3 pos = PositionOf(unit);
  Unit* pick = nullptr;
  switch (unit.targetPriority) {
    case TargetPriority_::Nearest: {
      float best = std::numeric_limits<float>::infinity();
      for (Unit* c : list) {
        float d = glm::distance(pos, PositionOf(*c));
        if (d < best) best = d, pick = c;
      }
      break;
    }
    case TargetPriority_::Weakest: {
      float best = std::numeric_limits<float>::infinity();
      for (Unit* c : list) {
        if (c->HP < best) best = c->HP, pick = c;
      }
      break;
    }
    case TargetPriority_::Toughest: {
      // When no candidate has more than 0, the pick stays null and the unit goes without a target.
      float best = 0;  // only hit points above 0 count
      for (Unit* c : list) {
        if (c->HP > best) best = c->HP, pick = c;
      }
      break;
    }
    case TargetPriority_::First: {
      // A drawn candidate stands in when nobody knows their way to the destination.
      pick = list[DrawIndex(list.size())];
      float best = std::numeric_limits<float>::infinity();
      for (Unit* c : list) {
        float d = c->GetDistFromDestination();
        if (d < best) best = d, pick = c;
      }
      break;
    }
    case TargetPriority_::Random:
      pick = list[DrawIndex(list.size())];
      break;
  }
  return pick;
}

void ScanForTarget(Unit& unit) {
  if (unit.destroyed || unit.IsInConstruction() || unit.stunned) return;
  if (unit.directionalTargeting) {
    unit.dirScanRot = ScanRotation(unit);
    if (unit.scanDirT) unit.scanDirT->GetTransform().SetRotation(unit.dirScanRot);
  }
  if (!unit.target) {
    Acquire(unit);
  } else {
    CheckTarget(unit);
  }
}

engine::Routine ScanForTargetRoutine(Unit& unit) {
  ScanForTarget(unit);
  while (true) {
    if (GameControl::ResetTargetAfterShoot()) {
      while (unit.turretOnCooldown) co_await engine::NextFrame();
    }
    // On the first pass this follows the scan above without a pause, unless the cooldown holds it,
    // so a target just acquired is checked at once.
    ScanForTarget(unit);
    co_await engine::Seconds(kScanInterval);
  }
}

TargetPriority_ IteratedTargetPriority(TargetPriority_ priority, int i) {
  int next = static_cast<int>(priority) + i;
  // Overshooting lands on the end of the range and is not a modulo: 3 + 4 gives 0, not 2.
  if (next >= 5) next = 0;
  if (next < 0) next = 4;
  return static_cast<TargetPriority_>(next);
}

void ApplyScanAngle(Unit& unit, float angle) {
  unit.dirScanAngle = angle;
  Quat turn = engine::Euler(0, angle, 0);
  unit.dirScanRot = unit.GetTransform().Rotation() * turn;
  if (unit.turretObject && !unit.target) unit.turretObject->GetTransform().SetLocalRotation(turn);
}

}  // namespace game
