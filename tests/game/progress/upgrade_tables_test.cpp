// The upgrade curve: what a saved level value counts as, and that every bonus table is its
// stat's maximum times the curve (a mistyped entry would quietly change one level's worth).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "game/progress/ability_upgrades.h"
#include "game/progress/key_save.h"
#include "game/progress/upgrade_tables.h"

namespace game {
namespace {

// The step is the zero-based index into the ten-entry tables, so level 1 gives 0 and 10.9 gives 9.
// No step means the level earns no bonus.
TEST(UpgradeTables, ALevelCountsByItsWholePartAndOnlyFromOneToTen) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float level;
    std::optional<int> step;
  };
  // The huge, infinite and NaN levels matter because converting such a float to int is undefined
  // in C++. The range has to be tested before the conversion, in a form that NaN fails too.
  const Case cases[] = {{0, std::nullopt},
                        {0.99f, std::nullopt},
                        {1, 0},
                        {1.5f, 0},
                        {10, 9},
                        {10.9f, 9},
                        {11, std::nullopt},
                        {-1, std::nullopt},
                        {1e30f, std::nullopt},
                        {inf, std::nullopt},
                        {-inf, std::nullopt},
                        {std::nanf(""), std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(UpgradeStep(c.level), c.step) << c.level;
  EXPECT_EQ(GetHs(0), 0);
  // The levels are not worth equal shares: the first counts 0.4 where the tenth counts 10.
  EXPECT_FLOAT_EQ(GetHs(1), 0.4f);
  EXPECT_FLOAT_EQ(GetHs(10), 10);
  EXPECT_EQ(GetHs(11), 0);
}

TEST(UpgradeTables, EachTableIsItsMaximumTimesTheCurve) {
  namespace T = UpgradeTables;
  struct Case {
    const char* name;
    const UpgradeTable& table;
    float maximum;
  };
  // Several stats share one table: damage, stun chance and mini stun all use Damage, and four use
  // Whole. That holds only while their maximums are equal, so changing one of them alone fails
  // here until that stat gets a table of its own.
  const Case cases[] = {
      {"range", T::Range, KeySave::MaxRange},
      {"slow range", T::SlowRange, KeySave::MaxRange * 2 / 3},
      {"damage", T::Damage, KeySave::MaxDamage},
      {"stun chance", T::Damage, KeySave::MaxStunChance},
      {"mini stun", T::Damage, KeySave::MaxMiniStun},
      {"crit", T::Crit, KeySave::MaxCrit},
      {"shield break", T::Crit, KeySave::MaxBshield},
      {"shield pierce", T::Pshield, KeySave::MaxPshield},
      {"cooldown", T::Cooldown, KeySave::MaxCooldown},
      {"slow power", T::SlowPower, KeySave::MaxSlowPower},
      {"slow time", T::Whole, KeySave::MaxSlowTime},
      {"splash", T::Whole, KeySave::MaxAoe},
      {"stun time", T::Whole, KeySave::MaxStunTime},
      {"damage buff", T::Whole, KeySave::MaxBuffDamage},
  };
  // The tolerance is a share of the maximum, not of the entry, which leaves room for float
  // rounding but not for a mistyped digit.
  for (const Case& c : cases)
    for (std::size_t i = 0; i < 10; ++i)
      EXPECT_NEAR(c.table[i], c.maximum * kUpgradeCurve[i], 2e-6 * c.maximum) << c.name << " level " << i + 1;
}

// Unlike the tower tables, these hold finished values with the base already worked in, plus a
// separate value for an ability that has no upgrade.
TEST(UpgradeTables, EachAbilityTableFollowsItsMaximum) {
  namespace A = AbilityTables;
  struct Case {
    const char* name;
    const AbilityValueTable& table;
    float none;
    // Turns a point of the curve into the expected value. The lambdas below capture nothing, which
    // is what lets them convert to this plain function pointer.
    float (*at)(float fraction);
  };
  // Cooldowns shrink from 120 as the curve rises, while the other values grow from their base.
  // Both cooldown rows read the same table, so their two maximums must stay equal.
  const Case cases[] = {
      {"buff damage", A::BuffDamage, 1, [](float f) { return 1 + KeySave::MaxAbilityBuffDamage * f; }},
      {"cooldown", A::Cooldown, 120, [](float f) { return 120 - 120 * KeySave::MaxAbilityBuffCooldown * f; }},
      {"atom cooldown", A::Cooldown, 120,
       [](float f) { return 120 - 120 * KeySave::MaxAbilityAtomCoolown * f; }},
      {"buff time", A::BuffTime, 5, [](float f) { return 5 * (1 + KeySave::MaxAbilityBuffTime * f); }},
      {"atom damage max", A::AtomDamageMax, 500,
       [](float f) { return 500 * (1 + KeySave::MaxAbilityAtomDamage * f); }},
      {"atom damage min", A::AtomDamageMin, 520,
       [](float f) { return 520 * (1 + KeySave::MaxAbilityAtomDamage * f); }},
      {"atom stun chance", A::AtomStunChance, 0.1f,
       [](float f) { return 0.1f * (1 + KeySave::MaxAbilityAtomStunChance * f); }},
  };
  for (const Case& c : cases) {
    // Compared exactly, since nothing is calculated for a missing upgrade.
    EXPECT_EQ(c.table.none, c.none) << c.name;
    for (std::size_t i = 0; i < 10; ++i) {
      const float expected = c.at(kUpgradeCurve[i]);
      // Here the tolerance follows the expected value, because the tables range from a tenth to
      // hundreds.
      EXPECT_NEAR(c.table.levels[i], expected, 2e-6 * std::fabs(expected)) << c.name << " level " << i + 1;
    }
  }
}

}  // namespace
}  // namespace game
