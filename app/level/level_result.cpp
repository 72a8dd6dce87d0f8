#include "app/level/level_result.h"

#include <cstdio>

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

}  // namespace garrison
