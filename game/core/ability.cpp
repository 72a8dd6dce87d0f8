#include "game/core/ability.h"

namespace game {

GARRISON_REGISTER_RECORD(Ability) {
  RegisterGARNItemFields(r);
  r.Op("Clone", &Ability::Clone);
}

}  // namespace game
