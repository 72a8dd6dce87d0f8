#include "game/perks/perk_manager.h"

#include "engine/core/static_reset.h"
#include "game/build/unit_tower.h"
#include "game/combat/fps_weapon.h"

namespace game {

namespace {

// Reads as null once the manager's object is gone.
engine::Ref<PerkManager> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });

template <class List>
List& EmptyList() {
  // Handed out when there is no manager; emptied on every call, so a reader that changed it
  // never passes its changes on.
  static List list;
  list.clear();
  return list;
}

template <class Record, class List>
const Record& Find(const List& list, int key, const Record& empty, int Record::*keyField) {
  for (const Record& record : list) {
    if (record.*keyField == key) return record;
  }
  return empty;
}

// The global value plus the item's own, or 0 without a manager.
template <class Read>
float TowerSum(int prefabID, Read read) {
  PerkManager* m = PerkManager::Instance();
  if (!m) return 0;
  return read(m->globalTowerModifier) + read(m->TowerModifier(prefabID));
}

template <class Read>
float WeaponSum(int prefabID, Read read) {
  PerkManager* m = PerkManager::Instance();
  if (!m) return 0;
  return read(m->globalFPSWeaponModifier) + read(m->FPSWeaponModifier(prefabID));
}

template <class Read>
float AbilitySum(int abilityID, Read read) {
  PerkManager* m = PerkManager::Instance();
  if (!m) return 0;
  return read(m->globalAbilityModifier) + read(m->AbilityModifier(abilityID));
}

std::vector<float> CopyOrEmpty(std::vector<float> PerkManager::*field) {
  PerkManager* m = PerkManager::Instance();
  return m ? m->*field : std::vector<float>();
}

// The summed stat-block records of towers or weapons.
template <class Sum>
Stun StunSum(int id, Sum sum) {
  return Stun(sum(id, [](const UnitStat& s) { return s.stun.chance; }),
              sum(id, [](const UnitStat& s) { return s.stun.duration; }));
}
template <class Sum>
Slow SlowSum(int id, Sum sum) {
  return Slow(sum(id, [](const UnitStat& s) { return s.slow.slowMultiplier; }),
              sum(id, [](const UnitStat& s) { return s.slow.duration; }));
}
template <class Sum>
Dot DotSum(int id, Sum sum) {
  return Dot(sum(id, [](const UnitStat& s) { return s.dot.duration; }),
             sum(id, [](const UnitStat& s) { return s.dot.interval; }),
             sum(id, [](const UnitStat& s) { return s.dot.value; }));
}
template <class Sum>
InstantKill InstantKillSum(int id, Sum sum) {
  return InstantKill(sum(id, [](const UnitStat& s) { return s.instantKill.chance; }),
                     sum(id, [](const UnitStat& s) { return s.instantKill.HPThreshold; }));
}

template <class Read>
float TowerStat(int prefabID, Read read) {
  return TowerSum(prefabID, [&](const PerkTowerModifier& m) { return read(m.stats); });
}
template <class Read>
float WeaponStat(int prefabID, Read read) {
  return WeaponSum(prefabID, [&](const PerkFPSWeaponModifier& m) { return read(m.stats); });
}

auto towerStat = [](int id, auto read) { return TowerStat(id, read); };
auto weaponStat = [](int id, auto read) { return WeaponStat(id, read); };

}  // namespace

void PerkManager::OnCreate() { instance = this; }

PerkManager* PerkManager::Instance() { return instance.Get(); }

