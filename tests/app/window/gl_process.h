#pragma once
// The window tests share one video system and GL library for the whole test process. Shutting
// them down unloads the GL driver, and the leak checker then cannot name the driver's own
// process-lifetime allocations; kept loaded, they match the suppressions in lsan_suppressions.cpp.

#include <SDL.h>

#include <cstdlib>

namespace app {

/// Starts video (offscreen when there is no display) and loads GL once; false when neither works.
inline bool KeepVideoLoaded() {
  static const bool ready = [] {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    return SDL_GL_LoadLibrary(nullptr) == 0;
  }();
  return ready;
}

}  // namespace app
