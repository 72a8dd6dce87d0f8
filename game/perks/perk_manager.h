#pragma once
// The level's perk manager: the bonuses perk purchases accumulate. It answers the bonus queries of
// PerkBonus (game/core/perk_bonus.h), which every other system reads.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/ability.h"
#include "game/core/perk.h"
#include "game/core/perk_bonus.h"
#include "game/perks/perk_modifiers.h"

namespace game {

class UnitTower;
class FPSWeapon;

/// The scene's perk manager; reached through its static operations.
class PerkManager : public engine::Component, public PerkBonus {
  GARRISON_CLASS(PerkManager, engine::Component)
 public:
  // Unlocked items.
  std::vector<engine::Ref<UnitTower>> unlockedTowerList;
  std::vector<Ability> unlockedAbilityList;
  std::vector<engine::Ref<FPSWeapon>> unlockedWeaponList;

  // Life, resources and energy.
  int lifeCap = 0;
  float lifeRegen = 0;
  int lifeWaveClearedBonus = 0;
  std::vector<float> rscRegen;  // one entry per resource type once set up
  std::vector<float> rscGain;
  std::vector<float> rscCreepKilledGain;
  std::vector<float> rscWaveClearedGain;
  std::vector<float> rscRscTowerGain;
  float energyRegen = 0;
  float energyCap = 0;
  float energyCreepKilledBonus = 0;
  float energyWaveClearedBonus = 0;

  // Tower, weapon and ability bonuses: an all-zero record for items without their own, the
  // record for all items, and one record per item a specific perk named.
  PerkTowerModifier emptyTowerModifier;
  PerkTowerModifier globalTowerModifier;
  std::vector<PerkTowerModifier> towerModifierList;
  PerkFPSWeaponModifier emptyFPSWeaponModifier;
  PerkFPSWeaponModifier globalFPSWeaponModifier;
  std::vector<PerkFPSWeaponModifier> FPSWeaponModifierList;
  PerkAbilityModifier emptyAbilityModifier;
  PerkAbilityModifier globalAbilityModifier;
  std::vector<PerkAbilityModifier> abilityModifierList;

  void OnCreate() override;

  /// The scene's perk manager, or null.
  static PerkManager* Instance();
  /// Clears every bonus; the per-resource lists get one 0 per resource type.
  void InitBonuses(int resourceCount);

  // Accumulation (purchases).
  static void ModifyTowerModifier(PerkTowerModifier& record, const PerkTowerModifier& perk);
  static void ModifyFPSWeaponModifier(PerkFPSWeaponModifier& record, const PerkFPSWeaponModifier& perk);
  static void ModifyAbilityModifier(PerkAbilityModifier& record, const PerkAbilityModifier& perk);
  static void ModifyUnitStats(UnitStat& tgtStats, const UnitStat& srcStats);
  /// The record of that key (the empty record when there is none).
  const PerkTowerModifier& TowerModifier(int prefabID) const;
  const PerkFPSWeaponModifier& FPSWeaponModifier(int prefabID) const;
  const PerkAbilityModifier& AbilityModifier(int abilityID) const;
};

}  // namespace game
