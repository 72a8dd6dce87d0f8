#pragma once
// The level's perk manager: the bonuses perk purchases accumulate, and the static queries every
// other system reads them through. A level without a perk manager answers every query with no
// bonus (0, a new empty list, an all-zero record), so readers never need to ask whether perks
// exist.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/ability.h"
#include "game/core/effect_records.h"
#include "game/core/perk.h"
#include "game/perks/perk_modifiers.h"

namespace game {

class UnitTower;
class FPSWeapon;

/// The scene's perk manager; reached through its static operations.
class PerkManager : public engine::Component {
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

  // Queries; each answers with no bonus when the level has no perk manager.
  static bool IsOn();
  static std::vector<engine::Ref<UnitTower>>& GetUnlockedTowerList();
  static std::vector<Ability>& GetUnlockedAbilityList();
  static std::vector<engine::Ref<FPSWeapon>>& GetUnlockedWeaponList();
  static int GetLifeCapModifier();
  static float GetLifeRegenModifier();
  static int GetLifeWaveClearedModifier();
  static std::vector<float> GetRscRegen();
  static std::vector<float> GetRscGain();
  static std::vector<float> GetRscCreepKilled();
  static std::vector<float> GetRscWaveCleared();
  static std::vector<float> GetRscTowerGain();
  static float GetEnergyRegenModifier();
  static float GetEnergyCapModifier();
  static float GetEnergyCreepKilledModifier();
  static float GetEnergyWaveClearedModifier();

  static float GetTowerHP(int prefabID);
  static float GetTowerHPRegen(int prefabID);
  static float GetTowerHPStagger(int prefabID);
  static float GetTowerShield(int prefabID);
  static float GetTowerShieldRegen(int prefabID);
  static float GetTowerShieldStagger(int prefabID);
  static float GetTowerBuildCost(int prefabID);
  static float GetTowerUpgradeCost(int prefabID);
  static float GetTowerDamage(int prefabID);
  static float GetTowerCD(int prefabID);
  static float GetTowerClipSize(int prefabID);
  static float GetTowerReloadDuration(int prefabID);
  static float GetTowerRange(int prefabID);
  static float GetTowerAOERadius(int prefabID);
  static float GetTowerHit(int prefabID);
  static float GetTowerDodge(int prefabID);
  static float GetTowerCritChance(int prefabID);
  static float GetTowerCritMultiplier(int prefabID);
  static float GetTowerShieldBreakMultiplier(int prefabID);
  static float GetTowerShieldPierceMultiplier(int prefabID);

  static float GetFPSWeaponDamage(int prefabID);
  static float GetFPSWeaponCD(int prefabID);
  static float GetFPSWeaponClipSize(int prefabID);
  static float GetFPSWeaponReloadDuration(int prefabID);
  static float GetFPSWeaponAOERadius(int prefabID);
  static float GetFPSWeaponShieldBreak(int prefabID);
  static float GetFPSWeaponShieldPierce(int prefabID);
  static float GetFPSWeaponCritChance(int prefabID);
  static float GetFPSWeaponCritMultiplier(int prefabID);

  static float GetAbilityCost(int abilityID);
  static float GetAbilityCooldown(int abilityID);
  static float GetAbilityAOERadius(int abilityID);
  static float GetAbilityDuration(int abilityID);
  static float GetAbilityDamage(int abilityID);
  static float GetAbilityStunChance(int abilityID);
  static float GetAbilityDamageBuff(int abilityID);
  static float GetAbilityRangeBuff(int abilityID);
  static float GetAbilityCooldownBuff(int abilityID);
  static float GetAbilityHPGain(int abilityID);

  static Stun GetTowerStunMultiplier(int prefabID);
  static Stun GetFPSWeaponStunMultiplier(int prefabID);
  static Slow GetTowerSlowMultiplier(int prefabID);
  static Slow GetFPSWeaponSlowMultiplier(int prefabID);
  static Slow GetAbilitySlowMultiplier(int abilityID);
  static Dot GetTowerDotMultiplier(int prefabID);
  static Dot GetFPSWeaponDotMultiplier(int prefabID);
  static Dot GetAbilityDotMultiplier(int abilityID);
  static InstantKill GetTowerInstantKillMultiplier(int prefabID);
  static InstantKill GetFPSWeaponInstantKillMultiplier(int prefabID);

  /// type 0 = tower, 1 = first-person weapon, 2 = ability (slow and damage over time only);
  /// changes the record in place by the summed bonus and returns it.
  static Stun& ModifyStunWithPerkBonus(Stun& stun, int prefabID, int type);
  static Slow& ModifySlowWithPerkBonus(Slow& slow, int prefabID, int type);
  static Dot& ModifyDotWithPerkBonus(Dot& dot, int prefabID, int type);
  static InstantKill& ModifyInstantKillWithPerkBonus(InstantKill& instKill, int prefabID, int type);
};

}  // namespace game
