#pragma once
// The records perk purchases add their bonuses to: one global record per kind (towers, weapons,
// abilities) and one per item a specific perk named. Every number starts at 0, the stat blocks
// included, so an untouched record gives no bonus.

#include "engine/core/reflection.h"
#include "game/combat/unit_stat.h"
#include "game/core/ability_effect.h"

namespace game {

/// A stat block with every bonus field at 0 (a plain UnitStat has non-zero defaults).
UnitStat ZeroBonusStats();

/// Tower bonuses, for all towers (prefabID -1) or one tower template.
struct PerkTowerModifier {
  GARRISON_RECORD(PerkTowerModifier)
  int prefabID = -1;
  float HP = 0;
  float HPRegen = 0;
  float HPStagger = 0;
  float shield = 0;
  float shieldRegen = 0;
  float shieldStagger = 0;
  float buildCost = 0;
  float upgradeCost = 0;
  UnitStat stats = ZeroBonusStats();
  friend bool operator==(const PerkTowerModifier&, const PerkTowerModifier&) = default;
};

/// Ability bonuses, for all abilities (abilityID -1) or one.
struct PerkAbilityModifier {
  GARRISON_RECORD(PerkAbilityModifier)
  int abilityID = -1;
  float cost = 0;
  float cooldown = 0;
  float aoeRadius = 0;
  AbilityEffect effects;
  friend bool operator==(const PerkAbilityModifier&, const PerkAbilityModifier&) = default;
};

/// First-person weapon bonuses, for all weapons (prefabID -1) or one.
struct PerkFPSWeaponModifier {
  GARRISON_RECORD(PerkFPSWeaponModifier)
  int prefabID = -1;
  UnitStat stats = ZeroBonusStats();
  friend bool operator==(const PerkFPSWeaponModifier&, const PerkFPSWeaponModifier&) = default;
};

}  // namespace game
