/*
 * Runs the game in an SDL window. RunWindowed starts the loop, calls Frame until it returns false
 * and hands back the result of Finish. Poll passes SDL's queued events through the input
 * translator, which needs both window and drawable sizes to turn mouse positions into pixels.
 */
#include "app/sdl/sdl_backend.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/window/window_loop.h"

namespace app {

bool SdlBackend::Open(const WindowSettings& settings, std::string& error) {
  input_.SetMouseAsFinger(settings.mouseAsFinger);
  return window_.Open(settings, error);
}

bool SdlBackend::Poll(engine::InputEvents& out) {
  int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
  window_.WindowSize(windowWidth, windowHeight);
  window_.DrawableSize(width, height);
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // The queue is still drained after a quit, so input waiting behind it reaches out.
    if (event.type == SDL_QUIT) open = false;
    input_.Translate(event, InputSpace{windowWidth, windowHeight, width, height}, out);
  }
  return open;
}

engine::SoundOutput* SdlBackend::OpenSound(std::string& error) {
  // Points at a member, so it is valid only while this backend lives.
  return speakers_.Open(error) ? &speakers_ : nullptr;
}

int RunWindowed(const WindowOptions& options) {
  // With no display, pictures still render through the offscreen driver.
  if (!options.screenshot.empty() && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
      !std::getenv("SDL_VIDEODRIVER")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  SdlBackend backend;
  WindowLoop loop(backend);
  // A nonzero code ends the run without calling Finish.
  if (int code = loop.Start(options)) return code;
  using Clock = std::chrono::steady_clock;
  for (;;) {
    const Clock::time_point frameStart = Clock::now();
    if (!loop.Frame()) break;
    // A frame cap sleeps off what is left of the frame's share of a second.
    if (int cap = loop.FrameCap(); cap > 0) {
      // At a cap of 50 a frame owns 20 ms: after 5 ms of work this sleeps 15, and after 25 ms it
      // returns at once.
      std::this_thread::sleep_until(
          frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap)));
    }
  }
  return loop.Finish();
}

}  // namespace app
