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
  if (!unit || !unit->IsActive()) return;
  if (scan) unit->StartRoutine(ScanForTargetRoutine(*unit));
  if (fire) unit->StartRoutine(TurretRoutine(*unit));
}

void TurretDriver::OnFixedStep() {
  Unit* unit = Get<Unit>();
  if (aim && unit) game::AimTurret(*unit, static_cast<float>(engine::Time::FixedStep()));
}

}  // namespace garrison
