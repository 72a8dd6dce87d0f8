#pragma once
// The windowed front end: opens the game's window and runs the frame loop with the SDL and GL
// backends. `garrison` calls RunWindowed when it is not headless.

#include <string>
#include <string_view>

namespace app {

/// What the window shows and how.
struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = false;  // the game runs with vsync off and a frame cap
  int frameCap = 60;   // frames a second; 0 leaves the rate unbounded
  std::string scene = "Level 01";
  int frames = 0;               // stop after this many frames; 0 runs until the window closes
  std::string screenshot;       // write the last frame here (PNG); the run uses the virtual clock
  double frameTime = 1.0 / 60;  // seconds per frame on the virtual clock
  bool stats = false;           // show draw calls and frame time, and print them at exit
  bool autoplay = false;        // hand the level to the bot from the start (also on the B key)
  bool touch = false;           // the mouse acts as finger 0
  std::string fontPath;         // empty: the DejaVu font from the Debian package
};

/// Runs the window until it closes or `frames` have passed; the process exit code.
int RunWindowed(const WindowOptions& options);

/// Reads "1280x720" into width and height; false when it is not two positive sizes.
bool ParseWindowSize(std::string_view text, int& width, int& height);

}  // namespace app
