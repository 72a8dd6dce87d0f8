// The buff and atom abilities' upgraded values: whole values written over the database's, for
// only as many abilities as the level has.

#include <gtest/gtest.h>

#include <functional>

#include "game/core/ability.h"
#include "game/progress/ability_upgrades.h"
#include "game/progress/key_save.h"
#include "game/progress/progress_fixture.h"

namespace game {
namespace {

class AbilityUpgradesTest : public test::ProgressFixture {
 protected:
  // A buff and an atom strike as a designer might have authored them, and a third ability.
  std::vector<Ability> Authored() {
    // Position decides the role: index 0 is the buff, index 1 the atom strike and index 2 an
    // ability the upgrades do not cover. The authored values differ from the level-zero results,
    // so a field that was written can be told from one left alone.
    std::vector<Ability> list(3);
    for (Ability& ability : list) {
      ability.cooldown = 7;
      ability.destroyEffectDuration = 2;
      ability.effect.duration = 3;
      ability.effect.damageBuff = 0.5f;
      ability.effect.damageMin = 10;
      ability.effect.damageMax = 20;
      ability.effect.stunChance = 0.5f;
    }
    return list;
  }
};

TEST_F(AbilityUpgradesTest, WithNothingBoughtTheDatabaseValuesAreReplacedByTheLevelZeroOnes) {
  std::vector<Ability> list = Authored();
  AbilityUpdate(list);
  EXPECT_EQ(list[0].effect.damageBuff, 1.0f);
  EXPECT_EQ(list[0].cooldown, 120);
  EXPECT_EQ(list[0].effect.duration, 5);
  EXPECT_EQ(list[0].destroyEffectDuration, 5);
  EXPECT_EQ(list[1].effect.damageMin, 520);
  EXPECT_EQ(list[1].effect.damageMax, 500);
  EXPECT_EQ(list[1].cooldown, 120);
  EXPECT_FLOAT_EQ(list[1].effect.stunChance, 0.1f);
  // Fields the upgrades do not own, and abilities past the atom, stay as authored.
  EXPECT_EQ(list[1].effect.duration, 3);
  EXPECT_EQ(list[0].effect.damageMax, 20);
  // Authored() builds a new list on each call, so this compares with values the update has not
  // touched.
  EXPECT_EQ(list[2], Authored()[2]);
}

TEST_F(AbilityUpgradesTest, EachKeyWritesItsFieldsAtLevelsOneAndTenAndNothingPastTen) {
  using Field = std::function<float(const std::vector<Ability>&)>;
  struct Case {
    const char* key;
    Field field;
    float level1, level10, none;
  };
  // A key has one row for each field it writes. BuffTime therefore appears twice, because it sets
  // the effect's duration and that of the destroy effect together.
  const Case cases[] = {
      {KeySave::BuffDamage, [](auto& l) { return l[0].effect.damageBuff; }, 1.08f, 3.0f, 1.0f},
      {KeySave::BuffCooldown, [](auto& l) { return l[0].cooldown; }, 116.64f, 36.0f, 120.0f},
      {KeySave::BuffTime, [](auto& l) { return l[0].effect.duration; }, 5.6f, 20.0f, 5.0f},
      {KeySave::BuffTime, [](auto& l) { return l[0].destroyEffectDuration; }, 5.6f, 20.0f, 5.0f},
      {KeySave::AtomDamage, [](auto& l) { return l[1].effect.damageMax; }, 1500, 25500, 500},
      {KeySave::AtomDamage, [](auto& l) { return l[1].effect.damageMin; }, 1560, 26520, 520},
      {KeySave::AtomCooldown, [](auto& l) { return l[1].cooldown; }, 116.64f, 36.0f, 120.0f},
      {KeySave::AtomStunChance, [](auto& l) { return l[1].effect.stunChance; }, 0.136f, 1.0f, 0.1f},
  };
  for (const Case& c : cases) {
    // Levels 1 and 10 are the ends of the valid range; 11 and -2 lie outside it. An outside level
    // counts as nothing bought and is not clamped: BuffDamage at 11 gives 1.0, not the 3.0 of
    // level 10.
    const std::pair<double, float> levels[] = {{1, c.level1}, {10, c.level10}, {11, c.none}, {-2, c.none}};
    for (const auto& [level, expected] : levels) {
      SetLevel(c.key, level);
      // The update writes in place, so each level starts from newly authored values and cannot
      // pass on the result of the one before.
      std::vector<Ability> list = Authored();
      AbilityUpdate(list);
      EXPECT_FLOAT_EQ(c.field(list), expected) << c.key << " at " << level;
    }
    // Saved levels last from row to row, so the key is set back to 0 before the next one is tried.
    SetLevel(c.key, 0);
  }
}

TEST_F(AbilityUpgradesTest, OnlyTheAbilitiesTheLevelHasAreWritten) {
  SetLevel(KeySave::BuffDamage, 10);
  std::vector<Ability> none;
  AbilityUpdate(none);
  EXPECT_TRUE(none.empty());
  std::vector<Ability> buffOnly = {Authored()[0]};
  AbilityUpdate(buffOnly);
  // The update must not grow the list to make room for an atom strike the level does not have.
  ASSERT_EQ(buffOnly.size(), 1u);
  EXPECT_FLOAT_EQ(buffOnly[0].effect.damageBuff, 3.0f);
  EXPECT_EQ(buffOnly[0].effect.damageMax, 20);  // not taken for an atom strike
}

}  // namespace
}  // namespace game
