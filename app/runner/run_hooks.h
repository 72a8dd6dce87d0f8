#pragma once
// What the runners need to know about the game without depending on it: whether the active scene
// is a level, whether it is over, its result line, the bot, and the counts --stats prints. main
// hands the game's (app/level/level_hooks.h) to each runner; a runner handed none runs every
// scene as a plain scene.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace garrison {

/// A named count for --stats ("creeps", "towers", "shots", "pooled objects").
struct StatCounter {
  std::string name;
  std::function<std::size_t()> count;
};

struct LevelHooks {
  /// The active scene is a level (it has a game controller).
  std::function<bool()> isLevel;
  /// The level is over (won or lost).
  std::function<bool()> isOver;
  /// "result: won|lost|unfinished level=NAME waves=CLEARED/TOTAL life=L time=SECONDS".
  std::function<std::string()> resultLine;
  /// Hands the level to the bot (--autoplay).
  std::function<void()> startAutoplay;
  /// Counters printed by --stats after the engine's own.
  std::vector<StatCounter> counters;
};

/// True when the hooks say the active scene is a level.
bool ActiveSceneIsLevel(const LevelHooks& hooks);

}  // namespace garrison
