/*
 * Clones an ability's effect values and registers each field by name for reflection. The effect's
 * own duration governs the whole: a clone overwrites the durations of its nested slow and damage
 * over time with it.
 */
#include "game/core/ability_effect.h"

namespace game {

AbilityEffect AbilityEffect::Clone() const {
  AbilityEffect copy = *this;
  copy.slow = slow.Clone();
  copy.dot = dot.Clone();
  // With duration 5 and a stored slow.duration of 2, the copy's slow lasts 5 while the source
  // keeps its 2.
  copy.slow.duration = duration;
  copy.dot.duration = duration;
  return copy;
}

GARRISON_REGISTER_RECORD(AbilityEffect) {
  r.Field("duration", &AbilityEffect::duration);
  r.Field("damageMin", &AbilityEffect::damageMin);
  r.Field("damageMax", &AbilityEffect::damageMax);
  r.Field("stunChance", &AbilityEffect::stunChance);
  r.Field("slow", &AbilityEffect::slow);
  r.Field("dot", &AbilityEffect::dot);
  r.Field("damageBuff", &AbilityEffect::damageBuff);
  r.Field("rangeBuff", &AbilityEffect::rangeBuff);
  r.Field("cooldownBuff", &AbilityEffect::cooldownBuff);
  r.Field("HPGainMin", &AbilityEffect::HPGainMin);
  r.Field("HPGainMax", &AbilityEffect::HPGainMax);
}

}  // namespace game
