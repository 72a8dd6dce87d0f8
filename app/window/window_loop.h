#pragma once
// The window's frame loop, one frame at a time, on any backend: input in, one step of the scene,
// the frame drawn and shown. A desktop backend calls Frame() in a loop and sleeps off the frame
// cap; the browser calls it from its animation frames.

#include <memory>

#include "app/window/window_app.h"
#include "app/window/window_backend.h"

namespace app {

class WindowLoop {
 public:
  explicit WindowLoop(WindowBackend& backend);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  /// Opens the window, the renderer, the speakers and the scene; 0 when the frames can start,
  /// else the process exit code.
  int Start(const WindowOptions& options);
  /// Runs one frame; false once the run is over (the window closed, the game quit, the last
  /// frame drawn, or its screenshot failed).
  bool Frame();
  /// The frames a second to hold the loop to, 0 for unbounded (vsync or the virtual clock).
  int FrameCap() const;
  /// Lets go of the scene and the devices, prints the stats when asked; the exit code.
  int Finish();

 private:
  struct State;
  WindowBackend& backend_;
  std::unique_ptr<State> state_;
};

}  // namespace app
