#include <gtest/gtest.h>

#include "app/runner/command_line.h"

namespace garrison {

TEST(CommandLine, ReadsEveryHeadlessOption) {
  ParseResult r = ParseCommandLine(
      {"--headless",    "--scene", "Level 02",     "--seed", "7",        "--frames", "120",
       "--max-seconds", "30",      "--frame-time", "0.02",   "--script", "s.json",   "--trace",
       "t.jsonl",       "--stats", "--data-dir",   "d",      "--assets", "a",        "--autoplay"});
  ASSERT_EQ(r.error, "");
  const Options& o = r.options;
  EXPECT_EQ(o.mode, Mode::Headless);
  EXPECT_EQ(o.scene, "Level 02");
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.frames, 120);
  EXPECT_DOUBLE_EQ(o.maxSeconds, 30);
  EXPECT_DOUBLE_EQ(o.frameTime, 0.02);
  EXPECT_TRUE(o.frameTimeAsked);  // a window run would take it as its virtual clock
  EXPECT_FALSE(ParseCommandLine({"--frames", "5"}).options.frameTimeAsked);
  EXPECT_EQ(o.script, "s.json");
  EXPECT_EQ(o.trace, "t.jsonl");
  EXPECT_TRUE(o.stats);
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.assetsDir, "a");
}

TEST(CommandLine, ModesAndTheirPaths) {
  struct Case {
    std::vector<std::string> args;
    Mode mode;
    std::vector<std::string> paths;
  };
  const Case cases[] = {
      {{}, Mode::Window, {}},
      {{"--scene", "Demo"}, Mode::Window, {}},
      {{"--scenario", "a.json", "b.json"}, Mode::Scenario, {"a.json", "b.json"}},
      {{"--assets", "x", "--scenario", "a.json"}, Mode::Scenario, {"a.json"}},
      {{"--validate"}, Mode::Validate, {}},
      {{"--validate", "assets/scenes/Demo.json", "--assets", "x"},
       Mode::Validate,
       {"assets/scenes/Demo.json"}},
      {{"--help"}, Mode::Help, {}},
      {{"--version"}, Mode::Version, {}},
      {{"--headless", "--until-over", "--size", "800x600", "--touch"}, Mode::Headless, {}},
  };
  for (const Case& c : cases) {
    ParseResult r = ParseCommandLine(c.args);
    EXPECT_EQ(r.error, "") << ::testing::PrintToString(c.args);
    EXPECT_EQ(r.options.mode, c.mode) << ::testing::PrintToString(c.args);
    EXPECT_EQ(r.options.paths, c.paths) << ::testing::PrintToString(c.args);
  }
}

TEST(CommandLine, BadArgumentsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--frobnicate"}, "unknown argument '--frobnicate'"},
      {{"--scene"}, "--scene needs a value"},
      {{"--seed", "-1"}, "--seed needs a non-negative integer"},
      {{"--frames", "ten"}, "--frames needs a non-negative integer"},
      {{"--frame-time", "0"}, "--frame-time needs a positive number"},
      {{"--seconds", "abc"}, "--seconds needs a non-negative number"},
      {{"--frames", "3", "--seconds", "1"}, "give only one of --frames, --seconds and --until-over"},
      {{"--scene", "A", "--scene-file", "b.json"}, "--scene and --scene-file cannot go together"},
      {{"--scenario"}, "--scenario needs at least one file"},
      {{"--scenario", "a.json", "--validate"}, "--scenario and --validate cannot go together"},
      {{"--headless", "--screenshot", "x.png"}, "--screenshot cannot go with --headless"},
      {{"--size", "800by600"}, "--size needs WxH"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << ::testing::PrintToString(c.args);
}

}  // namespace garrison
