// garrison: the game's window, and the headless, scenario and validation runners.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/level/level_hooks.h"
#include "app/runner/app_paths.h"
#include "app/runner/command_line.h"
#include "app/runner/headless_runner.h"
#include "app/scenario/scenario_runner.h"
#include "app/validate/validator.h"
#include "engine/assets/assets.h"

#if defined(GARRISON_WINDOW) && __has_include("app/window/window_app.h")
#include "app/window/window_app.h"
#define GARRISON_HAS_WINDOW_APP 1
#endif

int main(int argc, char** argv) {
  using namespace garrison;
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::cerr << "garrison: " << parsed.error << "\n\n" << UsageText();
    return 2;
  }
  Options options = parsed.options;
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
    case Mode::Window: {
#ifdef GARRISON_HAS_WINDOW_APP
      app::WindowOptions window;
      window.width = options.width;
      window.height = options.height;
      window.fullscreen = options.fullscreen;
      if (!options.scene.empty()) window.scene = options.scene;
      if (options.frames) window.frames = static_cast<int>(*options.frames);
      window.screenshot = options.screenshot;
      window.frameTime = options.frameTime;
      window.stats = options.stats;
      window.autoplay = options.autoplay;
      window.autoplayThroughInterface = options.autoplayThroughInterface;
      window.virtualClock = options.frameTimeGiven;
      window.untilOver = options.untilOver;
      window.touch = options.touch;
      window.sceneFile = options.sceneFile;
      window.seed = options.seed;
      window.dataDir = options.dataDir;
      window.level = level;
      return app::RunWindowed(window);
#else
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
  return RunHeadless(options, std::cout, std::cerr, level);
}
