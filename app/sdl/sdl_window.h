#pragma once
// The game's window: SDL2 with an OpenGL ES 3.0 context, an icon and the vsync setting.

#include <SDL.h>

#include <string>

#include "app/window/window_backend.h"

namespace app {

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// Opens the window and makes its GL context current; false with `error` set when it cannot.
  bool Open(const WindowSettings& settings, std::string& error);
  void Close();
  /// Shows the back buffer.
  void Present();
  /// Pixels of the drawing surface (more than the window size on a high-density screen).
  void DrawableSize(int& width, int& height) const;
  /// The window's size in the units SDL reports mouse positions in.
  void WindowSize(int& width, int& height) const;
  SDL_Window* Handle() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool ownsVideo_ = false;
};

}  // namespace app
