#include "game/waves/unit_creep.h"

namespace game {

GARRISON_REGISTER(UnitCreep) {}

}  // namespace game