void PerkManager::InitBonuses(int resourceCount) {
  unlockedTowerList.clear();
  unlockedAbilityList.clear();
  unlockedWeaponList.clear();
  lifeCap = 0;
  lifeRegen = 0;
  lifeWaveClearedBonus = 0;
  std::size_t n = resourceCount > 0 ? static_cast<std::size_t>(resourceCount) : 0;
  rscRegen.assign(n, 0.0f);
  rscGain.assign(n, 0.0f);
  rscCreepKilledGain.assign(n, 0.0f);
  rscWaveClearedGain.assign(n, 0.0f);
  rscRscTowerGain.assign(n, 0.0f);
  energyRegen = 0;
  energyCap = 0;
  energyCreepKilledBonus = 0;
  energyWaveClearedBonus = 0;
  emptyTowerModifier = PerkTowerModifier();
  globalTowerModifier = PerkTowerModifier();
  towerModifierList.clear();
  emptyFPSWeaponModifier = PerkFPSWeaponModifier();
  globalFPSWeaponModifier = PerkFPSWeaponModifier();
  FPSWeaponModifierList.clear();
  emptyAbilityModifier = PerkAbilityModifier();
  globalAbilityModifier = PerkAbilityModifier();
  abilityModifierList.clear();
}

// Accumulation.

void PerkManager::ModifyTowerModifier(PerkTowerModifier& record, const PerkTowerModifier& perk) {
  record.HP += perk.HP;
  record.HPRegen += perk.HPRegen;
  record.HPStagger += perk.HPStagger;
  record.shield += perk.shield;
  record.shieldRegen += perk.shieldRegen;
  record.shieldStagger += perk.shieldStagger;
  record.buildCost += perk.buildCost;
  record.upgradeCost += perk.upgradeCost;
  ModifyUnitStats(record.stats, perk.stats);
}

void PerkManager::ModifyFPSWeaponModifier(PerkFPSWeaponModifier& record, const PerkFPSWeaponModifier& perk) {
  ModifyUnitStats(record.stats, perk.stats);
}

void PerkManager::ModifyAbilityModifier(PerkAbilityModifier& record, const PerkAbilityModifier& perk) {
  record.cost += perk.cost;
  record.cooldown += perk.cooldown;
  record.aoeRadius += perk.aoeRadius;
  AbilityEffect& e = record.effects;
  const AbilityEffect& p = perk.effects;
  // A perk's duration lengthens the effect itself (stun and buffs) and, once each, its slow and
  // its damage over time.
  e.duration += p.duration;
  e.damageMin += p.damageMin;
  e.damageMax += p.damageMax;
  e.stunChance += p.stunChance;
  e.slow.duration += p.duration;
  e.slow.slowMultiplier += p.slow.slowMultiplier;
  e.dot.duration += p.duration;
  e.dot.interval += p.dot.interval;
  e.dot.value += p.dot.value;
  e.damageBuff += p.damageBuff;
  e.rangeBuff += p.rangeBuff;
  e.cooldownBuff += p.cooldownBuff;
  e.HPGainMin += p.HPGainMin;
  e.HPGainMax += p.HPGainMax;
}

void PerkManager::ModifyUnitStats(UnitStat& tgt, const UnitStat& src) {
  tgt.damageMin += src.damageMin;
  tgt.cooldown += src.cooldown;
  tgt.clipSize += src.clipSize;
  tgt.reloadDuration += src.reloadDuration;
  tgt.range += src.range;
  tgt.aoeRadius += src.aoeRadius;
  tgt.hit += src.hit;
  tgt.shieldBreak += src.shieldBreak;
  tgt.shieldPierce += src.shieldPierce;
  tgt.crit.chance += src.crit.chance;
  tgt.crit.dmgMultiplier += src.crit.dmgMultiplier;
  tgt.stun.chance += src.stun.chance;
  tgt.stun.duration += src.stun.duration;
  tgt.slow.duration += src.slow.duration;
  tgt.slow.slowMultiplier += src.slow.slowMultiplier;
  tgt.dot.duration += src.dot.duration;
  tgt.dot.interval += src.dot.interval;
  tgt.dot.value += src.dot.value;
  tgt.instantKill.chance += src.instantKill.chance;
  tgt.instantKill.HPThreshold += src.instantKill.HPThreshold;
}

const PerkTowerModifier& PerkManager::TowerModifier(int prefabID) const {
  return Find(towerModifierList, prefabID, emptyTowerModifier, &PerkTowerModifier::prefabID);
}
const PerkFPSWeaponModifier& PerkManager::FPSWeaponModifier(int prefabID) const {
  return Find(FPSWeaponModifierList, prefabID, emptyFPSWeaponModifier, &PerkFPSWeaponModifier::prefabID);
}
const PerkAbilityModifier& PerkManager::AbilityModifier(int abilityID) const {
  return Find(abilityModifierList, abilityID, emptyAbilityModifier, &PerkAbilityModifier::abilityID);
}

