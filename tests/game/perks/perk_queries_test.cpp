/*
 * Checks PerkManager's static queries, which report the bonuses perks give to towers, weapons,
 * abilities, life, energy and resources. Each test starts in a level without a manager, where the
 * queries answer with no bonus, and MakeManager adds one when a test needs it. Tests then fill the
 * manager's global record or its per-item records, directly or through the accumulating Modify
 * calls, and read the totals back through the queries. The WithPerkBonus calls work the other way
 * round: they apply the stored bonuses to an effect record handed to them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "game/game_fixture.h"
#include "game/perks/perk_manager.h"

namespace game {
namespace {

class PerkQueries : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_TRUE(LoadObjects(R"([{"name": "Level"}])"));
  }
  // Creates the manager on an object of its own and sets up bonuses for two resources, hence the
  // two-entry lists expected below. The pointer is good only while that object exists.
  PerkManager* MakeManager() {
    PerkManager* m = engine::SceneObject::Create("PerkManager")->Add<PerkManager>();
    m->InitBonuses(2);
    return m;
  }
};

using FloatQuery = float (*)(int);

// These queries share one signature, an item id in and a float out, so a single loop can check
// them all. The name beside each one tells which query failed. A new query of this shape is
// covered only once it is added here.
const std::vector<std::pair<const char*, FloatQuery>>& AllFloatQueries() {
  static const std::vector<std::pair<const char*, FloatQuery>> queries = {
      {"GetTowerHP", &PerkManager::GetTowerHP},
      {"GetTowerHPRegen", &PerkManager::GetTowerHPRegen},
      {"GetTowerHPStagger", &PerkManager::GetTowerHPStagger},
      {"GetTowerShield", &PerkManager::GetTowerShield},
      {"GetTowerShieldRegen", &PerkManager::GetTowerShieldRegen},
      {"GetTowerShieldStagger", &PerkManager::GetTowerShieldStagger},
      {"GetTowerBuildCost", &PerkManager::GetTowerBuildCost},
      {"GetTowerUpgradeCost", &PerkManager::GetTowerUpgradeCost},
      {"GetTowerDamage", &PerkManager::GetTowerDamage},
      {"GetTowerCD", &PerkManager::GetTowerCD},
      {"GetTowerClipSize", &PerkManager::GetTowerClipSize},
      {"GetTowerReloadDuration", &PerkManager::GetTowerReloadDuration},
      {"GetTowerRange", &PerkManager::GetTowerRange},
      {"GetTowerAOERadius", &PerkManager::GetTowerAOERadius},
      {"GetTowerHit", &PerkManager::GetTowerHit},
      {"GetTowerDodge", &PerkManager::GetTowerDodge},
      {"GetTowerCritChance", &PerkManager::GetTowerCritChance},
      {"GetTowerCritMultiplier", &PerkManager::GetTowerCritMultiplier},
      {"GetTowerShieldBreakMultiplier", &PerkManager::GetTowerShieldBreakMultiplier},
      {"GetTowerShieldPierceMultiplier", &PerkManager::GetTowerShieldPierceMultiplier},
      {"GetFPSWeaponDamage", &PerkManager::GetFPSWeaponDamage},
      {"GetFPSWeaponCD", &PerkManager::GetFPSWeaponCD},
      {"GetFPSWeaponClipSize", &PerkManager::GetFPSWeaponClipSize},
      {"GetFPSWeaponReloadDuration", &PerkManager::GetFPSWeaponReloadDuration},
      {"GetFPSWeaponAOERadius", &PerkManager::GetFPSWeaponAOERadius},
      {"GetFPSWeaponShieldBreak", &PerkManager::GetFPSWeaponShieldBreak},
      {"GetFPSWeaponShieldPierce", &PerkManager::GetFPSWeaponShieldPierce},
      {"GetFPSWeaponCritChance", &PerkManager::GetFPSWeaponCritChance},
      {"GetFPSWeaponCritMultiplier", &PerkManager::GetFPSWeaponCritMultiplier},
      {"GetAbilityCost", &PerkManager::GetAbilityCost},
      {"GetAbilityCooldown", &PerkManager::GetAbilityCooldown},
      {"GetAbilityAOERadius", &PerkManager::GetAbilityAOERadius},
      {"GetAbilityDuration", &PerkManager::GetAbilityDuration},
      {"GetAbilityDamage", &PerkManager::GetAbilityDamage},
      {"GetAbilityStunChance", &PerkManager::GetAbilityStunChance},
      {"GetAbilityDamageBuff", &PerkManager::GetAbilityDamageBuff},
      {"GetAbilityRangeBuff", &PerkManager::GetAbilityRangeBuff},
      {"GetAbilityCooldownBuff", &PerkManager::GetAbilityCooldownBuff},
      {"GetAbilityHPGain", &PerkManager::GetAbilityHPGain},
  };
  return queries;
}

TEST_F(PerkQueries, WithoutAManagerEveryQueryAnswersNoBonus) {
  // The loop proves something only if no manager is left from an earlier test, so that is asserted
  // first.
  ASSERT_FALSE(PerkManager::IsOn());
  for (const auto& [name, query] : AllFloatQueries()) EXPECT_EQ(query(0), 0) << name;
  EXPECT_EQ(PerkManager::GetLifeCapModifier(), 0);
  EXPECT_EQ(PerkManager::GetLifeRegenModifier(), 0);
  EXPECT_EQ(PerkManager::GetLifeWaveClearedModifier(), 0);
  EXPECT_EQ(PerkManager::GetEnergyRegenModifier(), 0);
  EXPECT_EQ(PerkManager::GetEnergyCapModifier(), 0);
  EXPECT_EQ(PerkManager::GetEnergyCreepKilledModifier(), 0);
  EXPECT_EQ(PerkManager::GetEnergyWaveClearedModifier(), 0);
  EXPECT_TRUE(PerkManager::GetRscGain().empty());
  EXPECT_TRUE(PerkManager::GetRscRegen().empty());
  EXPECT_TRUE(PerkManager::GetRscTowerGain().empty());

  // The entry goes into a list that this one call returned; the next call must not show it.
  PerkManager::GetUnlockedTowerList().emplace_back();
  EXPECT_TRUE(PerkManager::GetUnlockedTowerList().empty()) << "each answer is a new empty list";
  EXPECT_TRUE(PerkManager::GetUnlockedAbilityList().empty());
  EXPECT_TRUE(PerkManager::GetUnlockedWeaponList().empty());

  // Effect queries return a record rather than a float, so they cannot join the table. No bonus is
  // a default-built record here.
  EXPECT_EQ(PerkManager::GetTowerStunMultiplier(1), Stun());
  EXPECT_EQ(PerkManager::GetAbilityDotMultiplier(1), Dot());
  EXPECT_EQ(PerkManager::GetFPSWeaponInstantKillMultiplier(1), InstantKill());

  // The last argument picks whose bonuses apply: 0 for towers, 1 for weapons and 2 for abilities.
  // Without a manager each record must come back exactly as it went in.
  for (int type : {0, 1, 2}) {
    Stun stun(0.5f, 2);
    Slow slow(0.4f, 3);
    Dot dot(3, 1, 10);
    InstantKill kill(0.2f, 0.3f);
    EXPECT_EQ(PerkManager::ModifyStunWithPerkBonus(stun, 1, type), Stun(0.5f, 2));
    EXPECT_EQ(PerkManager::ModifySlowWithPerkBonus(slow, 1, type), Slow(0.4f, 3));
    EXPECT_EQ(PerkManager::ModifyDotWithPerkBonus(dot, 1, type), Dot(3, 1, 10));
    EXPECT_EQ(PerkManager::ModifyInstantKillWithPerkBonus(kill, 1, type), InstantKill(0.2f, 0.3f));
  }
}

TEST_F(PerkQueries, ASetUpManagerStartsWithNoBonusAndOneEntryPerResource) {
  MakeManager();
  ASSERT_TRUE(PerkManager::IsOn());
  // No item has a record of its own yet, so id 3 falls back to the global record, which starts at
  // zero.
  for (const auto& [name, query] : AllFloatQueries()) EXPECT_EQ(query(3), 0) << name;
  EXPECT_EQ(PerkManager::GetRscGain(), (std::vector<float>{0, 0}));
  EXPECT_EQ(PerkManager::GetRscCreepKilled(), (std::vector<float>{0, 0}));
  EXPECT_EQ(PerkManager::GetRscWaveCleared(), (std::vector<float>{0, 0}));
}

TEST_F(PerkQueries, AnItemsBonusIsTheGlobalRecordPlusItsOwn) {
  PerkManager* m = MakeManager();
  PerkTowerModifier perk;
  perk.stats.damageMin = 0.1f;
  perk.HP = 0.2f;
  // One perk that covers two towers is added to a separate record for each of them. The queries
  // later find these records by prefabID.
  for (int id : {2, 5}) {
    PerkTowerModifier own;
    own.prefabID = id;
    PerkManager::ModifyTowerModifier(own, perk);
    m->towerModifierList.push_back(own);
  }
  PerkTowerModifier global;
  global.stats.damageMin = 0.25f;
  global.stats.crit.chance = 0.05f;
  PerkManager::ModifyTowerModifier(m->globalTowerModifier, global);

  // The global 0.25 and the tower's own 0.1 add up to 0.35. The damage query reads damageMin.
  EXPECT_FLOAT_EQ(PerkManager::GetTowerDamage(2), 0.35f);
  EXPECT_FLOAT_EQ(PerkManager::GetTowerDamage(5), 0.35f);
  EXPECT_FLOAT_EQ(PerkManager::GetTowerDamage(7), 0.25f) << "no own record: the global one only";
  EXPECT_FLOAT_EQ(PerkManager::GetTowerHP(2), 0.2f);
  EXPECT_FLOAT_EQ(PerkManager::GetTowerCritChance(7), 0.05f);

  m->globalTowerModifier.HP = 1;  // nothing raises dodge, whatever is bought
  EXPECT_EQ(PerkManager::GetTowerDodge(2), 0);

  // Ability costs follow the same sum with negative values: -5 globally and -3 for ability 1 give
  // -8, while ability 0 has no record of its own and gets -5.
  m->globalAbilityModifier.cost = -5;
  PerkAbilityModifier own;
  own.abilityID = 1;
  own.cost = -3;
  m->abilityModifierList.push_back(own);
  EXPECT_FLOAT_EQ(PerkManager::GetAbilityCost(1), -8);
  EXPECT_FLOAT_EQ(PerkManager::GetAbilityCost(0), -5);
}

TEST_F(PerkQueries, AccumulationAddsOnlyTheBonusFields) {
  UnitStat target = ZeroBonusStats();
  UnitStat perk = ZeroBonusStats();
  perk.damageMin = 0.1f;
  perk.damageMax = 9;  // the damage bonus is carried by damageMin alone
  // The 9s are markers: minRange, like damageMax, is not a bonus field, so neither value may reach
  // the target.
  perk.minRange = 9;
  perk.range = 0.2f;
  perk.stun = Stun(0.1f, 0.5f);
  perk.dot = Dot(1, 0.5f, 2);
  perk.instantKill = InstantKill(0.1f, 0.05f);
  // Applying the perk twice separates adding from overwriting: damageMin has to end at 0.2, not
  // 0.1.
  PerkManager::ModifyUnitStats(target, perk);
  PerkManager::ModifyUnitStats(target, perk);
  EXPECT_FLOAT_EQ(target.damageMin, 0.2f);
  EXPECT_FLOAT_EQ(target.damageMax, ZeroBonusStats().damageMax);
  EXPECT_FLOAT_EQ(target.minRange, 0);
  EXPECT_FLOAT_EQ(target.range, 0.4f);
  // Effect records are summed field by field, so Stun(0.1, 0.5) taken twice is Stun(0.2, 1). While
  // bonuses are accumulated, the interval of a Dot is summed as well, from 0.5 to 1.
  EXPECT_EQ(target.stun, Stun(0.2f, 1));
  EXPECT_EQ(target.dot, Dot(2, 1, 4));
  EXPECT_EQ(target.instantKill, InstantKill(0.2f, 0.1f));
}

TEST_F(PerkQueries, AnAbilityPerksDurationLengthensTheEffectItsSlowAndItsDamageOverTime) {
  PerkManager* m = MakeManager();
  PerkAbilityModifier perk;
  // Only the effect's own duration is set; the slow and the damage over time get a strength but no
  // length of their own.
  perk.effects.duration = 2;
  perk.effects.slow.slowMultiplier = 0.1f;
  perk.effects.dot.value = 3;
  PerkManager::ModifyAbilityModifier(m->globalAbilityModifier, perk);
  EXPECT_FLOAT_EQ(PerkManager::GetAbilityDuration(0), 2);
  // The shared duration of 2 shows up as the slow's length and as the first field of the Dot,
  // whose interval stays 0.
  EXPECT_EQ(PerkManager::GetAbilitySlowMultiplier(0), Slow(0.1f, 2));
  EXPECT_EQ(PerkManager::GetAbilityDotMultiplier(0), Dot(2, 0, 3));
}

TEST_F(PerkQueries, EffectRecordBonusesScaleTheRecordOfTheirKindInPlace) {
  PerkManager* m = MakeManager();
  // Each kind of owner gets different bonuses, so reading from the wrong record would change the
  // results below.
  m->globalTowerModifier.stats.stun = Stun(0.5f, 1);
  m->globalTowerModifier.stats.dot = Dot(1, 5, 0.5f);
  m->globalFPSWeaponModifier.stats.slow = Slow(0.5f, 1);
  m->globalAbilityModifier.effects.slow = Slow(-0.5f, 0);

  Stun stun(0.4f, 2);
  // The call returns the very record it was given, so callers may use either the argument or the
  // result.
  EXPECT_EQ(&PerkManager::ModifyStunWithPerkBonus(stun, 0, 0), &stun);
  // A bonus is a fraction added to 1: the chance is 0.4 * (1 + 0.5) = 0.6 and the duration 2 * (1
  // + 1) = 4.
  EXPECT_EQ(stun, Stun(0.6f, 4));

  Dot dot(3, 1, 10);
  PerkManager::ModifyDotWithPerkBonus(dot, 0, 0);
  // The duration is 3 * 2 = 6 and the value 10 * 1.5 = 15. The interval bonus of 5 is set on
  // purpose and must have no effect.
  EXPECT_EQ(dot, Dot(6, 1, 15)) << "the interval keeps its length";

  Slow forWeapon(0.4f, 2);
  PerkManager::ModifySlowWithPerkBonus(forWeapon, 0, 1);
  // The weapon's bonus of 0.5 and 1 turns 0.4 into 0.6 and 2 into 4.
  EXPECT_EQ(forWeapon, Slow(0.6f, 4));
  Slow forAbility(0.4f, 2);
  PerkManager::ModifySlowWithPerkBonus(forAbility, 0, 2);
  // A negative bonus shrinks the field: 0.4 * (1 - 0.5) = 0.2, while a bonus of 0 leaves the
  // duration at 2.
  EXPECT_EQ(forAbility, Slow(0.2f, 2));

  // The global tower record still holds a stun bonus at this point, and it must not leak into an
  // ability's stun.
  Stun abilityStun(0.4f, 2);
  PerkManager::ModifyStunWithPerkBonus(abilityStun, 0, 2);
  EXPECT_EQ(abilityStun, Stun(0.4f, 2)) << "abilities have no stun record bonus";
  // A kind outside 0 to 2 matches no bonus record, so the slow is left as it was.
  Slow unknownKind(0.4f, 2);
  PerkManager::ModifySlowWithPerkBonus(unknownKind, 0, 7);
  EXPECT_EQ(unknownKind, Slow(0.4f, 2));
}

TEST_F(PerkQueries, TheManagersListsAreLiveAndTheResourceListsAreCopies) {
  PerkManager* m = MakeManager();
  // With a manager present the unlocked lists are its own, so an entry added through the query
  // lands in the manager.
  PerkManager::GetUnlockedAbilityList().emplace_back();
  EXPECT_EQ(m->unlockedAbilityList.size(), 1u);
  // The write changes only a temporary copy; the manager's entry has to remain 0.
  PerkManager::GetRscGain()[0] = 5;
  EXPECT_EQ(m->rscGain[0], 0);
  m->lifeCap = 3;
  m->energyCap = 20;
  EXPECT_EQ(PerkManager::GetLifeCapModifier(), 3);
  EXPECT_EQ(PerkManager::GetEnergyCapModifier(), 20);
  // The manager is a component of this object and goes with it, so m must not be used after the
  // frame below.
  engine::SceneObject::Destroy(&m->Object());
  world.Frames(1);
  EXPECT_FALSE(PerkManager::IsOn()) << "gone with its object";
}

}  // namespace
}  // namespace game
