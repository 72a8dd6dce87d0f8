#pragma once
// The one-line summary a headless level run ends with, and the facts it is made from.
//
//   result: won level=Level 01 waves=10/10 life=17 time=412.35

#include <optional>
#include <string>

namespace garrison {

/// How a level run ended.
enum class LevelOutcome { Won, Lost, Unfinished };

/// What the result line reports about a level.
struct LevelResult {
  LevelOutcome outcome = LevelOutcome::Unfinished;
  std::string level;  // the scene's name
  int wavesCleared = 0;
  int wavesTotal = 0;  // -1 for a level whose waves never end
  int life = 0;
  double seconds = 0;  // game time the level ran (to its end when it is over)
};

/// "result: won|lost|unfinished level=NAME waves=CLEARED/TOTAL life=L time=SECONDS"; TOTAL is "-"
/// for an endless level and SECONDS has two decimals.
std::string FormatResultLine(const LevelResult& result);

/// The facts back from a result line (the level name may hold spaces); nothing when the text is
/// not one.
std::optional<LevelResult> ParseResultLine(const std::string& line);

}  // namespace garrison
