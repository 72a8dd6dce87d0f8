#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "app/level/level_hooks.h"
#include "app/runner/command_line.h"
#include "app/runner/headless_runner.h"
#include "engine/assets/assets.h"

namespace garrison {
namespace {

// The shipped levels, played by the bot headless: each run must come to an end (the bot calls
// every wave it is offered) and end with the result line.
TEST(AutoplayLevels, TheBotPlaysEachShippedLevelToItsEnd) {
  int played = 0;
  for (const char* level : {"Level 01", "Level 02", "Level 03"}) {
    if (!std::filesystem::exists(std::filesystem::path(engine::Assets::Root()) / "scenes" /
                                 (std::string(level) + ".json")))
      continue;
    ++played;
    ParseResult parsed =
        ParseCommandLine({"--headless", "--scene", level, "--autoplay", "--seed", "1", "--max-seconds",
                          "1800", "--data-dir", ::testing::TempDir() + "garrison_autoplay_levels_data"});
    ASSERT_EQ(parsed.error, "");
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadless(parsed.options, out, err, GameLevelHooks()), 0) << err.str();
    const std::regex over(std::string("result: (won|lost) level=") + level +
                          R"( waves=\d+/\d+ life=\d+ time=)");
    EXPECT_TRUE(std::regex_search(out.str(), over)) << out.str();
  }
  if (played == 0) GTEST_SKIP() << "no level is authored yet";
}

}  // namespace
}  // namespace garrison
