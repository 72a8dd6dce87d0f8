/*
 * Registers Ability's fields through the helper for its GARNItem base.
 */
#include "game/core/ability.h"

namespace game {

GARRISON_REGISTER_RECORD(Ability) { RegisterGARNItemFields(r); }

}  // namespace game
