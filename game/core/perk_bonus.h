#pragma once
// The perk bonus queries every system reads: towers, weapons and abilities for their stats, the
// level for life, resources and energy. A level without a perk manager answers each with no bonus
// (0, a new empty list, an all-zero record), so readers never need to ask whether perks exist.
//
//   float hp = base * (1 + PerkBonus::GetTowerHP(prefabID));
//
// Declared here, below every floor that asks; the level's PerkManager (game/perks) answers them.

#include <vector>

#include "engine/core/handle.h"
#include "game/core/ability.h"
#include "game/core/effect_records.h"

namespace game {

class UnitTower;
class FPSWeapon;

/// The perk bonus queries (static only; PerkManager answers them).
struct PerkBonus {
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
