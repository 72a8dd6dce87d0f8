#include "game/core/ability.h"

namespace game {

GARRISON_REGISTER_RECORD(Ability) {
  RegisterGARNItemFields(r);
  r.Field("cooldown", &Ability::cooldown);
  r.Field("effect", &Ability::effect);
  r.Field("destroyEffectDuration", &Ability::destroyEffectDuration);
  r.Op("Clone", &Ability::Clone);
}

}  // namespace game
