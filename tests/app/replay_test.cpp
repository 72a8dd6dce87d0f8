/*
 * Records bot games into replay files, plays them back inside the test process and checks that the
 * playback matches, or names the frame where it parts. Garrison turns an argument list into
 * options and a headless run; Read and Write let a test look into or alter the log between
 * recording and playback. The tests pass files to each other by name in the temp folder, so a
 * recording has to be finished before its playback starts. The exit codes expected of a playback
 * are 0 for a match, 1 for a difference and 2 for a file that is refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/level/level_hooks.h"
#include "app/replay/replay_file.h"
#include "app/runner/command_line.h"
#include "app/runner/headless_runner.h"
#include "engine/assets/assets.h"
#include "platform/level_config.h"

namespace garrison {
namespace {

namespace fs = std::filesystem;

struct RunOutput {
  int code;
  std::string out, err;
};

RunOutput Garrison(std::vector<std::string> args) {
  // The counter gives each run without --replay its own folder, ..._0, then ..._1, so what one run
  // stores cannot change the next.
  static int runs = 0;
  // Fresh stores for every run, never the user's own (a replay makes its own).
  if (std::find(args.begin(), args.end(), "--replay") == args.end())
    args.insert(args.end(),
                {"--data-dir", ::testing::TempDir() + "garrison_replay_data_" + std::to_string(runs++)});
  ParseResult parsed = ParseCommandLine(args);
  EXPECT_EQ(parsed.error, "");
  std::ostringstream out, err;
  const int code = RunHeadless(parsed.options, out, err, GameLevelHooks());
  return {code, out.str(), err.str()};
}

std::string File(const std::string& name) { return ::testing::TempDir() + "garrison_replay_" + name; }

// The last line a run printed.
std::string LastLine(const std::string& text) {
  // Traced for "a\nb\n": the last character that is no newline is at 2, so trimmed is "a\nb", and
  // the text after its last newline is "b". When a search finds nothing, npos + 1 wraps to 0:
  // empty text stays empty, and a single line comes back whole.
  std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
  return trimmed.substr(trimmed.find_last_of('\n') + 1);
}

// A failed read is recorded as a test failure and yields an empty log, so the test can go on
// without dereferencing an empty result.
ReplayLog Read(const std::string& file) {
  std::string error;
  auto log = ReadReplay(file, error);
  EXPECT_TRUE(log) << error;
  return log ? *log : ReplayLog{};
}

void Write(const std::string& file, const ReplayLog& log) {
  std::string error;
  ASSERT_TRUE(WriteReplay(file, log, error)) << error;
}

// A bot game of Level 03 (timed waves, drag-and-drop building through the pointer): recorded,
// played back, and played back changed.
class LevelReplay : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so both tests share one 2400-frame recording.
  // Neither may change recorded_ or level03.json.
  static void SetUpTestSuite() {
    recorded_ = Garrison({"--headless", "--scene", "Level 03", "--autoplay", "--seed", "4", "--frames",
                          "2400", "--upgrades", "1,gun_damage1=3", "--record", File("level03.json")});
  }
  static inline RunOutput recorded_;
};

TEST_F(LevelReplay, PlaysBackIdenticallyToTheSameResultLine) {
  ASSERT_EQ(recorded_.code, 0) << recorded_.err;
  const ReplayLog log = Read(File("level03.json"));
  EXPECT_EQ(log.start.scene, "Level 03");
  EXPECT_EQ(log.start.seed, 4u);
  EXPECT_EQ(log.start.upgrades.at("gun_damage1"), 3);
  // The bare 1 in "1,gun_damage1=3" is expected to reach an upgrade that is not named, while
  // gun_damage1 gets its own 3.
  EXPECT_EQ(log.start.upgrades.at("laser_range1"), 1);
  EXPECT_EQ(log.frameTimes.size(), 2400u);
  EXPECT_EQ(log.botFrame, 0);
  EXPECT_EQ(log.contentHash, ContentHash());
  int waves = 0;
  for (const ReplayCheck& c : log.checks) waves += c.wave > 0;
  EXPECT_GE(waves, 1) << "a state hash at each wave start";
  EXPECT_EQ(log.result, LastLine(recorded_.out));

  RunOutput played = Garrison({"--headless", "--replay", File("level03.json")});
  EXPECT_EQ(played.code, 0) << played.err;
  EXPECT_EQ(LastLine(played.out), "replay: identical");
  // The added newline makes the recorded result match up to the end of a line, not just the start
  // of a longer one.
  EXPECT_NE(played.out.find(log.result + "\n"), std::string::npos) << played.out;
}

TEST_F(LevelReplay, NamesTheFirstFrameWhereAChangedPlaybackParts) {
  ASSERT_EQ(recorded_.code, 0) << recorded_.err;
  struct Case {
    const char* what;
    void (*change)(ReplayLog&);
    long long from, to;  // where the difference must be reported
  };
  // The bounds are inclusive. A frame time changed at 1500 must not show earlier and must be
  // caught by 1560; a new seed or a bot joining at 300 may show anywhere in the recording.
  const Case cases[] = {
      {"a longer frame", [](ReplayLog& l) { l.frameTimes[1500] *= 1.5; }, 1500, 1560},
      {"another seed", [](ReplayLog& l) { l.start.seed = 5; }, 0, 2400},
      {"the bot joining later", [](ReplayLog& l) { l.botFrame = 300; }, 0, 2400},
  };
  for (const Case& c : cases) {
    // Read afresh for each case, so the changes do not add up; the altered log goes to another
    // file and the recording stays intact.
    ReplayLog log = Read(File("level03.json"));
    c.change(log);
    Write(File("changed.json"), log);
    RunOutput played = Garrison({"--headless", "--replay", File("changed.json")});
    EXPECT_EQ(played.code, 1) << c.what;
    const std::string verdict = LastLine(played.out);
    long long frame = -1;
    ASSERT_EQ(std::sscanf(verdict.c_str(), "replay: differs at frame %lld", &frame), 1)
        << c.what << ": " << verdict;
    EXPECT_GE(frame, c.from) << c.what << ": " << verdict;
    EXPECT_LE(frame, c.to) << c.what << ": " << verdict;
  }
}

TEST(Replay, RefusesFilesItCannotPlayNamingTheField) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"{", ": is not valid JSON"},
      {R"([1, 2])", ": /: expected a replay object"},
      {R"({"replay": 2})", ": /replay: format 2 is not one this game reads"},
      {R"({"replay": 1, "version": "0", "content": "x", "frames": [], "checks": []})", ": /start: missing"},
      {R"({"replay": 1, "version": "0", "content": "x", "start": {"scene": "Level 01", "seed": 1, "screen": [0, 5]},
          "frames": []})",
       ": /start/screen: expected [width, height]"},
      {R"({"replay": 1, "version": "0", "content": "x", "start": {"scene": "Level 01", "seed": 1, "screen": [8, 5]},
          "frames": [[3, -1]]})",
       ": /frames/0: expected [frame count, seconds above 0]"},
      {R"({"replay": 1, "version": "0", "content": "x", "start": {"scene": "Level 01", "seed": 1, "screen": [8, 5]},
          "frames": [[3, 0.1]], "input": [{"frame": 1, "type": "Nod"}]})",
       ": /input/0/type: unknown input event 'Nod'"},
      {R"({"replay": 1, "version": "0", "content": "x", "start": {"scene": "Level 01", "seed": 1, "screen": [8, 5]},
          "frames": [[3, 0.1]], "checks": [{"frame": 1, "wave": 1, "hash": "xyz"}]})",
       ": /checks/0/hash: expected 16 hex digits"},
  };
  for (const Case& c : cases) {
    const std::string file = File("bad.json");
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the playback opens the file.
    std::ofstream(file) << c.text;
    RunOutput played = Garrison({"--headless", "--replay", file});
    EXPECT_EQ(played.code, 2) << c.text;
    EXPECT_NE(played.err.find(file + c.message), std::string::npos) << played.err;
  }
  RunOutput missing = Garrison({"--headless", "--replay", File("none.json")});
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find("none.json: cannot be read"), std::string::npos) << missing.err;
}

TEST(Replay, EveryKindOfInputEventSurvivesTheFile) {
  using T = engine::InputEvent::Type;
  ReplayLog log;
  log.start.scene = "Level 01";
  // The format stores [frame count, seconds] pairs; runs of two, three and one must come back as
  // six separate times.
  log.frameTimes = {0.01, 0.01, 0.02, 0.02, 0.02, 0.5};
  auto event = [](T type) {
    engine::InputEvent e;
    e.type = type;
    return e;
  };
  engine::InputEvent move = event(T::MouseMove), button = event(T::MouseButton), wheel = event(T::MouseWheel),
                     key = event(T::Key), down = event(T::TouchDown), up = event(T::TouchUp);
  move.position = {12.5f, 700};
  button.button = 2, button.down = true, button.position = {3, 4};
  wheel.wheel = -1.5f;
  key.key = engine::Key::LeftShift, key.down = true;
  down.touch = -7, down.position = {100, 200};
  up.touch = -7;
  int frame = 0;
  // frame++ / 2 gives the frames 0, 0, 1, 1, 2, 2, 3, 3, so pairs of events share a frame and
  // their order within it is tested too.
  for (const auto& e : {move, button, wheel, key, down, up, event(T::TouchMove), event(T::TouchCancel)})
    log.input.push_back({frame++ / 2, e});
  // The first hash uses the top bit of 64, so it fits neither a signed integer nor an exact
  // double; the second is 1, which needs leading zeros to fill 16 hex digits.
  log.checks = {{3, 1, 0xfedcba9876543210ull}, {6, 0, 1}};
  std::string error;
  // Goes through dump and parse, so the values must survive as text and not just as a Json tree.
  auto back = ReplayFromJson(engine::Json::parse(ReplayToJson(log).dump()), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->frameTimes, log.frameTimes);
  EXPECT_EQ(back->checks, log.checks);
  // The loop indexes both lists by the size of log.input, so unequal lengths must stop the test
  // here.
  ASSERT_EQ(back->input.size(), log.input.size());
  for (std::size_t i = 0; i < log.input.size(); ++i) {
    const engine::InputEvent &a = log.input[i].event, &b = back->input[i].event;
    EXPECT_EQ(back->input[i].frame, log.input[i].frame);
    EXPECT_EQ(a.type, b.type) << i;
    EXPECT_EQ(a.position.x, b.position.x) << i;
    EXPECT_EQ(a.position.y, b.position.y) << i;
    EXPECT_EQ(a.button, b.button) << i;
    EXPECT_EQ(a.down, b.down) << i;
    EXPECT_EQ(a.wheel, b.wheel) << i;
    EXPECT_EQ(a.key, b.key) << i;
    EXPECT_EQ(a.touch, b.touch) << i;
  }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;  // ten times slower: a few levels of each kind stand for all
#else
constexpr bool kSanitized = false;
#endif

// Every shipped level plays the same game twice from the same seed: the opening of each, with
// the bot, recorded and played back, state hash for state hash.
TEST(Determinism, EveryLevelPlaysTheSameWayTwice) {
  auto read = platform::LoadLevelConfig(engine::Assets::Root() + "/levels.json");
  ASSERT_TRUE(read);
  const platform::LevelConfig& config = read.Value();
  const std::vector<std::string> sample = {"Level 01", "Level 09", "Level 18", "Endless Mode", "Try Power"};
  int levels = 0;
  for (const platform::LevelEntry& entry : config.groups.at(0).levels) {
    if (!fs::exists(fs::path(engine::Assets::Root()) / "scenes" / (entry.scene + ".json"))) continue;
    if (kSanitized && std::find(sample.begin(), sample.end(), entry.scene) == sample.end()) continue;
    // Counted after both skips, so the minimum below catches a run in which too few levels were
    // really played.
    ++levels;
    const std::string file = File("determinism.json");
    RunOutput first = Garrison({"--headless", "--scene", entry.scene, "--autoplay", "--seed", "2", "--frames",
                                "600", "--record", file});
    ASSERT_EQ(first.code, 0) << entry.scene << ": " << first.err;
    RunOutput again = Garrison({"--headless", "--replay", file});
    EXPECT_EQ(LastLine(again.out), "replay: identical") << entry.scene;
  }
  // With the address sanitizer all five sample names must turn up with a scene file; otherwise at
  // least 35 levels must.
  EXPECT_GE(levels, kSanitized ? 5 : 35);
}

}  // namespace
}  // namespace garrison
