/*
 * Checks that a level's outcome, name, waves, life and time are written as one fixed line.
 */
#include <gtest/gtest.h>

#include "app/level/level_result.h"

namespace garrison {
namespace {

TEST(LevelResultLine, ReadsTheSameForEveryEndingOfALevel) {
  struct Case {
    LevelResult result;
    const char* line;
  };
  // Times stay in seconds and are rounded to two decimals: 412.349 gives 412.35, 3599.996 gives
  // 3600.00 and 0.004 gives 0.00. A total of -1 is written as '-'.
  const Case cases[] = {
      {{LevelOutcome::Won, "Level 01", 10, 10, 17, 412.349},
       "result: won level=Level 01 waves=10/10 life=17 time=412.35"},
      {{LevelOutcome::Lost, "Level 02", 3, 12, 0, 95.5},
       "result: lost level=Level 02 waves=3/12 life=0 time=95.50"},
      {{LevelOutcome::Unfinished, "Test Waves", 0, 2, 3, 10},
       "result: unfinished level=Test Waves waves=0/2 life=3 time=10.00"},
      // An endless level has no total; it only ends lost or at a limit.
      {{LevelOutcome::Unfinished, "Endless", 41, -1, 6, 3599.996},
       "result: unfinished level=Endless waves=41/- life=6 time=3600.00"},
      {{LevelOutcome::Lost, "Endless", 7, -1, 0, 0.004},
       "result: lost level=Endless waves=7/- life=0 time=0.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatResultLine(c.result), c.line);
}

}  // namespace
}  // namespace garrison