// Queries.

bool PerkManager::IsOn() { return Instance() != nullptr; }

std::vector<engine::Ref<UnitTower>>& PerkManager::GetUnlockedTowerList() {
  PerkManager* m = Instance();
  return m ? m->unlockedTowerList : EmptyList<std::vector<engine::Ref<UnitTower>>>();
}
std::vector<Ability>& PerkManager::GetUnlockedAbilityList() {
  PerkManager* m = Instance();
  return m ? m->unlockedAbilityList : EmptyList<std::vector<Ability>>();
}
std::vector<engine::Ref<FPSWeapon>>& PerkManager::GetUnlockedWeaponList() {
  PerkManager* m = Instance();
  return m ? m->unlockedWeaponList : EmptyList<std::vector<engine::Ref<FPSWeapon>>>();
}

int PerkManager::GetLifeCapModifier() { return IsOn() ? Instance()->lifeCap : 0; }
float PerkManager::GetLifeRegenModifier() { return IsOn() ? Instance()->lifeRegen : 0; }
int PerkManager::GetLifeWaveClearedModifier() { return IsOn() ? Instance()->lifeWaveClearedBonus : 0; }
std::vector<float> PerkManager::GetRscRegen() { return CopyOrEmpty(&PerkManager::rscRegen); }
std::vector<float> PerkManager::GetRscGain() { return CopyOrEmpty(&PerkManager::rscGain); }
std::vector<float> PerkManager::GetRscCreepKilled() { return CopyOrEmpty(&PerkManager::rscCreepKilledGain); }
std::vector<float> PerkManager::GetRscWaveCleared() { return CopyOrEmpty(&PerkManager::rscWaveClearedGain); }
std::vector<float> PerkManager::GetRscTowerGain() { return CopyOrEmpty(&PerkManager::rscRscTowerGain); }
float PerkManager::GetEnergyRegenModifier() { return IsOn() ? Instance()->energyRegen : 0; }
float PerkManager::GetEnergyCapModifier() { return IsOn() ? Instance()->energyCap : 0; }
float PerkManager::GetEnergyCreepKilledModifier() { return IsOn() ? Instance()->energyCreepKilledBonus : 0; }
float PerkManager::GetEnergyWaveClearedModifier() { return IsOn() ? Instance()->energyWaveClearedBonus : 0; }

#define GARRISON_TOWER_FIELD(Name, field)                                          \
  float PerkManager::Name(int prefabID) {                                          \
    return TowerSum(prefabID, [](const PerkTowerModifier& m) { return m.field; }); \
  }
GARRISON_TOWER_FIELD(GetTowerHP, HP)
GARRISON_TOWER_FIELD(GetTowerHPRegen, HPRegen)
GARRISON_TOWER_FIELD(GetTowerHPStagger, HPStagger)
GARRISON_TOWER_FIELD(GetTowerShield, shield)
GARRISON_TOWER_FIELD(GetTowerShieldRegen, shieldRegen)
GARRISON_TOWER_FIELD(GetTowerShieldStagger, shieldStagger)
GARRISON_TOWER_FIELD(GetTowerBuildCost, buildCost)
GARRISON_TOWER_FIELD(GetTowerUpgradeCost, upgradeCost)
GARRISON_TOWER_FIELD(GetTowerDamage, stats.damageMin)
GARRISON_TOWER_FIELD(GetTowerCD, stats.cooldown)
GARRISON_TOWER_FIELD(GetTowerClipSize, stats.clipSize)
GARRISON_TOWER_FIELD(GetTowerReloadDuration, stats.reloadDuration)
GARRISON_TOWER_FIELD(GetTowerRange, stats.range)
GARRISON_TOWER_FIELD(GetTowerAOERadius, stats.aoeRadius)
GARRISON_TOWER_FIELD(GetTowerHit, stats.hit)
GARRISON_TOWER_FIELD(GetTowerCritChance, stats.crit.chance)
GARRISON_TOWER_FIELD(GetTowerCritMultiplier, stats.crit.dmgMultiplier)
GARRISON_TOWER_FIELD(GetTowerShieldBreakMultiplier, stats.shieldBreak)
GARRISON_TOWER_FIELD(GetTowerShieldPierceMultiplier, stats.shieldPierce)
#undef GARRISON_TOWER_FIELD

