#pragma once
// Scenario-only pieces of combat, kept out of the game: a driver for plain units and the targeting
// operations scenarios call as "Targeting.…".
//
// TurretDriver drives the attack of the unit on its object: starts the unit's scan and turret routines each
// time the object comes into play, and turns its turret every fixed step. For units whose own
// class does not run an attack (a plain Unit in a test range or a scenario); towers and creeps
// start the routines from their own set-up.
//
//   {"name": "Gun", "layer": 29, "components": [{"class": "Unit", ...}, {"class": "TurretDriver"}]}
//
// Put it after the unit: the unit must be active when the routines start.

#include "engine/core/component.h"

namespace game {
class Unit;
}

namespace garrison {

/// Starts and aims the attack of the unit beside it.
class TurretDriver : public engine::Component {
  GARRISON_CLASS(TurretDriver, engine::Component)
 public:
  bool scan = true;  // run the target scan
  bool fire = true;  // run the turret routine
  bool aim = false;  // also turn the turret every fixed step (units aim themselves in their fixed step)

  void OnActivate() override;
  void OnFixedStep() override;
};

/// The targeting and turret operations as scenarios call them (static operations only).
class Targeting : public engine::Component {
  GARRISON_CLASS(Targeting, engine::Component)
 public:
  static void ScanForTarget(game::Unit* unit);
  static void StartScanRoutine(game::Unit* unit);
  static void StartTurretRoutine(game::Unit* unit);
  static void AimTurret(game::Unit* unit, float dt);
  static void IterateTargetPriority(game::Unit* unit, int i);
  static void ChangeScanAngle(game::Unit* unit, float angle);
  static float GetSOMaxRange(game::Unit* unit);
  static float GetSOMaxAngle(game::Unit* unit);
};

}  // namespace garrison
