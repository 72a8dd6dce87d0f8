#pragma once
// The player's unit. A stub for now: the tower database lists these templates; building,
// upgrading and selling come with the tower code.

#include "game/combat/unit.h"

namespace game {

/// A tower (a stub: the unit's identity only).
class UnitTower : public Unit {
  GARRISON_CLASS(UnitTower, Unit)
};

}  // namespace game
