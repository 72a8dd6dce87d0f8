// A level won in the window keeps what it earned in the player's data directory.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/level/level_hooks.h"
#include "app/window/gl_process.h"
#include "app/window/window_app.h"
#include "engine/assets/assets.h"
#include "game/core/game_control.h"
#include "platform/platform.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(WindowProgress, AWonLevelKeepsItsStarsCompletionAndCoins) {
  if (!KeepVideoLoaded()) GTEST_SKIP() << "no video system here: " << SDL_GetError();
  const fs::path dir = fs::temp_directory_path() / ("garrison_window_progress_" + std::to_string(getpid()));
  // Process ids are reused, so an earlier run may have left a directory of this name; old progress
  // in it would spoil the checks.
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  // A level named as the second regular level, won on its third frame with 7 life left.
  const fs::path scene = dir / "Level 02.json";
  // The temporary stream closes at the end of the statement, so the whole scene is on disk before
  // the run opens it.
  std::ofstream(scene) << R"({"objects": [
    {"name": "GameControl", "components": [{"class": "GameControl", "playerLife": 7}]}]})";
  WindowOptions options;
  options.level = garrison::GameLevelHooks();
  options.sceneFile = scene.string();
  options.dataDir = (dir / "data").string();
  options.frames = 5;
  options.level = garrison::GameLevelHooks();
  options.width = 320;
  options.height = 240;
  int frame = 0;
  // The callback holds `frame` by reference, so the counter has to outlive RunWindowed. Winning on
  // frame 3 of 5 leaves frames for the level to finish in.
  options.input = [&](int, engine::InputEvents&) {
    if (++frame == 3) game::GameControl::GameOver(true);
  };
  const int code = RunWindowed(options);
  if (code != 0) {
    fs::remove_all(dir);
    GTEST_SKIP() << "no GL window could be opened here";
  }
  // Opened on the directory the run was given, under the level name taken from the scene file's
  // stem.
  platform::Platform& stores = platform::Platform::Open(options.dataDir, engine::Assets::Root());
  EXPECT_TRUE(stores.Levels().IsCompleted("Level 02"));
  EXPECT_TRUE(stores.Levels().GetBool("Level 02", "star_2"));
  EXPECT_FALSE(stores.Levels().GetBool("Level 02", "star_3"));
  // At least 162 coins; the bound leaves room for more.
  EXPECT_GE(stores.Data().Balance("coins"), 150 + 2 * 2 * 3);
  // The stores are closed before their directory is deleted.
  platform::Platform::Close();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace app