// No perk gives towers dodge.
float PerkManager::GetTowerDodge(int) { return 0; }

#define GARRISON_WEAPON_FIELD(Name, field)                                              \
  float PerkManager::Name(int prefabID) {                                               \
    return WeaponSum(prefabID, [](const PerkFPSWeaponModifier& m) { return m.field; }); \
  }
GARRISON_WEAPON_FIELD(GetFPSWeaponDamage, stats.damageMin)
GARRISON_WEAPON_FIELD(GetFPSWeaponCD, stats.cooldown)
GARRISON_WEAPON_FIELD(GetFPSWeaponClipSize, stats.clipSize)
GARRISON_WEAPON_FIELD(GetFPSWeaponReloadDuration, stats.reloadDuration)
GARRISON_WEAPON_FIELD(GetFPSWeaponAOERadius, stats.aoeRadius)
GARRISON_WEAPON_FIELD(GetFPSWeaponShieldBreak, stats.shieldBreak)
GARRISON_WEAPON_FIELD(GetFPSWeaponShieldPierce, stats.shieldPierce)
GARRISON_WEAPON_FIELD(GetFPSWeaponCritChance, stats.crit.chance)
GARRISON_WEAPON_FIELD(GetFPSWeaponCritMultiplier, stats.crit.dmgMultiplier)
#undef GARRISON_WEAPON_FIELD

#define GARRISON_ABILITY_FIELD(Name, field)                                             \
  float PerkManager::Name(int abilityID) {                                              \
    return AbilitySum(abilityID, [](const PerkAbilityModifier& m) { return m.field; }); \
  }
GARRISON_ABILITY_FIELD(GetAbilityCost, cost)
GARRISON_ABILITY_FIELD(GetAbilityCooldown, cooldown)
GARRISON_ABILITY_FIELD(GetAbilityAOERadius, aoeRadius)
GARRISON_ABILITY_FIELD(GetAbilityDuration, effects.duration)
GARRISON_ABILITY_FIELD(GetAbilityDamage, effects.damageMin)
GARRISON_ABILITY_FIELD(GetAbilityStunChance, effects.stunChance)
GARRISON_ABILITY_FIELD(GetAbilityDamageBuff, effects.damageBuff)
GARRISON_ABILITY_FIELD(GetAbilityRangeBuff, effects.rangeBuff)
GARRISON_ABILITY_FIELD(GetAbilityCooldownBuff, effects.cooldownBuff)
GARRISON_ABILITY_FIELD(GetAbilityHPGain, effects.HPGainMin)
#undef GARRISON_ABILITY_FIELD

Stun PerkManager::GetTowerStunMultiplier(int prefabID) { return StunSum(prefabID, towerStat); }
Stun PerkManager::GetFPSWeaponStunMultiplier(int prefabID) { return StunSum(prefabID, weaponStat); }
Slow PerkManager::GetTowerSlowMultiplier(int prefabID) { return SlowSum(prefabID, towerStat); }
Slow PerkManager::GetFPSWeaponSlowMultiplier(int prefabID) { return SlowSum(prefabID, weaponStat); }
Slow PerkManager::GetAbilitySlowMultiplier(int abilityID) {
  return Slow(
      AbilitySum(abilityID, [](const PerkAbilityModifier& m) { return m.effects.slow.slowMultiplier; }),
      AbilitySum(abilityID, [](const PerkAbilityModifier& m) { return m.effects.slow.duration; }));
}
Dot PerkManager::GetTowerDotMultiplier(int prefabID) { return DotSum(prefabID, towerStat); }
Dot PerkManager::GetFPSWeaponDotMultiplier(int prefabID) { return DotSum(prefabID, weaponStat); }
Dot PerkManager::GetAbilityDotMultiplier(int abilityID) {
  return Dot(AbilitySum(abilityID, [](const PerkAbilityModifier& m) { return m.effects.dot.duration; }),
             AbilitySum(abilityID, [](const PerkAbilityModifier& m) { return m.effects.dot.interval; }),
             AbilitySum(abilityID, [](const PerkAbilityModifier& m) { return m.effects.dot.value; }));
}
InstantKill PerkManager::GetTowerInstantKillMultiplier(int prefabID) {
  return InstantKillSum(prefabID, towerStat);
}
InstantKill PerkManager::GetFPSWeaponInstantKillMultiplier(int prefabID) {
  return InstantKillSum(prefabID, weaponStat);
}

