/*
 * Checks how an argument list, given without the program name, becomes either filled options or a
 * one-line error; nothing is run. An empty error means success, so the tests compare it before
 * trusting the options. The tests go from single values, through modes and their file paths, to
 * refused input and the help text. Error messages are compared whole, so rewording one in the
 * parser means changing its case here too.
 */
#include <gtest/gtest.h>

#include "app/runner/command_line.h"

namespace garrison {

TEST(CommandLine, ReadsEveryHeadlessOption) {
  // Options with a value and bare switches such as --stats are mixed on purpose: a switch that
  // swallowed the next word would take --data-dir as its value and upset the fields after it.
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
  EXPECT_TRUE(o.frameTimeGiven);  // a window run would take it as its virtual clock
  // The flag tells a chosen frame time from the default, which the number alone could not do if
  // both were equal.
  EXPECT_FALSE(ParseCommandLine({"--frames", "5"}).options.frameTimeGiven);
  EXPECT_EQ(o.script, "s.json");
  EXPECT_EQ(o.trace, "t.jsonl");
  EXPECT_TRUE(o.stats);
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.assetsDir, "a");

  // The balance options need a parse of their own because --balance refuses --scene. The error is
  // not looked at here; the same arguments appear in the mode cases below, where it is.
  const Options balance = ParseCommandLine({"--balance", "--levels", "1..10", "--seeds", "3", "--jobs", "6",
                                            "--out", "o", "--upgrades", "2"})
                              .options;
  EXPECT_EQ(balance.balanceLevels, "1..10");
  EXPECT_EQ(balance.balanceSeeds, 3);
  EXPECT_EQ(balance.balanceJobs, 6);
  EXPECT_EQ(balance.balanceOut, "o");
  EXPECT_EQ(balance.upgrades, "2");
}

TEST(CommandLine, ModesAndTheirPaths) {
  struct Case {
    std::vector<std::string> args;
    Mode mode;
    std::vector<std::string> paths;
  };
  // With no mode option the result is a window run. --scenario collects files up to the next
  // option and needs at least one, while --validate also works with none. Options before or after,
  // such as --assets x, must not leak into the paths.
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
      {{"--headless", "--verbose"}, Mode::Headless, {}},
      // A script's defaults come first and the player's own choice after.
      {{"--headless", "--scene", "Level 01", "--stats", "--scene", "Level 03", "--stats"},
       Mode::Headless,
       {}},
      {{"--headless", "--replay", "r.json"}, Mode::Headless, {}},
      {{"--balance"}, Mode::Balance, {}},
      {{"--balance", "--levels", "1..10", "--seeds", "3", "--jobs", "6", "--out", "o", "--upgrades", "2"},
       Mode::Balance,
       {}},
  };
  for (const Case& c : cases) {
    ParseResult r = ParseCommandLine(c.args);
    EXPECT_EQ(r.error, "") << ::testing::PrintToString(c.args);
    // The length picks out the case with the repeated --scene, the only one with seven arguments,
    // where the last value must win. Another case of seven arguments would be held to Level 03 as
    // well.
    if (c.args.size() == 7) EXPECT_EQ(r.options.scene, "Level 03");
    EXPECT_EQ(r.options.mode, c.mode) << ::testing::PrintToString(c.args);
    EXPECT_EQ(r.options.paths, c.paths) << ::testing::PrintToString(c.args);
  }
}

