#pragma once
// The windowed front end: opens the game's window and runs the frame loop with the SDL and GL
// backends. `garrison` calls RunWindowed when it is not headless.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/runner/run_hooks.h"
#include "engine/input/input_events.h"

namespace app {

/// What the window shows and how.
struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = false;  // the game runs with vsync off and a frame cap
  int frameCap = 60;   // frames a second; 0 leaves the rate unbounded
  std::string scene = "Level 01";
  std::string sceneFile;        // a scene file to load instead of a scene by name
  int frames = 0;               // stop after this many frames; 0 runs until the window closes
  std::string screenshot;       // write the last frame here (PNG); the run uses the virtual clock
  double frameTime = 1.0 / 60;  // seconds per frame on the virtual clock
  bool stats = false;           // show draw calls and frame time, and print them at exit
  bool verbose = false;         // info-level log lines on the terminal too (warnings always)
  bool autoplay = false;        // hand the level to the bot from the start (also on the B key)
  bool touch = false;           // the mouse acts as finger 0
  bool levelOverlay = true;     // life, resources and the wave over a level, and won or lost
  std::string fontPath;         // empty: the DejaVu font from the Debian package
  std::uint64_t seed = 0;       // the game's random source
  std::string dataDir;          // where the stores keep their files; empty: the default
  garrison::LevelHooks level;   // the game's levels, bot and --stats counters; none: plain scenes
  /// Receives each frame's input events before the frame runs (the engine's input snapshot).
  std::function<void(const engine::InputEvents&)> input;
  /// Called once the last frame is drawn (and its screenshot written), while its scene is still
  /// loaded: tests read where the objects were when the picture was taken.
  std::function<void()> lastFrame;
  /// Watches or replaces each frame's time step and input events before the frame runs
  /// (recording and replays); the B key starts the bot only when botKey is set.
  std::function<void(double& seconds, engine::InputEvents& events)> frameFeed;
  bool botKey = true;
  /// Called when the loop ends, however it ends, while the scene is still loaded.
  std::function<void()> closing;
  /// Upgrade levels written to the player data before the scene loads (key, level).
  std::vector<std::pair<std::string, int>> upgrades;
};

/// Runs the window until it closes, the game quits or `frames` have passed; the process exit
/// code (0 done, 2 when the window or the scene cannot be had). Scenes "Showcase" and "Showcase Crowd"
/// are drawn by code; any other name loads from the assets. B hands a level to the bot.
int RunWindowed(const WindowOptions& options);

/// Reads "1280x720" into width and height; false when it is not two positive sizes.
bool ParseWindowSize(std::string_view text, int& width, int& height);

}  // namespace app
