/*
 * Starts a unit's target scan and turret routines when the component beside it is activated, can
 * turn its turret on fixed steps, and registers the same combat functions as static operations.
 * Both routes end in the free functions of namespace game, so a driven unit and a scenario call
 * run the same combat code. The operations accept a null unit: the void ones then do nothing and
 * the two getters return a fixed number.
 */
#include "app/scenario/turret_driver.h"

#include "engine/core/clock.h"
#include "engine/core/scene_object.h"
#include "game/combat/targeting.h"
#include "game/combat/turret.h"
#include "game/combat/unit.h"

namespace garrison {

using namespace game;

GARRISON_REGISTER(TurretDriver) {
  r.Field("scan", &TurretDriver::scan);
  r.Field("fire", &TurretDriver::fire);
  r.Field("aim", &TurretDriver::aim);
}

void TurretDriver::OnActivate() {
  Unit* unit = Get<Unit>();
  // Nothing here tries again later: without an active unit at this moment, this activation starts
  // neither routine.
  if (!unit || !unit->IsActive()) return;
  if (scan) unit->StartRoutine(ScanForTargetRoutine(*unit));
  if (fire) unit->StartRoutine(TurretRoutine(*unit));
}

void TurretDriver::OnFixedStep() {
  Unit* unit = Get<Unit>();
  if (aim && unit) game::AimTurret(*unit, static_cast<float>(engine::Time::FixedStep()));
}

GARRISON_REGISTER(Targeting) {
  r.StaticOp("ScanForTarget", &Targeting::ScanForTarget);
  r.StaticOp("StartScanRoutine", &Targeting::StartScanRoutine);
  r.StaticOp("StartTurretRoutine", &Targeting::StartTurretRoutine);
  r.StaticOp("AimTurret", &Targeting::AimTurret);
  r.StaticOp("IterateTargetPriority", &Targeting::IterateTargetPriority);
  r.StaticOp("ChangeScanAngle", &Targeting::ChangeScanAngle);
  r.StaticOp("GetSOMaxRange", &Targeting::GetSOMaxRange);
  r.StaticOp("GetSOMaxAngle", &Targeting::GetSOMaxAngle);
}

void Targeting::ScanForTarget(Unit* unit) {
  // The game:: prefix is needed: inside this class the plain name finds the static member, which
  // hides the free function.
  if (unit) game::ScanForTarget(*unit);
}

void Targeting::StartScanRoutine(Unit* unit) {
  if (unit) unit->StartRoutine(ScanForTargetRoutine(*unit));
}

void Targeting::StartTurretRoutine(Unit* unit) {
  if (unit) unit->StartRoutine(TurretRoutine(*unit));
}

void Targeting::AimTurret(Unit* unit, float dt) {
  if (unit) game::AimTurret(*unit, dt);
}

void Targeting::IterateTargetPriority(Unit* unit, int i) {
  if (unit) unit->targetPriority = IteratedTargetPriority(unit->targetPriority, i);
}

void Targeting::ChangeScanAngle(Unit* unit, float angle) {
  if (unit) ApplyScanAngle(*unit, angle);
}

float Targeting::GetSOMaxRange(Unit* unit) { return unit ? game::GetSOMaxRange(*unit) : 1.0f; }

float Targeting::GetSOMaxAngle(Unit* unit) { return unit ? game::GetSOMaxAngle(*unit) : 0.0f; }

}  // namespace garrison
