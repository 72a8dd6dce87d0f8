#pragma once
// Stars: a won level earns one to three by the life the player has left, kept per level as the
// flags "star_1" to "star_3" (only ever set, so a level keeps its best result), summed over the
// level group. Each win also pays coins.

#include <string>
#include <string_view>

#include "platform/level_progress.h"

namespace game {

/// The level flags that hold a level's stars.
inline constexpr const char* kStarFlags[3] = {"star_1", "star_2", "star_3"};

/// True for a level of type "level" in the group (not a try-out, the endless level or a screen).
bool IsRegularLevel(const std::string& levelName,
                    const std::string& groupName = platform::LevelProgress::kDefaultGroup);

/// Stars earned over every regular level of the group (each star flag set counts one).
int CountAcquiredStars(const std::string& groupName);
/// Three for each regular level of the group.
int CountAvailableStars(const std::string& groupName);

/// "acquired / available", as the star counters show it.
std::string StarCountText(const std::string& groupName);

/// Stars for a win with `score` life left: 4 or less one, 5 to 9 two, 10 or more three.
int StarsForLife(int score);

/// The number in a level name's last three characters ("Level 07" is 7); 0 when there is none.
int LevelNumber(std::string_view levelName);

/// A win's coins: a draw from 150 to 179, plus the level's number × the stars won × 3.
int CheckReward(const std::string& levelName, int starNum);

/// What a win earned.
struct WonLevelAward {
  int stars = 0;
  int reward = 0;
};

/// Awards a win of the current level with `score` life left: sets its star flags, marks it
/// completed, and adds the reward to the coins.
WonLevelAward AddStar(int score);

}  // namespace game
