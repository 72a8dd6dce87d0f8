#pragma once
// The enemy unit. For now: the unit's identity, with a stat block of its own when the template
// names none; walking, paying out and leaving the wave come with the creep code.

#include "game/combat/unit.h"

namespace game {

/// A creep (walking and rewards come with the creep code).
class UnitCreep : public Unit {
  GARRISON_CLASS(UnitCreep, Unit)
 public:
  /// Runs the unit's set-up; a creep authored without stats gets one default level.
  void OnCreate() override;
};

}  // namespace game
