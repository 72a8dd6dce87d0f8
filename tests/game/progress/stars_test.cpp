// Stars and the win reward: the life bands, the best result kept per level, the coins paid, and
// the counts over the level group.

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/progress/progress_fixture.h"
#include "game/progress/stars.h"
#include "platform/purchases.h"

namespace game {
namespace {

// Makes a level current with OnSceneLoaded(), wins it through AddStar() with scripted random
// draws, and reads the flags and the coin balance back from the stores. The reward is a draw from
// 150 to 179 plus three coins per star for each step of the level number. AddStar() takes only the
// life left, so the level has to be loaded before it.
class StarsTest : public test::ProgressFixture {
 protected:
  bool Flag(const std::string& level, const char* flag) { return Stores().Levels().GetBool(level, flag); }
  int Coins() { return Stores().Data().Balance(platform::kCoins); }
};

TEST_F(StarsTest, StarsGoByTheLifeLeft) {
  // The pairs stand on both sides of each border, 4 and 5, then 9 and 10. A win with no life left
  // still earns one star.
  const std::pair<int, int> bands[] = {{0, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {20, 3}};
  for (const auto& [life, stars] : bands) EXPECT_EQ(StarsForLife(life), stars) << life;
}

TEST_F(StarsTest, AWinSetsTheStarsMarksTheLevelAndPaysByLevelAndStars) {
  Stores().Levels().OnSceneLoaded("Level 07");
  // Each AddStar() below takes one draw, in this order: 0.0 gives 150 and 1.0 gives 179.
  engine::Random::Script({0.0, 1.0});
  WonLevelAward first = AddStar(12);
  EXPECT_EQ(first.stars, 3);
  // Level 7 with three stars adds 63, so the first win pays 213; the replay pays 179 + 21 = 200.
  EXPECT_EQ(first.reward, 150 + 7 * 3 * 3);
  EXPECT_TRUE(Flag("Level 07", "star_3"));
  EXPECT_TRUE(Stores().Levels().IsCompleted("Level 07"));

  // A poorer replay keeps the three stars and pays for the one it won.
  WonLevelAward replay = AddStar(3);
  EXPECT_EQ(replay.stars, 1);
  EXPECT_EQ(replay.reward, 179 + 7 * 1 * 3);
  EXPECT_TRUE(Flag("Level 07", "star_2") && Flag("Level 07", "star_3"));
  EXPECT_EQ(Coins(), first.reward + replay.reward);
}

TEST_F(StarsTest, TwoStarsSetTheFirstTwoFlags) {
  Stores().Levels().OnSceneLoaded("Level 02");
  AddStar(5);
  EXPECT_TRUE(Flag("Level 02", "star_1"));
  EXPECT_TRUE(Flag("Level 02", "star_2"));
  EXPECT_FALSE(Flag("Level 02", "star_3"));
}

TEST_F(StarsTest, ALevelWithoutANumberPaysTheDrawAlone) {
  Stores().Levels().OnSceneLoaded("Endless Mode");
  engine::Random::Script({0.5});
  // The name has no level number to multiply by, so three stars add nothing and the middle draw of
  // 165 is the whole reward.
  EXPECT_EQ(AddStar(20).reward, 165);
}

TEST_F(StarsTest, TheCountsSumTheRegularLevelsOfTheGroupOnly) {
  platform::LevelProgress& levels = Stores().Levels();
  const int regular = static_cast<int>(levels.LevelNames().size());
  ASSERT_GE(regular, 20);
  levels.SetBool("Level 01", "star_1", true);
  levels.SetBool("Level 01", "star_2", true);
  levels.SetBool("Level 03", "star_3", true);
  levels.SetBool("Endless Mode", "star_1", true);  // not a regular level
  levels.SetBool("Level 04", "completed", true);
  // Flags are counted one by one: two on Level 01 and the lone star_3 on Level 03, which counts as
  // one star, not three. The completed flag adds none.
  EXPECT_EQ(CountAcquiredStars(platform::LevelProgress::kDefaultGroup), 3);
  EXPECT_EQ(CountAvailableStars(platform::LevelProgress::kDefaultGroup), 3 * regular);
  EXPECT_EQ(StarCountText(platform::LevelProgress::kDefaultGroup), "3 / " + std::to_string(3 * regular));
  EXPECT_EQ(CountAcquiredStars("No Such Group"), 0);
}

}  // namespace
}  // namespace game
