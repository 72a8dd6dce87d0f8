#include "app/window/window_replay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/level/level_hooks.h"
#include "app/replay/replay_file.h"
#include "app/runner/command_line.h"
#include "app/runner/headless_runner.h"
#include "app/window/gl_process.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A window session of the bot on real, uneven frame times, with a finger tap the player made in
// it, played back headless: the same game to the same result line.
TEST(WindowReplay, AWindowSessionReplaysHeadlessToTheSameResult) {
  if (!KeepVideoLoaded()) GTEST_SKIP() << "no video system here: " << SDL_GetError();
  const std::string base =
      (fs::temp_directory_path() / ("garrison_window_replay_" + std::to_string(getpid()))).string();
  WindowOptions options;
  options.level = garrison::GameLevelHooks();
  options.scene = "Level 02";
  options.frames = 400;
  options.frameCap = 0;  // as fast as it goes: the frame times vary as they do for a player
  options.width = 640;
  options.height = 360;
  options.autoplay = true;
  options.seed = 9;
  options.dataDir = base + "_window_data";
  options.upgrades = {{"gun_range1", 2}};
  options.level = garrison::GameLevelHooks();
  std::string error;
  auto hooks = WindowReplayHooks::Attach(base + ".json", "", options, error);
  ASSERT_TRUE(hooks) << error;
  // The player taps the screen once, a third of the way in.
  int frame = 0;
  auto record = options.frameFeed;
  options.frameFeed = [&](double& seconds, engine::InputEvents& events) {
    if (frame++ == 130) {
      engine::InputEvent down, up;
      down.type = engine::InputEvent::Type::TouchDown;
      up.type = engine::InputEvent::Type::TouchUp;
      down.position = up.position = {320, 180};
      events.push_back(down);
      events.push_back(up);
    }
    record(seconds, events);
  };
  if (RunWindowed(options) != 0) GTEST_SKIP() << "no GL window could be opened here";
  ASSERT_TRUE(hooks->Succeeded());

  auto log = garrison::ReadReplay(base + ".json", error);
  ASSERT_TRUE(log) << error;
  EXPECT_EQ(log->frameTimes.size(), 400u);
  EXPECT_EQ(log->start.screenWidth, 640);
  EXPECT_EQ(log->start.upgrades.at("gun_range1"), 2);
  EXPECT_EQ(log->botFrame, 0);
  ASSERT_EQ(log->input.size(), 2u);
  EXPECT_EQ(log->input[0].frame, 130);
  EXPECT_EQ(log->result.rfind("result: unfinished level=Level 02 ", 0), 0u) << log->result;

  garrison::ParseResult parsed = garrison::ParseCommandLine({"--headless", "--replay", base + ".json"});
  ASSERT_EQ(parsed.error, "");
  std::ostringstream out, err;
  EXPECT_EQ(garrison::RunHeadless(parsed.options, out, err, garrison::GameLevelHooks()), 0) << err.str();
  EXPECT_EQ(out.str(), log->result + "\nreplay: identical\n");
  fs::remove(base + ".json");
}

}  // namespace
}  // namespace app
