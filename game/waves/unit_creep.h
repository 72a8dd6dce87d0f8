#pragma once
// The enemy unit. A stub for now: the creep database lists these templates; walking, paying out
// and leaving the wave come with the creep code.

#include "game/combat/unit.h"

namespace game {

/// A creep (a stub: the unit's identity only).
class UnitCreep : public Unit {
  GARRISON_CLASS(UnitCreep, Unit)
};

}  // namespace game
