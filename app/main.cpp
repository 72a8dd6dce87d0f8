// garrison: the game's window, and the headless, scenario and validation runners.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/balance/balance_runner.h"
#include "app/balance/upgrade_levels.h"
#include "app/level/level_hooks.h"
#include "app/runner/app_paths.h"
#include "app/runner/command_line.h"
#include "app/runner/headless_runner.h"
#include "app/runner/scratch_dir.h"
#include "app/scenario/scenario_runner.h"
#include "app/validate/validator.h"
#include "engine/assets/assets.h"

#if defined(GARRISON_WINDOW) && __has_include("app/window/window_app.h")
#include "app/window/window_app.h"
#include "app/window/window_replay.h"
// Set only when the build asks for the window and its header is present; without it, main still
// compiles and falls back to headless runs.
#define GARRISON_HAS_WINDOW_APP 1
#endif

namespace {

// A window needs a display; SDL_VIDEODRIVER names a driver outright (the offscreen one included).
// In the browser the page's canvas is the display.
bool HasDisplay() {
#ifdef __EMSCRIPTEN__
  return true;
#endif
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as not set.
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

// Parses the command line, points the assets at their folder and runs one mode. Most modes return
// from inside the switch; headless mode, and window mode when it cannot open a window, break out
// and share the RunHeadless call at the end. Requests that main itself turns down return 2.
int main(int argc, char** argv) {
  using namespace garrison;
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::cerr << "garrison: " << parsed.error << "; see --help\n";
    return 2;
  }
  Options options = parsed.options;
  // Done before a mode is chosen, so the root is in place for whichever runner starts.
  engine::Assets::SetRoot(options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir);
  // The runners learn about levels, the bot and the game's counters through these hooks.
  const LevelHooks level = GameLevelHooks();

  switch (options.mode) {
    case Mode::Help:
      std::cout << UsageText();
      return 0;
    case Mode::Version:
      std::cout << "garrison " GARRISON_VERSION "\n";
      return 0;
    case Mode::Scenario:
      return RunScenarioFiles(options.paths, std::cout);
    case Mode::Validate:
      return RunValidate(options.paths, std::cout);
    case Mode::Balance:
      return RunBalance(options, std::cout, std::cerr);
    case Mode::Window: {
      // Without a display there is no window to open: the bot plays the level where the player
      // can read how it went.
      if (options.screenshot.empty() && !HasDisplay()) {
        // Changes the local options, which RunHeadless receives after the break. A screenshot
        // request does not take this path, even with no display.
        options.autoplay = true;
        // The name for the message: a scene file comes before a scene name, and with neither it is
        // "Level 01".
        const std::string scene = !options.sceneFile.empty() ? options.sceneFile
                                  : options.scene.empty()    ? "Level 01"
                                                             : options.scene;
        std::cerr << "garrison: no display to open a window on; the bot plays '" << scene
                  << "' headless instead\n";
        break;
      }
#ifdef GARRISON_HAS_WINDOW_APP
      app::WindowOptions window;
      window.width = options.width;
      window.height = options.height;
      window.fullscreen = options.fullscreen;
      // An empty scene, like a missing frame count below, leaves the value WindowOptions starts
      // with.
      if (!options.scene.empty()) window.scene = options.scene;
      if (options.frames) window.frames = static_cast<int>(*options.frames);
      window.screenshot = options.screenshot;
      window.frameTime = options.frameTime;
      window.stats = options.stats;
      window.verbose = options.verbose;
      window.autoplay = options.autoplay;
      window.autoplayThroughInterface = options.autoplayThroughInterface;
      // Follows whether a frame time was given, not its value; the value itself is passed on
      // either way.
      window.virtualClock = options.frameTimeGiven;
      window.untilOver = options.untilOver;
      window.touch = options.touch;
      window.sceneFile = options.sceneFile;
      window.seed = options.seed;
      window.dataDir = options.dataDir;
      // As headless: a replay, or upgrades with no folder named, get fresh stores of their own.
      std::optional<ScratchDir> scratch;
      // A replay gets a scratch folder even when a data folder was named, while upgrades get one
      // only when none was. The holder is declared outside this test so that it lives until
      // RunWindowed has returned.
      if (!options.replay.empty() || (!options.upgrades.empty() && options.dataDir.empty()))
        window.dataDir = scratch.emplace("garrison-run-").Path();
      if (!options.upgrades.empty()) {
        std::string error;
        auto upgrades = ParseUpgradeLevels(options.upgrades, error);
        // A list that cannot be parsed ends the run here, before a window opens.
        if (!upgrades) {
          std::cerr << "garrison: --upgrades " << error << "\n";
          return 2;
        }
        window.upgrades.assign(upgrades->begin(), upgrades->end());
      }
      window.level = level;
      // Stays null when nothing is recorded or replayed. It is declared out here because it is
      // asked for its verdict after the run.
      std::unique_ptr<app::WindowReplayHooks> replay;
      if (!options.record.empty() || !options.replay.empty()) {
        std::string error;
        // Attached once window holds its other settings and before the run starts; a null result
        // means failure, with the reason in error.
        replay = app::WindowReplayHooks::Attach(options.record, options.replay, window, error);
        if (!replay) {
          std::cerr << "garrison: " << error << "\n";
          return 2;
        }
      }
      const int code = app::RunWindowed(window);
      // The window's own failure code comes first: 3 stays 3, while 0 becomes 1 if the attached
      // hooks report no success.
      return code == 0 && replay && !replay->Succeeded() ? 1 : code;
#else
      // A picture cannot come from a headless run, so this request stops with 2, while other
      // window requests carry on headless.
      if (!options.screenshot.empty()) {
        std::cerr << "garrison: --screenshot needs the window, which this build lacks\n";
        return 2;
      }
      std::cerr << "garrison: the window is not available yet; running headless\n";
      break;
#endif
    }
    case Mode::Headless:
      break;
  }
  // Reached by headless mode and by window mode's fallbacks, with any change made to the options
  // above.
  return RunHeadless(options, std::cout, std::cerr, level);
}