// Effect-record bonuses: each value grows by its summed bonus fraction.

Stun& PerkManager::ModifyStunWithPerkBonus(Stun& stun, int prefabID, int type) {
  Stun b;
  if (type == 0)
    b = GetTowerStunMultiplier(prefabID);
  else if (type == 1)
    b = GetFPSWeaponStunMultiplier(prefabID);
  stun.chance *= 1 + b.chance;
  stun.duration *= 1 + b.duration;
  return stun;
}

Slow& PerkManager::ModifySlowWithPerkBonus(Slow& slow, int prefabID, int type) {
  Slow b;
  if (type == 0)
    b = GetTowerSlowMultiplier(prefabID);
  else if (type == 1)
    b = GetFPSWeaponSlowMultiplier(prefabID);
  else if (type == 2)
    b = GetAbilitySlowMultiplier(prefabID);
  slow.duration *= 1 + b.duration;
  slow.slowMultiplier *= 1 + b.slowMultiplier;
  return slow;
}

Dot& PerkManager::ModifyDotWithPerkBonus(Dot& dot, int prefabID, int type) {
  Dot b;
  if (type == 0)
    b = GetTowerDotMultiplier(prefabID);
  else if (type == 1)
    b = GetFPSWeaponDotMultiplier(prefabID);
  else if (type == 2)
    b = GetAbilityDotMultiplier(prefabID);
  dot.duration *= 1 + b.duration;  // the interval keeps its length
  dot.value *= 1 + b.value;
  return dot;
}

InstantKill& PerkManager::ModifyInstantKillWithPerkBonus(InstantKill& instKill, int prefabID, int type) {
  InstantKill b;
  if (type == 0)
    b = GetTowerInstantKillMultiplier(prefabID);
  else if (type == 1)
    b = GetFPSWeaponInstantKillMultiplier(prefabID);
  instKill.chance *= 1 + b.chance;
  instKill.HPThreshold *= 1 + b.HPThreshold;
  return instKill;
}