TEST(CommandLine, BadArgumentsSayWhatIsWrongInOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Shared by all the frame time cases: 0 itself is refused, 1 is still allowed.
  const std::string frameTime = "--frame-time: expected seconds per frame above 0 and at most 1";
  // The names in a conflict message do not follow the order typed: "--replay b.json --seed 3"
  // reports --seed first. Limits differ between similar options, since --seed and --frames accept
  // 0 but --seeds starts at 1. The word after --seed is taken as its value even when it begins
  // with a dash, so -1 gets the message about numbers and not the one about unknown arguments.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown argument '--frobnicate'"},
      {{"--scene"}, "--scene: 1 required NAME missing"},
      {{"--seed", "-1"}, "--seed: expected a whole number of 0 or more"},
      {{"--frames", "ten"}, "--frames: expected a whole number of 0 or more"},
      // Every frame time that is no frame reads the same, whatever is wrong with it.
      {{"--frame-time", "0"}, frameTime},
      {{"--frame-time", "-1"}, frameTime},
      {{"--frame-time", "inf"}, frameTime},
      {{"--frame-time", "nan"}, frameTime},
      {{"--frame-time", "1e30"}, frameTime},
      {{"--frame-time", "soon"}, frameTime},
      {{"--seconds", "abc"}, "--seconds: expected a number of seconds, 0 or more"},
      {{"--max-seconds", "inf"}, "--max-seconds: expected a number of seconds, 0 or more"},
      {{"--frames", "3", "--seconds", "1"}, "--frames cannot go with --seconds"},
      {{"--scene", "A", "--scene-file", "b.json"}, "--scene cannot go with --scene-file"},
      {{"--scenario"}, "--scenario: 1 required FILE missing"},
      {{"--scenario", "a.json", "--validate"}, "--scenario cannot go with --validate"},
      {{"--headless", "--screenshot", "x.png"}, "--headless cannot go with --screenshot"},
      {{"--size", "800by600"}, "--size: expected WxH, such as 1280x720"},
      {{"--record", "a.json", "--replay", "b.json"}, "--record cannot go with --replay"},
      {{"--replay", "b.json", "--seed", "3"}, "--seed cannot go with --replay"},
      {{"--replay", "b.json", "--autoplay"}, "--autoplay cannot go with --replay"},
      {{"--replay", "b.json", "--data-dir", "d"}, "--replay cannot go with --data-dir"},
      {{"--record", "a.json", "--script", "s.json"}, "--record cannot go with --script"},
      {{"--levels", "1..3"}, "--levels requires --balance"},
      {{"--balance", "--seeds", "0"}, "--seeds: expected a whole number of 1 or more"},
      {{"--balance", "--scene", "Level 01"}, "--scene cannot go with --balance"},
  };
  for (const Case& c : cases) {
    const std::string error = ParseCommandLine(c.args).error;
    EXPECT_EQ(error, c.error) << ::testing::PrintToString(c.args);
    // The comparison above already implies this for the present cases; it stops a new case from
    // expecting a message of several lines.
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(CommandLine, TheHelpExplainsEveryOption) {
  const std::string help = UsageText();
  // This list is kept by hand, so an option added to the parser is only checked here once its name
  // is added too.
  for (const char* option :
       {"--scene",      "--scene-file", "--headless",   "--autoplay",    "--seed",       "--script",
        "--frames",     "--seconds",    "--until-over", "--max-seconds", "--frame-time", "--stats",
        "--trace",      "--verbose",    "--data-dir",   "--assets",      "--screenshot", "--size",
        "--fullscreen", "--touch",      "--scenario",   "--validate",    "--version",    "--help",
        "--upgrades",   "--record",     "--replay",     "--balance",     "--levels",     "--seeds",
        "--jobs",       "--out"}) {
    // Each option's line carries words of its own after the name.
    const auto at = help.find(std::string(option) + " ");
    // The space added to the search keeps --scene from matching --scene-file and --seed from
    // matching --seeds. The test has to stop here on a miss, because substr throws when it starts
    // at npos.
    ASSERT_NE(at, std::string::npos) << option;
    const std::string line = help.substr(at, help.find('\n', at) - at);
    // More than twelve characters must follow the name, counting spaces and any value placeholder:
    // the line for --out, five characters long, needs at least 18.
    EXPECT_GT(line.size(), std::string(option).size() + 12) << line;
  }
}

}  // namespace garrison
