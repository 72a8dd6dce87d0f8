/*
 * Writes a level's result as one line of text and reads such a line back. Both directions rely on
 * the same words in the same order, so a change to one needs the matching change in the other.
 */
#include "app/level/level_result.h"

#include <cstdio>
#include <cstdlib>

namespace garrison {

namespace {
const char* OutcomeName(LevelOutcome outcome) {
  switch (outcome) {
    case LevelOutcome::Won:
      return "won";
    case LevelOutcome::Lost:
      return "lost";
    case LevelOutcome::Unfinished:
      break;
  }
  return "unfinished";
}
}  // namespace

std::string FormatResultLine(const LevelResult& r) {
  const std::string total = r.wavesTotal < 0 ? "-" : std::to_string(r.wavesTotal);
  char seconds[32];
  // A run never goes back in time; -0.00 would only confuse a reader.
  std::snprintf(seconds, sizeof seconds, "%.2f", r.seconds > 0 ? r.seconds : 0.0);
  return std::string("result: ") + OutcomeName(r.outcome) + " level=" + r.level +
         " waves=" + std::to_string(r.wavesCleared) + "/" + total + " life=" + std::to_string(r.life) +
         " time=" + seconds;
}

std::optional<LevelResult> ParseResultLine(const std::string& line) {
  LevelResult r;
  std::size_t at = 0;
  // Moves on only after a match, so a failed try for one outcome leaves the text in place for the
  // next.
  auto take = [&](const std::string& word) {
    if (line.compare(at, word.size(), word) != 0) return false;
    at += word.size();
    return true;
  };
  if (!take("result: ")) return std::nullopt;
  if (take("won ")) {
    r.outcome = LevelOutcome::Won;
  } else if (take("lost ")) {
    r.outcome = LevelOutcome::Lost;
  } else if (!take("unfinished ")) {
    return std::nullopt;
  }
  // The name ends where the first " waves=" begins, which keeps its spaces: "level=Level 01
  // waves=10/10" gives "Level 01".
  const std::size_t waves = line.find(" waves=", at);
  if (!take("level=") || waves == std::string::npos) return std::nullopt;
  r.level = line.substr(at, waves - at);
  at = waves;
  char total[16] = {};
  // All four values must be read. The limit of 15 characters leaves room for the closing zero in
  // total.
  if (std::sscanf(line.c_str() + at, " waves=%d/%15[0-9-] life=%d time=%lf", &r.wavesCleared, total, &r.life,
                  &r.seconds) != 4)
    return std::nullopt;
  r.wavesTotal = std::string(total) == "-" ? -1 : std::atoi(total);
  return r;
}

}  // namespace garrison
