/*
 * Checks the plain data records of combat: their reflected field names and defaults, how
 * constructors and Clone fill them, and when a stun or an instant kill applies. The reflection
 * tests read a record through its type info, the others touch the fields directly. The two stat
 * and effect clone tests set the fields that Clone treats specially back to the source's values
 * and then compare whole records, so a forgotten field shows up without being named. The roll
 * tests share the static random source: they script the next raw value, ask the record, then count
 * the draws, and an unused value has to be drained before the next case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/json_values.h"
#include "engine/core/random.h"
#include "engine/core/static_reset.h"
#include "game/combat/unit_stat.h"
#include "game/core/ability_effect.h"
#include "game/core/effect_records.h"
#include "game/core/garn_item.h"
#include "game/game_fixture.h"

namespace game {
namespace {

using engine::Json;
using engine::Random;
using engine::TypeOf;
using Names = std::vector<std::string>;

// Keeps the order of type.fields, so comparing the result checks the order of the fields as well
// as their names.
Names FieldNames(const engine::TypeInfo& type) {
  Names names;
  for (const auto& field : type.fields) names.push_back(field.name);
  return names;
}

// Content and scenarios reach every field by the names designers use, base fields first.
TEST(CombatRecords, EveryFieldIsReflectedUnderItsContentNameInDeclarationOrder) {
  struct Case {
    const engine::TypeInfo& type;
    Names names;
  };
  // Whole lists are compared, so a field that is added, renamed or moved in a record needs the
  // same change here. A derived record repeats its base fields first: Rsc lists ID, name and icon
  // before its own value.
  const Case cases[] = {
      {TypeOf<GARNItem>(), {"ID", "name", "icon"}},
      {TypeOf<Rsc>(), {"ID", "name", "icon", "value"}},
      {TypeOf<DamageType>(), {"ID", "name", "icon", "desp"}},
      {TypeOf<ArmorType>(), {"ID", "name", "icon", "desp", "modifiers"}},
      {TypeOf<Critical>(), {"chance", "dmgMultiplier"}},
      {TypeOf<Stun>(), {"chance", "duration"}},
      {TypeOf<Slow>(), {"effectID", "duration", "slowMultiplier"}},
      {TypeOf<Dot>(), {"effectID", "duration", "interval", "value"}},
      {TypeOf<InstantKill>(), {"chance", "HPThreshold"}},
      {TypeOf<Buff>(),
       {"effectID", "damageBuff", "cooldownBuff", "rangeBuff", "criticalBuff", "hitBuff", "dodgeBuff",
        "regenHP"}},
      {TypeOf<AbilityEffect>(),
       {"duration", "damageMin", "damageMax", "stunChance", "slow", "dot", "damageBuff", "rangeBuff",
        "cooldownBuff", "HPGainMin", "HPGainMax"}},
      {TypeOf<UnitStat>(),
       {"damageMin",
        "damageMax",
        "cooldown",
        "clipSize",
        "reloadDuration",
        "range",
        "minRange",
        "aoeRadius",
        "hit",
        "shieldBreak",
        "shieldPierce",
        "damageShieldOnly",
        "crit",
        "stun",
        "slow",
        "dot",
        "instantKill",
        "buff",
        "rscGain",
        "cost",
        "buildDuration",
        "unBuildDuration",
        "shootObject",
        "effectObject",
        "autoDestroyEffect",
        "effectDuration",
        "useCustomDesp",
        "desp"}},
  };
  // The type name goes into the message because one loop covers the whole table and carries on
  // after a mismatch.
  for (const Case& c : cases) EXPECT_EQ(FieldNames(c.type), c.names) << c.type.name;
}

TEST(CombatRecords, ANewStatBlockHasTheDocumentedDefaults) {
  const UnitStat fresh;
  // The record is written through its reflected fields, so this catches a changed default and also
  // a field that is missing from the reflection.
  Json written = engine::WriteValue(TypeOf<UnitStat>(), &fresh);
  // Nested records appear as objects, empty lists as [] and unset object references as null.
  Json expected = Json::parse(R"({
    "damageMin": 5, "damageMax": 6, "cooldown": 1, "clipSize": -1, "reloadDuration": 2, "range": 10,
    "minRange": 0, "aoeRadius": 0, "hit": 0, "shieldBreak": 0, "shieldPierce": 0,
    "damageShieldOnly": false,
    "crit": {"chance": 0, "dmgMultiplier": 0}, "stun": {"chance": 0, "duration": 0},
    "slow": {"effectID": 0, "duration": 0, "slowMultiplier": 0},
    "dot": {"effectID": 0, "duration": 0, "interval": 0, "value": 0},
    "instantKill": {"chance": 0, "HPThreshold": 0},
    "buff": {"effectID": 0, "damageBuff": 0, "cooldownBuff": 0, "rangeBuff": 0, "criticalBuff": 0,
             "hitBuff": 0, "dodgeBuff": 0, "regenHP": 0},
    "rscGain": [], "cost": [], "buildDuration": 1, "unBuildDuration": 1, "shootObject": null,
    "effectObject": null, "autoDestroyEffect": true, "effectDuration": 1.5, "useCustomDesp": false,
    "desp": ""})");
  EXPECT_EQ(written, expected);
}

TEST(CombatRecords, ConstructorsFillTheirFieldsInTheirOwnArgumentOrder) {
  // Slow takes its multiplier before its duration, while Dot starts with the duration. The
  // arguments are plain numbers, so a swapped pair would still compile; different values in each
  // position expose it.
  Slow slow(0.4f, 3);
  EXPECT_EQ(slow.slowMultiplier, 0.4f);
  EXPECT_EQ(slow.duration, 3);
  EXPECT_EQ(slow.effectID, 0);
  Dot dot(3, 0.5f, 10);
  EXPECT_EQ(dot.duration, 3);
  EXPECT_EQ(dot.interval, 0.5f);
  EXPECT_EQ(dot.value, 10);
  // Exact comparison of floats is fine here, since the same literal is stored and read back with
  // no arithmetic between.
  Stun stun(0.25f, 2);
  EXPECT_EQ(stun.chance, 0.25f);
  EXPECT_EQ(stun.duration, 2);
  InstantKill kill(0.5f, 0.3f);
  EXPECT_EQ(kill.chance, 0.5f);
  EXPECT_EQ(kill.HPThreshold, 0.3f);
}

TEST(CombatRecords, ResourcesMatchByTypeNotByAmountAndCloneWithTheirAmount) {
  Rsc gold;
  gold.ID = 0;
  gold.name = "Gold";
  gold.icon = {"icons/gold"};
  gold.value = 40;
  Rsc other = gold.Clone();
  EXPECT_EQ(other, gold);
  // With amounts 40 and 7 the two records are no longer equal, yet they must still match as the
  // same kind of resource.
  other.value = 7;
  EXPECT_TRUE(gold.IsMatch(other));
  EXPECT_EQ(gold.value, 40) << "a clone is its own record";

  // Each copy differs from gold in a single field, so each failed match shows that IsMatch looks
  // at that field: name, ID or icon.
  Rsc renamed = gold, renumbered = gold, repictured = gold;
  renamed.name = "Crystal";
  renumbered.ID = 1;
  repictured.icon = {"icons/crystal"};
  EXPECT_FALSE(gold.IsMatch(renamed));
  EXPECT_FALSE(gold.IsMatch(renumbered));
  EXPECT_FALSE(gold.IsMatch(repictured));
}

// Uses the game fixture because two fields of a stat block refer to scene objects, which need a
// loaded scene.
class StatClone : public game::test::GameFixture {};

TEST_F(StatClone, CopiesEveryFieldButTheEffectObjectAndTheCustomDescriptionFlag) {
  // A failed load has to stop the test here, because the lookups below dereference what they find.
  ASSERT_TRUE(
      LoadObjects(R"([{"name": "Pulse"}, {"name": "Shot", "components": [{"class": "ShootObject"}]}])"));
  engine::SceneObject* pulse = engine::SceneManager::ActiveScene()->FindPath("Pulse");
  ShootObject* shot = engine::SceneManager::ActiveScene()->FindPath("Shot")->Get<ShootObject>();

  // Each field of the stat block is set to something other than its default, for example clipSize
  // 8 instead of -1. A field that Clone skipped would keep its default and fail the whole-record
  // comparison below.
  UnitStat stat;
  stat.damageMin = 11;
  stat.damageMax = 12;
  stat.cooldown = 0.5f;
  stat.clipSize = 8;
  stat.reloadDuration = 3;
  stat.range = 14;
  stat.minRange = 2;
  stat.aoeRadius = 1.5f;
  stat.hit = 0.9f;
  stat.shieldBreak = 0.1f;
  stat.shieldPierce = 0.2f;
  stat.damageShieldOnly = true;
  stat.crit = {};
  stat.crit.chance = 0.3f;
  stat.crit.dmgMultiplier = 1.5f;
  stat.stun = Stun(0.4f, 2);
  stat.slow = Slow(0.5f, 3);
  // The constructor leaves effectID at 0, so it is set by hand to make its copy visible; the same
  // goes for the dot.
  stat.slow.effectID = 4;
  stat.dot = Dot(3, 1, 10);
  stat.dot.effectID = 5;
  stat.instantKill = InstantKill(0.05f, 0.2f);
  stat.buff.effectID = 6;
  stat.buff.damageBuff = 0.2f;
  stat.buff.regenHP = 3;
  stat.rscGain = {1, 2};
  stat.cost = {30, 5};
  stat.buildDuration = 4;
  stat.unBuildDuration = 2;
  stat.shootObject = shot;
  stat.effectObject = pulse;
  stat.autoDestroyEffect = false;
  stat.effectDuration = 0.75f;
  stat.useCustomDesp = true;
  stat.desp = "Hits hard";

  UnitStat clone = stat.Clone();
  EXPECT_FALSE(clone.effectObject) << "even though the source has one";
  EXPECT_FALSE(clone.useCustomDesp);
  EXPECT_EQ(clone.shootObject.Get(), shot) << "the shoot object template is shared";

  // Everything else is equal: put the two dropped fields back and compare whole records.
  clone.effectObject = pulse;
  clone.useCustomDesp = true;
  EXPECT_EQ(clone, stat);

  // The lists are the clone's own.
  clone.cost[0] = 99;
  clone.rscGain.push_back(3);
  // One list had an element overwritten and the other grew. Shared storage would show up as 99 in
  // cost or a third entry in rscGain.
  EXPECT_EQ(stat.cost, (std::vector<int>{30, 5}));
  EXPECT_EQ(stat.rscGain, (std::vector<int>{1, 2}));
}

TEST(CombatRecords, AbilityEffectCloneStretchesItsSlowAndDotToTheEffectDuration) {
  AbilityEffect effect;
  // A new effect starts with a slow and a dot whose numbers are zero.
  EXPECT_EQ(effect.slow, Slow(0, 0));
  EXPECT_EQ(effect.dot, Dot(0, 0, 0));

  effect.duration = 6;
  effect.damageMin = 10;
  effect.damageMax = 20;
  effect.stunChance = 0.5f;
  // The slow (2 s) and the dot (1 s) start shorter than the effect (6 s), so the clone's changed
  // durations can be told from copied ones.
  effect.slow = Slow(0.3f, 2);
  effect.slow.effectID = 2;
  effect.dot = Dot(1, 0.5f, 4);
  effect.dot.effectID = 3;
  effect.damageBuff = 0.1f;
  effect.rangeBuff = 0.2f;
  effect.cooldownBuff = 0.3f;
  effect.HPGainMin = 5;
  effect.HPGainMax = 8;

  // Clone replaces both nested durations with effect.duration, so 2 and 1 become 6, and leaves
  // multiplier, interval and value as they were.
  AbilityEffect clone = effect.Clone();
  EXPECT_EQ(clone.slow.duration, 6);
  EXPECT_EQ(clone.dot.duration, 6);
  EXPECT_EQ(clone.slow.slowMultiplier, 0.3f);
  EXPECT_EQ(clone.dot.interval, 0.5f);
  EXPECT_EQ(clone.dot.value, 4);
  EXPECT_EQ(effect.slow.duration, 2) << "the source keeps its own durations";
  EXPECT_EQ(effect.dot.duration, 1);

  // Putting back the source's durations takes the two intended differences out, so the comparison
  // covers the remaining fields.
  clone.slow.duration = 2;
  clone.dot.duration = 1;
  EXPECT_EQ(clone, effect) << "every other field is copied";
}

// The total is value times duration over interval: 10 * 2.5 / 1 = 25 and 4 * 3 / 0.5 = 24. It can
// exceed what a unit really loses, because ticks land whole: the 2.5 s dot deals 20 in the status
// effect tests.
TEST(CombatRecords, DamageOverTimeTotalIsNotRoundedToWholeTicks) {
  EXPECT_FLOAT_EQ(Dot(3, 1, 10).GetTotalDamage(), 30);
  EXPECT_FLOAT_EQ(Dot(2.5f, 1, 10).GetTotalDamage(), 25);
  EXPECT_FLOAT_EQ(Dot(3, 0.5f, 4).GetTotalDamage(), 24);
}

// Each kind gets one valid record and two with one number at zero, so both conditions are checked
// separately. For Slow the multiplier takes the place of the chance, and 0 means no slow.
TEST(CombatRecords, ValidityNeedsBothADurationOrThresholdAndAChance) {
  EXPECT_TRUE(Stun(0.1f, 1).IsValid());
  EXPECT_FALSE(Stun(0, 1).IsValid());
  EXPECT_FALSE(Stun(0.1f, 0).IsValid());
  EXPECT_TRUE(Slow(0.5f, 1).IsValid());
  EXPECT_FALSE(Slow(0, 1).IsValid());
  EXPECT_FALSE(Slow(0.5f, 0).IsValid());
  EXPECT_TRUE(InstantKill(0.1f, 0.2f).IsValid());
  EXPECT_FALSE(InstantKill(0, 0.2f).IsValid());
  EXPECT_FALSE(InstantKill(0.1f, 0).IsValid());
}

// Resets the engine's static state on both sides of a test, so scripted values and draw counts
// don't leak into the next one. The instant kill test depends on it: it reads its first draw count
// without clearing it.
class Rolls : public ::testing::Test {
 protected:
  void SetUp() override { engine::StaticReset::ResetAll(); }
  void TearDown() override { engine::StaticReset::ResetAll(); }
};

// Which rolls draw matters: every draw shifts the rolls of everything after it.
TEST_F(Rolls, StunRollsOnlyWithADurationAndLandsBelowItsChance) {
  struct Case {
    Stun stun;
    double raw;
    bool applies;
    std::uint64_t draws;
  };
  const Case cases[] = {
      {Stun(1, 0), 0.0, false, 0},     // nothing to stun for: no draw
      {Stun(0, 2), 0.0, false, 1},     // draws, and even a roll of 0 is not below 0
      {Stun(0.5f, 2), 0.49, true, 1},  //
      {Stun(0.5f, 2), 0.5, false, 1},  // the roll must be below the chance
      {Stun(1, 2), 1.0, false, 1},     // a roll of exactly 1 misses even a sure stun
  };
  for (const Case& c : cases) {
    // One raw value is queued per row. The row that draws nothing leaves its value behind, so the
    // loop drains the script at the end, or the next row could read a stale roll.
    Random::Script({c.raw});
    Random::ResetDrawCount();
    EXPECT_EQ(c.stun.IsApplicable(), c.applies) << c.stun.chance << " " << c.stun.duration << " " << c.raw;
    // Has to be read before the drain below, which takes values from the same source.
    EXPECT_EQ(Random::DrawCount(), c.draws);
    while (Random::ScriptedLeft() > 0) Random::RawNext();
  }
}

TEST_F(Rolls, InstantKillRollsOnlyAtOrBelowItsThreshold) {
  // The threshold is a share of full HP: 30 of 100 equals 0.3 and may roll, 31 of 100 is 0.31 and
  // may not.
  InstantKill kill(0.5f, 0.3f);
  Random::Script({0.2});
  EXPECT_TRUE(kill.IsApplicable(30, 100)) << "30 of 100 is exactly at the threshold";
  EXPECT_EQ(Random::DrawCount(), 1u);

  Random::ResetDrawCount();
  // A roll of 0 would pass the chance of 0.5, so the false result can come only from the
  // threshold.
  Random::Script({0.0});
  EXPECT_FALSE(kill.IsApplicable(31, 100));
  EXPECT_EQ(Random::DrawCount(), 0u) << "above the threshold nothing is drawn";
  // Confirms that the value was not used; it is then drawn by hand and the count cleared, so the
  // last case starts fresh.
  ASSERT_EQ(Random::ScriptedLeft(), 1u);
  Random::RawNext();
  Random::ResetDrawCount();

  Random::Script({0.7});
  EXPECT_FALSE(kill.IsApplicable(10, 100)) << "0.7 is not below the chance";
  EXPECT_EQ(Random::DrawCount(), 1u);
}

}  // namespace
}  // namespace game
