/*
 * Computes stars and coins for a win and totals stars over a level group. AddStar is the writing
 * path: it turns remaining life into stars, saves the flags, marks the level completed and pays.
 * The counting functions read those flags back from the level store at each call, so a counter
 * text made before a win has to be built again.
 */
#include "game/progress/stars.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/math/text_format.h"
#include "platform/platform.h"

namespace game {

bool IsRegularLevel(const std::string& levelName, const std::string& groupName) {
  const std::vector<std::string> levels = platform::Platform::Get().Levels().LevelNames(groupName);
  return std::find(levels.begin(), levels.end(), levelName) != levels.end();
}

int CountAcquiredStars(const std::string& groupName) {
  platform::LevelProgress& levels = platform::Platform::Get().Levels();
  int stars = 0;
  for (const std::string& level : levels.LevelNames(groupName))
    for (const char* flag : kStarFlags) stars += levels.GetBool(level, flag) ? 1 : 0;
  return stars;
}

int CountAvailableStars(const std::string& groupName) {
  return 3 * static_cast<int>(platform::Platform::Get().Levels().LevelNames(groupName).size());
}

std::string StarCountText(const std::string& groupName) {
  return std::to_string(CountAcquiredStars(groupName)) + " / " +
         std::to_string(CountAvailableStars(groupName));
}

int StarsForLife(int score) { return score <= 4 ? 1 : score <= 9 ? 2 : 3; }

int LevelNumber(std::string_view levelName) { return engine::LastThreeDigitsNumber(levelName).value_or(0); }

int CheckReward(const std::string& levelName, int starNum) {
  // For "Level 07" and 3 stars the fixed part is 7 × 3 × 3 = 63, so the reward is 213 to 242. A
  // name without a number leaves just the draw.
  return engine::Random::Range(150, 180) + LevelNumber(levelName) * starNum * 3;
}

WonLevelAward AddStar(int score) {
  platform::Platform& stores = platform::Platform::Get();
  const std::string level = stores.Levels().CurrentLevelName();
  WonLevelAward award;
  award.stars = StarsForLife(score);
  // Flags above this win's stars are not cleared. The reward still uses this win's count:
  // replaying level 7 for one star adds 21 to the draw, even if three flags are set.
  for (int i = 0; i < award.stars; ++i) stores.Levels().SetBool(level, kStarFlags[i], true);
  stores.Levels().MarkCompleted(level);
  award.reward = CheckReward(level, award.stars);
  stores.Data().AddCurrency(platform::kCoins, award.reward);
  return award;
}

}  // namespace game
