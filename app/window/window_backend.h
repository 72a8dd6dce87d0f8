#pragma once
// What the window loop needs of a platform: a drawing surface with an OpenGL ES 3 context, each
// frame's input, presenting the frame, and the platform's speakers and links. The SDL backend
// (app/sdl/) and the browser's (app/web/) each give one; the loop, the renderer and the screens
// are shared.

#include <string>

#include "engine/input/input_events.h"

namespace engine {
class SoundOutput;
}

namespace app {

/// How the window opens.
struct WindowSettings {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = false;
  bool hidden = false;  // rendering to pictures only
  bool mouseAsFinger = false;
  std::string title = "Garrison";
};

class WindowBackend {
 public:
  virtual ~WindowBackend() = default;
  /// Opens the surface and makes its GL context current; false with `error` set when it cannot.
  virtual bool Open(const WindowSettings& settings, std::string& error) = 0;
  /// Appends what happened since the last frame; false once the person closed the window.
  virtual bool Poll(engine::InputEvents& out) = 0;
  /// Pixels of the drawing surface.
  virtual void DrawableSize(int& width, int& height) const = 0;
  /// Shows the frame just drawn.
  virtual void Present() = 0;
  virtual void SetVSync(bool on) = 0;
  /// The speakers, or nullptr with `error` set; the backend keeps them.
  virtual engine::SoundOutput* OpenSound(std::string& error) = 0;
  virtual void OpenUrl(const std::string& url) = 0;
};

}  // namespace app
