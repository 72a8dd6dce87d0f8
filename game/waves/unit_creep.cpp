#include "game/waves/unit_creep.h"

namespace game {

void UnitCreep::OnCreate() {
  // The stat getters read the current level; a creep template may list none.
  if (stats.empty()) stats.emplace_back();
  Unit::OnCreate();
}

GARRISON_REGISTER(UnitCreep) {}

}  // namespace game
