/*
 * Turns the saved upgrade levels of the buff and the atom strike into field values on a level's
 * ability list. AbilityUpdate reads the levels and AbilityValue looks each one up in its table.
 * The old field values play no part, so a repeated call changes nothing while the levels stay the
 * same.
 */
#include "game/progress/ability_upgrades.h"

#include "game/core/ability.h"
#include "game/progress/key_save.h"

namespace game {

float AbilityValue(const AbilityValueTable& table, float level) {
  std::optional<int> step = UpgradeStep(level);
  // An empty step picks the nothing-bought value: with BuffTime that is 5.0, while step 0 gives
  // 5.6. A step has to be 0 to 9, since it indexes the ten levels directly.
  return step ? table.levels[static_cast<std::size_t>(*step)] : table.none;
}

void AbilityUpdate(std::vector<Ability>& abilities) {
  const float buffDamage = UpgradeLevel(KeySave::BuffDamage);
  const float buffCooldown = UpgradeLevel(KeySave::BuffCooldown);
  const float buffTime = UpgradeLevel(KeySave::BuffTime);
  const float atomDamage = UpgradeLevel(KeySave::AtomDamage);
  const float atomCooldown = UpgradeLevel(KeySave::AtomCooldown);
  const float atomStunChance = UpgradeLevel(KeySave::AtomStunChance);
  if (abilities.size() > kBuffAbility) {
    Ability& buff = abilities[kBuffAbility];
    buff.effect.damageBuff = AbilityValue(AbilityTables::BuffDamage, buffDamage);
    buff.cooldown = AbilityValue(AbilityTables::Cooldown, buffCooldown);
    buff.effect.duration = AbilityValue(AbilityTables::BuffTime, buffTime);
    // Copied after the duration is written, so the effect stays for the upgraded time and not the
    // former one.
    buff.destroyEffectDuration = buff.effect.duration;
  }
  if (abilities.size() > kAtomAbility) {
    Ability& atom = abilities[kAtomAbility];
    atom.effect.damageMax = AbilityValue(AbilityTables::AtomDamageMax, atomDamage);
    atom.effect.damageMin = AbilityValue(AbilityTables::AtomDamageMin, atomDamage);
    atom.cooldown = AbilityValue(AbilityTables::Cooldown, atomCooldown);
    atom.effect.stunChance = AbilityValue(AbilityTables::AtomStunChance, atomStunChance);
  }
}

}  // namespace game
