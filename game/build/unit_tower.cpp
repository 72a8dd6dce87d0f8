#include "game/build/unit_tower.h"

namespace game {

GARRISON_REGISTER(UnitTower) {}

}  // namespace game
