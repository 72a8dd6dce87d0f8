/*
 * Plays levels headless with the game's own level hooks and checks the result line and counters in
 * the output. Headless stands in for the command line: it adds the fixed flags, parses, runs and
 * returns the exit code and both streams. The level's name in the result line is its file name
 * without the extension, so the names given to Temp matter to the expectations.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/autoplay_level.h"
#include "app/level/level_hooks.h"
#include "app/runner/command_line.h"
#include "app/runner/headless_runner.h"

namespace garrison {
namespace {

struct RunOutput {
  int code;
  std::string out, err;
};

RunOutput Headless(std::vector<std::string> args) {
  args.insert(args.end(), {"--headless", "--data-dir", ::testing::TempDir() + "garrison_level_hooks_data"});
  ParseResult parsed = ParseCommandLine(args);
  EXPECT_EQ(parsed.error, "");
  std::ostringstream out, err;
  const int code = RunHeadless(parsed.options, out, err, GameLevelHooks());
  return {code, out.str(), err.str()};
}

std::string Temp(const std::string& name, const std::string& text) {
  const std::string file = ::testing::TempDir() + "garrison_level_hooks_" + name;
  std::ofstream(file) << text;
  return file;
}

// Group 1 is the outcome, group 2 the total of waves, or '-' for a level without one. The name may
// hold spaces, and the time must have two decimals.
const std::regex kResultLine(
    R"(result: (won|lost|unfinished) level=[^\n]+ waves=\d+/(\d+|-) life=\d+ time=\d+\.\d\d\n)");

TEST(LevelHooks, AHeadlessAutoplayRunPlaysTheLevelToItsEndAndPrintsTheLine) {
  const std::string level = Temp("level.json", testing::AutoplayLevel());
  // The level's build menu gets its two types once the first frame has run.
  const std::string script = Temp("menu.json", R"({"steps": [
      {"call": "BuildManager.AddNewTower", "args": [{"ref": "Gun"}]},
      {"call": "BuildManager.AddNewTower", "args": [{"ref": "Wall"}]}]})");
  RunOutput run = Headless(
      {"--scene-file", level, "--autoplay", "--stats", "--seed", "5", "--script", script, "--verbose"});
  EXPECT_EQ(run.code, 0) << run.err;
  std::smatch m;
  // Stops here on no match, as the captured outcome is read next.
  ASSERT_TRUE(std::regex_search(run.out, m, kResultLine)) << run.out;
  EXPECT_EQ(m.str(1), "won") << run.out;
  EXPECT_NE(run.out.find(" level=garrison_level_hooks_level waves=3/3 "), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find(" time=0.00"), std::string::npos) << "the level's game time: " << run.out;
  // The line break in front pins each counter's name to the start of a line.
  for (const char* counter : {"\ncreeps: 0\n", "\ncreeps spawned: 12\n", "\ntowers: ", "\ntowers built: ",
                              "\nshots: ", "\npooled objects active: ", "\npooled objects parked: "})
    EXPECT_NE(run.out.find(counter), std::string::npos) << counter << " in " << run.out;
  // The bot's tally is a diagnostic line: on the terminal with --verbose, and no warning beside it.
  EXPECT_NE(run.err.find("autoplay: built "), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("[W] "), std::string::npos) << run.err;
}

TEST(LevelHooks, ALevelStoppedAtAFrameLimitIsUnfinished) {
  const std::string level = Temp("short.json", testing::AutoplayLevel());
  // 120 frames at 1/60 s are the 2.00 s in the line; stopping at a limit still exits 0.
  RunOutput run = Headless({"--scene-file", level, "--frames", "120"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("result: unfinished level=garrison_level_hooks_short waves=0/3 life=5 time=2.00\n"),
            std::string::npos)
      << run.out;
  // Without --autoplay nobody calls a wave: a plain run of the level waits for the player.
  RunOutput scene = Headless({"--scene", "Demo", "--frames", "5"});
  EXPECT_EQ(scene.out.find("result:"), std::string::npos) << "a scene that is no level has no result line";
}

}  // namespace
}  // namespace garrison
