#pragma once
// How long one frame of a virtual clock may be, for --frame-time and a scenario's frameTime alike.

#include <string>

namespace garrison {

/// A frame longer than this is no frame: game time is capped at 0.25 s a frame anyway, and the
/// clocks that add it up (the platform clock counts microseconds) must never overflow.
inline constexpr double kLongestFrameTime = 1.0;

/// Empty when `seconds` is a usable frame time, else what a usable one is.
inline std::string FrameTimeProblem(double seconds) {
  if (seconds > 0 && seconds <= kLongestFrameTime) return {};
  return "expected seconds per frame above 0 and at most 1";
}

}  // namespace garrison
