/*
 * Collects the bonuses of bought perks in one manager and answers bonus queries from it. Creating
 * a manager stores it in a file-level handle; InitBonuses then clears the totals and sizes the
 * per-resource lists, and the accumulation functions add a perk's numbers to whichever record the
 * caller passes. A per-item query goes the other way: it reaches the manager through the handle,
 * reads one field from the global record and from the item's own, and returns the sum. The
 * functions ending in WithPerkBonus take such sums as fractions and scale an effect record in
 * place. Without a manager, queries answer 0 or an empty list.
 */
#include "game/perks/perk_manager.h"

#include "engine/core/static_reset.h"
#include "game/build/unit_tower.h"
#include "game/combat/fps_weapon.h"

namespace game {

namespace {

// Reads as null once the manager's object is gone.
engine::Ref<PerkManager> instance;
// The lambda drops the handle, after which Instance() answers null until another manager is
// created. No code reads this object by name; it exists for what its constructor does with the
// lambda.
const engine::StaticReset resetInstance([] { instance.Reset(); });

// Each list type gets a static of its own, so the tower list and the ability list are separate
// objects. Two callers asking for the same type share one object, and the second call also empties
// what the first still holds a reference to.
template <class List>
List& EmptyList() {
  // Handed out when there is no manager; emptied on every call, so a reader that changed it
  // never passes its changes on.
  static List list;
  list.clear();
  return list;
}

// Linear search that returns the first record whose keyField equals key; a later record with the
// same key is never reached. The result refers into list or to empty itself, so both must outlive
// it, and growing or clearing the list can leave it dangling. Taking the key as a member pointer
// lets records keyed by prefabID and by abilityID share the search.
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
  // An item without its own record gets the empty record from TowerModifier, which leaves the
  // global value alone in the sum. With 0.1 for all towers and 0.25 for this one the answer is
  // 0.35; for a tower no perk named it is 0.1.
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

// The key here is an ability ID, and the records hold an AbilityEffect rather than a UnitStat, so
// the stat-block helpers further down cannot be used with this sum.
template <class Read>
float AbilitySum(int abilityID, Read read) {
  PerkManager* m = PerkManager::Instance();
  if (!m) return 0;
  return read(m->globalAbilityModifier) + read(m->AbilityModifier(abilityID));
}

// The member pointer picks which per-resource list to read. The caller gets a copy, so changing it
// does not touch the manager. Without a manager the result has no entries at all, not one 0 per
// resource, so check the size before indexing.
std::vector<float> CopyOrEmpty(std::vector<float> PerkManager::*field) {
  PerkManager* m = PerkManager::Instance();
  return m ? m->*field : std::vector<float>();
}

// The summed stat-block records of towers or weapons.
template <class Sum>
Stun StunSum(int id, Sum sum) {
  // The constructor takes its values by position: chance, then duration. The sum argument decides
  // whether id is looked up among the tower records or the weapon records.
  return Stun(sum(id, [](const UnitStat& s) { return s.stun.chance; }),
              sum(id, [](const UnitStat& s) { return s.stun.duration; }));
}
template <class Sum>
Slow SlowSum(int id, Sum sum) {
  // The multiplier goes first and the duration second. Both are floats, so swapping them would
  // still compile and would quietly exchange the two bonuses.
  return Slow(sum(id, [](const UnitStat& s) { return s.slow.slowMultiplier; }),
              sum(id, [](const UnitStat& s) { return s.slow.duration; }));
}
template <class Sum>
Dot DotSum(int id, Sum sum) {
  // Duration, interval, value is the order here; unlike in SlowSum, the duration leads.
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
  // Narrows the reader from the whole tower record to its stat block, so that one UnitStat reader
  // serves towers and weapons alike. Capturing read by reference is enough because TowerSum calls
  // the lambda before it returns.
  return TowerSum(prefabID, [&](const PerkTowerModifier& m) { return read(m.stats); });
}
template <class Read>
float WeaponStat(int prefabID, Read read) {
  return WeaponSum(prefabID, [&](const PerkFPSWeaponModifier& m) { return read(m.stats); });
}

// Function templates cannot be passed as plain arguments while Read is still open, and StunSum and
// its siblings call sum with a different reader type for each field. These generic lambdas wrap
// the templates in objects that accept any reader.
auto towerStat = [](int id, auto read) { return TowerStat(id, read); };
auto weaponStat = [](int id, auto read) { return WeaponStat(id, read); };

}  // namespace

// The newest manager wins: creating a second one points Instance() at it, and the bonuses held by
// the first no longer reach the queries.
void PerkManager::OnCreate() { instance = this; }

PerkManager* PerkManager::Instance() { return instance.Get(); }

// Whatever was accumulated before is lost, so this has to run before purchases are added. It must
// also run before the per-resource lists are indexed, since they start out empty. References that
// TowerModifier and its siblings returned into the record lists are invalid afterwards.
void PerkManager::InitBonuses(int resourceCount) {
  unlockedTowerList.clear();
  unlockedAbilityList.clear();
  unlockedWeaponList.clear();
  lifeCap = 0;
  lifeRegen = 0;
  lifeWaveClearedBonus = 0;
  // A negative count is treated as 0. Cast directly, -1 would become the largest std::size_t and
  // assign would ask for that many floats. A count of 3 gives five lists of three zeros.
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
  // A fresh record brings back prefabID -1 and the zeroed stat block. The empty record is reset
  // along with the others because the sums add it for items without their own; any other number in
  // it would act as a bonus for those items.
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
  // The perk's prefabID is not copied: it is the key by which TowerModifier finds the record, and
  // a global record must stay global whichever perk is added to it.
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

// Cost, cooldown and radius sit on the record itself and the rest inside effects. As with towers,
// the key of the target record, here abilityID, is left as it was.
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
  // The source is p.duration, not p.slow.duration, and the same holds for the dot below. A perk
  // with duration 2 therefore adds 2 to the effect, 2 to its slow and 2 to its dot, while the
  // perk's own slow and dot durations are not read.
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

// Bonuses add up and do not compound: two perks of 0.1 on the same field give 0.2, not 0.21, so
// the order of purchase does not matter beyond float rounding. Towers and weapons share this
// function, and a stat left out here would never reach their records through a purchase.
void PerkManager::ModifyUnitStats(UnitStat& tgt, const UnitStat& src) {
  // The damage bonus travels in damageMin, which is the field GetTowerDamage and
  // GetFPSWeaponDamage read back.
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

// A missing record and a record full of zeros look alike in a sum, so callers need no null check.
// The result is const, which keeps a reader from writing a bonus into the shared empty record by
// way of an unknown ID.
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

bool PerkBonus::IsOn() { return PerkManager::Instance() != nullptr; }

// With a manager this is its live list, so an edit by the caller changes what is unlocked. Without
// one it is the shared scratch list, where edits are lost at the next call. Both branches are
// lvalues of the same type, so no temporary is made and the reference stays valid.
std::vector<engine::Ref<UnitTower>>& PerkBonus::GetUnlockedTowerList() {
  PerkManager* m = PerkManager::Instance();
  return m ? m->unlockedTowerList : EmptyList<std::vector<engine::Ref<UnitTower>>>();
}
std::vector<Ability>& PerkBonus::GetUnlockedAbilityList() {
  PerkManager* m = PerkManager::Instance();
  return m ? m->unlockedAbilityList : EmptyList<std::vector<Ability>>();
}
std::vector<engine::Ref<FPSWeapon>>& PerkBonus::GetUnlockedWeaponList() {
  PerkManager* m = PerkManager::Instance();
  return m ? m->unlockedWeaponList : EmptyList<std::vector<engine::Ref<FPSWeapon>>>();
}

// Instance() may be null, so it is dereferenced only after IsOn() has said otherwise; the same
// pattern serves the other single-value queries.
int PerkBonus::GetLifeCapModifier() { return IsOn() ? PerkManager::Instance()->lifeCap : 0; }
float PerkBonus::GetLifeRegenModifier() { return IsOn() ? PerkManager::Instance()->lifeRegen : 0; }
int PerkBonus::GetLifeWaveClearedModifier() {
  return IsOn() ? PerkManager::Instance()->lifeWaveClearedBonus : 0;
}
// Unlike the unlocked lists, these come back by value, and a caller that keeps one will not see
// bonuses bought later.
std::vector<float> PerkBonus::GetRscRegen() { return CopyOrEmpty(&PerkManager::rscRegen); }
std::vector<float> PerkBonus::GetRscGain() { return CopyOrEmpty(&PerkManager::rscGain); }
std::vector<float> PerkBonus::GetRscCreepKilled() { return CopyOrEmpty(&PerkManager::rscCreepKilledGain); }
std::vector<float> PerkBonus::GetRscWaveCleared() { return CopyOrEmpty(&PerkManager::rscWaveClearedGain); }
std::vector<float> PerkBonus::GetRscTowerGain() { return CopyOrEmpty(&PerkManager::rscRscTowerGain); }
float PerkBonus::GetEnergyRegenModifier() { return IsOn() ? PerkManager::Instance()->energyRegen : 0; }
float PerkBonus::GetEnergyCapModifier() { return IsOn() ? PerkManager::Instance()->energyCap : 0; }
float PerkBonus::GetEnergyCreepKilledModifier() {
  return IsOn() ? PerkManager::Instance()->energyCreepKilledBonus : 0;
}
float PerkBonus::GetEnergyWaveClearedModifier() {
  return IsOn() ? PerkManager::Instance()->energyWaveClearedBonus : 0;
}

// Defines one query per use. The field argument is pasted after "m.", so it can be a path such as
// stats.crit.chance as well as a plain member.
#define GARRISON_TOWER_FIELD(Name, field)                                          \
  float PerkBonus::Name(int prefabID) {                                            \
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
float PerkBonus::GetTowerDodge(int) { return 0; }

// Same scheme as the tower macro, but summed over the weapon records. Those have no HP, shield or
// cost of their own, so the paths below all begin with stats.
#define GARRISON_WEAPON_FIELD(Name, field)                                              \
  float PerkBonus::Name(int prefabID) {                                                 \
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
  float PerkBonus::Name(int abilityID) {                                                \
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

Stun PerkBonus::GetTowerStunMultiplier(int prefabID) { return StunSum(prefabID, towerStat); }
// Only the second argument separates this from the tower query. Passing towerStat here would look
// a weapon's ID up among the towers and could pick up the bonus of an unrelated item with the same
// number.
Stun PerkBonus::GetFPSWeaponStunMultiplier(int prefabID) { return StunSum(prefabID, weaponStat); }
Slow PerkBonus::GetTowerSlowMultiplier(int prefabID) { return SlowSum(prefabID, towerStat); }
Slow PerkBonus::GetFPSWeaponSlowMultiplier(int prefabID) { return SlowSum(prefabID, weaponStat); }
// Written out rather than passed to SlowSum, whose readers expect a UnitStat. The duration
// returned includes the perk durations that ModifyAbilityModifier added to the slow.
Slow PerkBonus::GetAbilitySlowMultiplier(int abilityID) {
  return Slow(
      AbilitySum(abilityID, [](const PerkAbilityModifier& m) { return m.effects.slow.slowMultiplier; }),
      AbilitySum(abilityID, [](const PerkAbilityModifier& m) { return m.effects.slow.duration; }));
}
Dot PerkBonus::GetTowerDotMultiplier(int prefabID) { return DotSum(prefabID, towerStat); }
Dot PerkBonus::GetFPSWeaponDotMultiplier(int prefabID) { return DotSum(prefabID, weaponStat); }
Dot PerkBonus::GetAbilityDotMultiplier(int abilityID) {
  return Dot(AbilitySum(abilityID, [](const PerkAbilityModifier& m) { return m.effects.dot.duration; }),
             AbilitySum(abilityID, [](const PerkAbilityModifier& m) { return m.effects.dot.interval; }),
             AbilitySum(abilityID, [](const PerkAbilityModifier& m) { return m.effects.dot.value; }));
}
InstantKill PerkBonus::GetTowerInstantKillMultiplier(int prefabID) {
  return InstantKillSum(prefabID, towerStat);
}
InstantKill PerkBonus::GetFPSWeaponInstantKillMultiplier(int prefabID) {
  return InstantKillSum(prefabID, weaponStat);
}

// Effect-record bonuses: each value grows by its summed bonus fraction.

Stun& PerkBonus::ModifyStunWithPerkBonus(Stun& stun, int prefabID, int type) {
  // Type 0 means a tower and 1 a weapon. For another type b keeps its default-constructed values,
  // and no perk record is consulted.
  Stun b;
  if (type == 0)
    b = GetTowerStunMultiplier(prefabID);
  else if (type == 1)
    b = GetFPSWeaponStunMultiplier(prefabID);
  // Adding 1 turns the bonus into a factor. A chance of 0.2 with a global bonus of 0.1 and an own
  // bonus of 0.15 becomes 0.2 * 1.25 = 0.25. A base of 0 stays 0, so a perk cannot give a stun to
  // something that has none.
  stun.chance *= 1 + b.chance;
  stun.duration *= 1 + b.duration;
  return stun;
}

// Adds type 2, for which prefabID is read as an ability ID. The argument is changed in place and
// returned as the same object, so pass a copy when the base values are still needed.
Slow& PerkBonus::ModifySlowWithPerkBonus(Slow& slow, int prefabID, int type) {
  Slow b;
  if (type == 0)
    b = GetTowerSlowMultiplier(prefabID);
  else if (type == 1)
    b = GetFPSWeaponSlowMultiplier(prefabID);
  else if (type == 2)
    b = GetAbilitySlowMultiplier(prefabID);
  // Applying this twice compounds: a duration of 4 with a bonus of 0.5 becomes 6, and a second
  // call makes it 9. Start from the unmodified record each time.
  slow.duration *= 1 + b.duration;
  slow.slowMultiplier *= 1 + b.slowMultiplier;
  return slow;
}

// The type codes match those of the slow version, with prefabID again holding an ability ID for
// type 2.
Dot& PerkBonus::ModifyDotWithPerkBonus(Dot& dot, int prefabID, int type) {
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

// Takes types 0 and 1, like the stun version; the ability records have no instant-kill query here.
InstantKill& PerkBonus::ModifyInstantKillWithPerkBonus(InstantKill& instKill, int prefabID, int type) {
  InstantKill b;
  if (type == 0)
    b = GetTowerInstantKillMultiplier(prefabID);
  else if (type == 1)
    b = GetFPSWeaponInstantKillMultiplier(prefabID);
  // Chance and threshold grow separately. A threshold of 0.3 with a summed bonus of 0.5 becomes
  // 0.45, whatever happens to the chance.
  instKill.chance *= 1 + b.chance;
  instKill.HPThreshold *= 1 + b.HPThreshold;
  return instKill;
}

// The strings are the names under which fields and operations are looked up, independent of the
// C++ identifiers. Renaming a member leaves its string as it was, and changing a string breaks
// whatever still uses the old name.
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
  // Being registered, the empty record is reachable by name as well. It has to stay at zero, since
  // TowerSum adds it for each tower that has no record of its own.
  r.Field("emptyTowerModifier", &PerkManager::emptyTowerModifier);
  r.Field("globalTowerModifier", &PerkManager::globalTowerModifier);
  r.Field("towerModifierList", &PerkManager::towerModifierList);
  r.Field("emptyFPSWeaponModifier", &PerkManager::emptyFPSWeaponModifier);
  r.Field("globalFPSWeaponModifier", &PerkManager::globalFPSWeaponModifier);
  r.Field("FPSWeaponModifierList", &PerkManager::FPSWeaponModifierList);
  r.Field("emptyAbilityModifier", &PerkManager::emptyAbilityModifier);
  r.Field("globalAbilityModifier", &PerkManager::globalAbilityModifier);
  r.Field("abilityModifierList", &PerkManager::abilityModifierList);
  // The one operation registered with Op, because it works on a particular manager; the static
  // ones find theirs through Instance().
  r.Op("InitBonuses", &PerkManager::InitBonuses);
  // The queries belong to the PerkBonus base but are registered under PerkManager, so they share
  // its name with the fields above.
  r.StaticOp("IsOn", &PerkBonus::IsOn);
  r.StaticOp("GetLifeCapModifier", &PerkBonus::GetLifeCapModifier);
  r.StaticOp("GetLifeRegenModifier", &PerkBonus::GetLifeRegenModifier);
  r.StaticOp("GetLifeWaveClearedModifier", &PerkBonus::GetLifeWaveClearedModifier);
  r.StaticOp("GetRscRegen", &PerkBonus::GetRscRegen);
  r.StaticOp("GetRscGain", &PerkBonus::GetRscGain);
  r.StaticOp("GetRscCreepKilled", &PerkBonus::GetRscCreepKilled);
  r.StaticOp("GetRscWaveCleared", &PerkBonus::GetRscWaveCleared);
  r.StaticOp("GetRscTowerGain", &PerkBonus::GetRscTowerGain);
  r.StaticOp("GetEnergyRegenModifier", &PerkBonus::GetEnergyRegenModifier);
  r.StaticOp("GetEnergyCapModifier", &PerkBonus::GetEnergyCapModifier);
  r.StaticOp("GetEnergyCreepKilledModifier", &PerkBonus::GetEnergyCreepKilledModifier);
  r.StaticOp("GetEnergyWaveClearedModifier", &PerkBonus::GetEnergyWaveClearedModifier);
  r.StaticOp("GetTowerHP", &PerkBonus::GetTowerHP);
  r.StaticOp("GetTowerHPRegen", &PerkBonus::GetTowerHPRegen);
  r.StaticOp("GetTowerHPStagger", &PerkBonus::GetTowerHPStagger);
  r.StaticOp("GetTowerShield", &PerkBonus::GetTowerShield);
  r.StaticOp("GetTowerShieldRegen", &PerkBonus::GetTowerShieldRegen);
  r.StaticOp("GetTowerShieldStagger", &PerkBonus::GetTowerShieldStagger);
  r.StaticOp("GetTowerBuildCost", &PerkBonus::GetTowerBuildCost);
  r.StaticOp("GetTowerUpgradeCost", &PerkBonus::GetTowerUpgradeCost);
  r.StaticOp("GetTowerDamage", &PerkBonus::GetTowerDamage);
  r.StaticOp("GetTowerCD", &PerkBonus::GetTowerCD);
  r.StaticOp("GetTowerClipSize", &PerkBonus::GetTowerClipSize);
  r.StaticOp("GetTowerReloadDuration", &PerkBonus::GetTowerReloadDuration);
  r.StaticOp("GetTowerRange", &PerkBonus::GetTowerRange);
  r.StaticOp("GetTowerAOERadius", &PerkBonus::GetTowerAOERadius);
  r.StaticOp("GetTowerHit", &PerkBonus::GetTowerHit);
  r.StaticOp("GetTowerDodge", &PerkBonus::GetTowerDodge);
  r.StaticOp("GetTowerCritChance", &PerkBonus::GetTowerCritChance);
  r.StaticOp("GetTowerCritMultiplier", &PerkBonus::GetTowerCritMultiplier);
  r.StaticOp("GetTowerShieldBreakMultiplier", &PerkBonus::GetTowerShieldBreakMultiplier);
  r.StaticOp("GetTowerShieldPierceMultiplier", &PerkBonus::GetTowerShieldPierceMultiplier);
  r.StaticOp("GetFPSWeaponDamage", &PerkBonus::GetFPSWeaponDamage);
  r.StaticOp("GetFPSWeaponCD", &PerkBonus::GetFPSWeaponCD);
  r.StaticOp("GetFPSWeaponClipSize", &PerkBonus::GetFPSWeaponClipSize);
  r.StaticOp("GetFPSWeaponReloadDuration", &PerkBonus::GetFPSWeaponReloadDuration);
  r.StaticOp("GetFPSWeaponAOERadius", &PerkBonus::GetFPSWeaponAOERadius);
  r.StaticOp("GetFPSWeaponShieldBreak", &PerkBonus::GetFPSWeaponShieldBreak);
  r.StaticOp("GetFPSWeaponShieldPierce", &PerkBonus::GetFPSWeaponShieldPierce);
  r.StaticOp("GetFPSWeaponCritChance", &PerkBonus::GetFPSWeaponCritChance);
  r.StaticOp("GetFPSWeaponCritMultiplier", &PerkBonus::GetFPSWeaponCritMultiplier);
  r.StaticOp("GetAbilityCost", &PerkBonus::GetAbilityCost);
  r.StaticOp("GetAbilityCooldown", &PerkBonus::GetAbilityCooldown);
  r.StaticOp("GetAbilityAOERadius", &PerkBonus::GetAbilityAOERadius);
  r.StaticOp("GetAbilityDuration", &PerkBonus::GetAbilityDuration);
  r.StaticOp("GetAbilityDamage", &PerkBonus::GetAbilityDamage);
  r.StaticOp("GetAbilityStunChance", &PerkBonus::GetAbilityStunChance);
  r.StaticOp("GetAbilityDamageBuff", &PerkBonus::GetAbilityDamageBuff);
  r.StaticOp("GetAbilityRangeBuff", &PerkBonus::GetAbilityRangeBuff);
  r.StaticOp("GetAbilityCooldownBuff", &PerkBonus::GetAbilityCooldownBuff);
  r.StaticOp("GetAbilityHPGain", &PerkBonus::GetAbilityHPGain);
  r.StaticOp("GetTowerStunMultiplier", &PerkBonus::GetTowerStunMultiplier);
  r.StaticOp("GetFPSWeaponStunMultiplier", &PerkBonus::GetFPSWeaponStunMultiplier);
  r.StaticOp("GetTowerSlowMultiplier", &PerkBonus::GetTowerSlowMultiplier);
  r.StaticOp("GetFPSWeaponSlowMultiplier", &PerkBonus::GetFPSWeaponSlowMultiplier);
  r.StaticOp("GetAbilitySlowMultiplier", &PerkBonus::GetAbilitySlowMultiplier);
  r.StaticOp("GetTowerDotMultiplier", &PerkBonus::GetTowerDotMultiplier);
  r.StaticOp("GetFPSWeaponDotMultiplier", &PerkBonus::GetFPSWeaponDotMultiplier);
  r.StaticOp("GetAbilityDotMultiplier", &PerkBonus::GetAbilityDotMultiplier);
  r.StaticOp("GetTowerInstantKillMultiplier", &PerkBonus::GetTowerInstantKillMultiplier);
  r.StaticOp("GetFPSWeaponInstantKillMultiplier", &PerkBonus::GetFPSWeaponInstantKillMultiplier);
  // Scenarios pass a record and read the changed copy back.
  r.StaticOp(
      "ModifyStunWithPerkBonus",
      +[](Stun s, int id, int type) -> Stun { return PerkBonus::ModifyStunWithPerkBonus(s, id, type); });
  // The record arrives by value, so the call changes the lambda's own parameter. The explicit
  // return type copies the result out; returning the reference would leave it pointing at a
  // parameter that is gone. The unary plus turns the captureless lambda into a plain function
  // pointer.
  r.StaticOp(
      "ModifySlowWithPerkBonus",
      +[](Slow s, int id, int type) -> Slow { return PerkBonus::ModifySlowWithPerkBonus(s, id, type); });
  r.StaticOp(
      "ModifyDotWithPerkBonus",
      +[](Dot d, int id, int type) -> Dot { return PerkBonus::ModifyDotWithPerkBonus(d, id, type); });
  r.StaticOp(
      "ModifyInstantKillWithPerkBonus", +[](InstantKill k, int id, int type) -> InstantKill {
        return PerkBonus::ModifyInstantKillWithPerkBonus(k, id, type);
      });
}

}  // namespace game