GARRISON_REGISTER(PerkManager) {
  r.Field("unlockedTowerList", &PerkManager::unlockedTowerList);
  r.Field("unlockedAbilityList", &PerkManager::unlockedAbilityList);
  r.Field("unlockedWeaponList", &PerkManager::unlockedWeaponList);
  r.Field("lifeCap", &PerkManager::lifeCap);
  r.Field("lifeRegen", &PerkManager::lifeRegen);
  r.Field("lifeWaveClearedBonus", &PerkManager::lifeWaveClearedBonus);
  r.Field("rscRegen", &PerkManager::rscRegen);
  r.Field("rscGain", &PerkManager::rscGain);
  r.Field("rscCreepKilledGain", &PerkManager::rscCreepKilledGain);
  r.Field("rscWaveClearedGain", &PerkManager::rscWaveClearedGain);
  r.Field("rscRscTowerGain", &PerkManager::rscRscTowerGain);
  r.Field("energyRegen", &PerkManager::energyRegen);
  r.Field("energyCap", &PerkManager::energyCap);
  r.Field("energyCreepKilledBonus", &PerkManager::energyCreepKilledBonus);
  r.Field("energyWaveClearedBonus", &PerkManager::energyWaveClearedBonus);
  r.Field("emptyTowerModifier", &PerkManager::emptyTowerModifier);
  r.Field("globalTowerModifier", &PerkManager::globalTowerModifier);
  r.Field("towerModifierList", &PerkManager::towerModifierList);
  r.Field("emptyFPSWeaponModifier", &PerkManager::emptyFPSWeaponModifier);
  r.Field("globalFPSWeaponModifier", &PerkManager::globalFPSWeaponModifier);
  r.Field("FPSWeaponModifierList", &PerkManager::FPSWeaponModifierList);
  r.Field("emptyAbilityModifier", &PerkManager::emptyAbilityModifier);
  r.Field("globalAbilityModifier", &PerkManager::globalAbilityModifier);
  r.Field("abilityModifierList", &PerkManager::abilityModifierList);
  r.Op("InitBonuses", &PerkManager::InitBonuses);
  r.StaticOp("IsOn", &PerkManager::IsOn);
  r.StaticOp("GetLifeCapModifier", &PerkManager::GetLifeCapModifier);
  r.StaticOp("GetLifeRegenModifier", &PerkManager::GetLifeRegenModifier);
  r.StaticOp("GetLifeWaveClearedModifier", &PerkManager::GetLifeWaveClearedModifier);
  r.StaticOp("GetRscRegen", &PerkManager::GetRscRegen);
  r.StaticOp("GetRscGain", &PerkManager::GetRscGain);
  r.StaticOp("GetRscCreepKilled", &PerkManager::GetRscCreepKilled);
  r.StaticOp("GetRscWaveCleared", &PerkManager::GetRscWaveCleared);
  r.StaticOp("GetRscTowerGain", &PerkManager::GetRscTowerGain);
  r.StaticOp("GetEnergyRegenModifier", &PerkManager::GetEnergyRegenModifier);
  r.StaticOp("GetEnergyCapModifier", &PerkManager::GetEnergyCapModifier);
  r.StaticOp("GetEnergyCreepKilledModifier", &PerkManager::GetEnergyCreepKilledModifier);
  r.StaticOp("GetEnergyWaveClearedModifier", &PerkManager::GetEnergyWaveClearedModifier);
  r.StaticOp("GetTowerHP", &PerkManager::GetTowerHP);
  r.StaticOp("GetTowerHPRegen", &PerkManager::GetTowerHPRegen);
  r.StaticOp("GetTowerHPStagger", &PerkManager::GetTowerHPStagger);
  r.StaticOp("GetTowerShield", &PerkManager::GetTowerShield);
  r.StaticOp("GetTowerShieldRegen", &PerkManager::GetTowerShieldRegen);
  r.StaticOp("GetTowerShieldStagger", &PerkManager::GetTowerShieldStagger);
  r.StaticOp("GetTowerBuildCost", &PerkManager::GetTowerBuildCost);
  r.StaticOp("GetTowerUpgradeCost", &PerkManager::GetTowerUpgradeCost);
  r.StaticOp("GetTowerDamage", &PerkManager::GetTowerDamage);
  r.StaticOp("GetTowerCD", &PerkManager::GetTowerCD);
  r.StaticOp("GetTowerClipSize", &PerkManager::GetTowerClipSize);
  r.StaticOp("GetTowerReloadDuration", &PerkManager::GetTowerReloadDuration);
  r.StaticOp("GetTowerRange", &PerkManager::GetTowerRange);
  r.StaticOp("GetTowerAOERadius", &PerkManager::GetTowerAOERadius);
  r.StaticOp("GetTowerHit", &PerkManager::GetTowerHit);
  r.StaticOp("GetTowerDodge", &PerkManager::GetTowerDodge);
  r.StaticOp("GetTowerCritChance", &PerkManager::GetTowerCritChance);
  r.StaticOp("GetTowerCritMultiplier", &PerkManager::GetTowerCritMultiplier);
  r.StaticOp("GetTowerShieldBreakMultiplier", &PerkManager::GetTowerShieldBreakMultiplier);
  r.StaticOp("GetTowerShieldPierceMultiplier", &PerkManager::GetTowerShieldPierceMultiplier);
  r.StaticOp("GetFPSWeaponDamage", &PerkManager::GetFPSWeaponDamage);
  r.StaticOp("GetFPSWeaponCD", &PerkManager::GetFPSWeaponCD);
  r.StaticOp("GetFPSWeaponClipSize", &PerkManager::GetFPSWeaponClipSize);
  r.StaticOp("GetFPSWeaponReloadDuration", &PerkManager::GetFPSWeaponReloadDuration);
  r.StaticOp("GetFPSWeaponAOERadius", &PerkManager::GetFPSWeaponAOERadius);
  r.StaticOp("GetFPSWeaponShieldBreak", &PerkManager::GetFPSWeaponShieldBreak);
  r.StaticOp("GetFPSWeaponShieldPierce", &PerkManager::GetFPSWeaponShieldPierce);
  r.StaticOp("GetFPSWeaponCritChance", &PerkManager::GetFPSWeaponCritChance);
  r.StaticOp("GetFPSWeaponCritMultiplier", &PerkManager::GetFPSWeaponCritMultiplier);
  r.StaticOp("GetAbilityCost", &PerkManager::GetAbilityCost);
  r.StaticOp("GetAbilityCooldown", &PerkManager::GetAbilityCooldown);
  r.StaticOp("GetAbilityAOERadius", &PerkManager::GetAbilityAOERadius);
  r.StaticOp("GetAbilityDuration", &PerkManager::GetAbilityDuration);
  r.StaticOp("GetAbilityDamage", &PerkManager::GetAbilityDamage);
  r.StaticOp("GetAbilityStunChance", &PerkManager::GetAbilityStunChance);
  r.StaticOp("GetAbilityDamageBuff", &PerkManager::GetAbilityDamageBuff);
  r.StaticOp("GetAbilityRangeBuff", &PerkManager::GetAbilityRangeBuff);
  r.StaticOp("GetAbilityCooldownBuff", &PerkManager::GetAbilityCooldownBuff);
  r.StaticOp("GetAbilityHPGain", &PerkManager::GetAbilityHPGain);
  r.StaticOp("GetTowerStunMultiplier", &PerkManager::GetTowerStunMultiplier);
  r.StaticOp("GetFPSWeaponStunMultiplier", &PerkManager::GetFPSWeaponStunMultiplier);
  r.StaticOp("GetTowerSlowMultiplier", &PerkManager::GetTowerSlowMultiplier);
  r.StaticOp("GetFPSWeaponSlowMultiplier", &PerkManager::GetFPSWeaponSlowMultiplier);
  r.StaticOp("GetAbilitySlowMultiplier", &PerkManager::GetAbilitySlowMultiplier);
  r.StaticOp("GetTowerDotMultiplier", &PerkManager::GetTowerDotMultiplier);
  r.StaticOp("GetFPSWeaponDotMultiplier", &PerkManager::GetFPSWeaponDotMultiplier);
  r.StaticOp("GetAbilityDotMultiplier", &PerkManager::GetAbilityDotMultiplier);
  r.StaticOp("GetTowerInstantKillMultiplier", &PerkManager::GetTowerInstantKillMultiplier);
  r.StaticOp("GetFPSWeaponInstantKillMultiplier", &PerkManager::GetFPSWeaponInstantKillMultiplier);
  // Scenarios pass a record and read the changed copy back.
  r.StaticOp(
      "ModifyStunWithPerkBonus",
      +[](Stun s, int id, int type) -> Stun { return PerkManager::ModifyStunWithPerkBonus(s, id, type); });
  r.StaticOp(
      "ModifySlowWithPerkBonus",
      +[](Slow s, int id, int type) -> Slow { return PerkManager::ModifySlowWithPerkBonus(s, id, type); });
  r.StaticOp(
      "ModifyDotWithPerkBonus",
      +[](Dot d, int id, int type) -> Dot { return PerkManager::ModifyDotWithPerkBonus(d, id, type); });
  r.StaticOp(
      "ModifyInstantKillWithPerkBonus", +[](InstantKill k, int id, int type) -> InstantKill {
        return PerkManager::ModifyInstantKillWithPerkBonus(k, id, type);
      });
}

}  // namespace game
