#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "app/level/level_hooks.h"
#include "app/runner/command_line.h"
#include "app/runner/headless_runner.h"
#include "engine/assets/assets.h"
#include "platform/platform.h"

namespace garrison {
namespace {

// The shipped levels, played by the bot headless: each run must come to an end (the bot calls
// every wave it is offered) and end with the result line. The data directory, reopened after the
// run, holds what the level earned: a win its completed mark, its stars by the life left, and
// coins.
TEST(AutoplayLevels, TheBotPlaysEachShippedLevelToItsEnd) {
  int played = 0;
  for (const char* level : {"Level 01", "Level 02", "Level 03"}) {
    if (!std::filesystem::exists(std::filesystem::path(engine::Assets::Root()) / "scenes" /
                                 (std::string(level) + ".json")))
      continue;
    ++played;
    const std::string dataDir = ::testing::TempDir() + "garrison_autoplay_levels_data";
    std::filesystem::remove_all(dataDir);
    ParseResult parsed = ParseCommandLine({"--headless", "--scene", level, "--autoplay", "--seed", "1",
                                           "--max-seconds", "1800", "--data-dir", dataDir});
    ASSERT_EQ(parsed.error, "");
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadless(parsed.options, out, err, GameLevelHooks()), 0) << err.str();
    const std::regex over(std::string("result: (won|lost) level=") + level +
                          R"( waves=\d+/\d+ life=(\d+) time=)");
    std::smatch result;
    const std::string text = out.str();
    ASSERT_TRUE(std::regex_search(text, result, over)) << text;

    platform::Platform& stores = platform::Platform::Open(dataDir, engine::Assets::Root());
    const bool won = result[1] == "won";
    const int life = std::stoi(result[2]);
    const int stars = life <= 4 ? 1 : life <= 9 ? 2 : 3;
    EXPECT_EQ(stores.Levels().IsCompleted(level), won) << level;
    for (int star = 1; star <= 3; ++star)
      EXPECT_EQ(stores.Levels().GetBool(level, "star_" + std::to_string(star)), won && star <= stars)
          << level << " star " << star << " with " << life << " life left";
    EXPECT_EQ(stores.Data().Balance("coins") > 0, won) << level;
    platform::Platform::Close();
    std::filesystem::remove_all(dataDir);
  }
  if (played == 0) GTEST_SKIP() << "no level is authored yet";
}

}  // namespace
}  // namespace garrison
