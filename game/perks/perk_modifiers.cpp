/*
 * Builds the zeroed stat block from which tower and weapon bonus records start, and registers the
 * fields of the three record types by name.
 */
#include "game/perks/perk_modifiers.h"

namespace game {

UnitStat ZeroBonusStats() {
  UnitStat s;
  // Starting from the UnitStat defaults would give an untouched record a bonus. A field added to
  // UnitStat with a non-zero default needs its own line here for the same reason.
  s.damageMin = 0;
  s.cooldown = 0;
  s.clipSize = 0;
  s.reloadDuration = 0;
  s.range = 0;
  s.aoeRadius = 0;
  s.hit = 0;
  s.crit = Critical();
  return s;
}

GARRISON_REGISTER_RECORD(PerkTowerModifier) {
  r.Field("prefabID", &PerkTowerModifier::prefabID);
  r.Field("HP", &PerkTowerModifier::HP);
  r.Field("HPRegen", &PerkTowerModifier::HPRegen);
  r.Field("HPStagger", &PerkTowerModifier::HPStagger);
  r.Field("shield", &PerkTowerModifier::shield);
  r.Field("shieldRegen", &PerkTowerModifier::shieldRegen);
  r.Field("shieldStagger", &PerkTowerModifier::shieldStagger);
  r.Field("buildCost", &PerkTowerModifier::buildCost);
  r.Field("upgradeCost", &PerkTowerModifier::upgradeCost);
  r.Field("stats", &PerkTowerModifier::stats);
}

// Has no stats field: an ability's bonuses live in effects.
GARRISON_REGISTER_RECORD(PerkAbilityModifier) {
  r.Field("abilityID", &PerkAbilityModifier::abilityID);
  r.Field("cost", &PerkAbilityModifier::cost);
  r.Field("cooldown", &PerkAbilityModifier::cooldown);
  r.Field("aoeRadius", &PerkAbilityModifier::aoeRadius);
  r.Field("effects", &PerkAbilityModifier::effects);
}

GARRISON_REGISTER_RECORD(PerkFPSWeaponModifier) {
  r.Field("prefabID", &PerkFPSWeaponModifier::prefabID);
  r.Field("stats", &PerkFPSWeaponModifier::stats);
}

}  // namespace game
