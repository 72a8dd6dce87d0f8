#pragma once
// The clocks of a run. The world advances them one frame at a time; tests and the headless
// runner pass a fixed frame time, only the window loop reads the wall clock.
//
// The fixed step is not scaled: fast-forward runs more fixed steps per frame, not longer ones.
// At most 0.25 s of scaled time passes in one frame; the remainder of scaled time that does not
// make a whole fixed step carries to the next frame.

#include <cstdint>

namespace engine {

struct Clock {
  double timeScale = 1.0;
  double fixedStep = 0.02;
  double maxFrameDelta = 0.25;

  double gameTime = 0;   // scaled seconds since the world began
  double realTime = 0;   // unscaled seconds since the world began
  double fixedTime = 0;  // game time of the last fixed step
  double frameDelta = 0;
  double realDelta = 0;
  std::int64_t frame = 0;
  std::int64_t fixedSteps = 0;
  bool inFixedStep = false;
};

/// Static view of the current world's clock, as game code reads it.
class Time {
 public:
  /// Scaled seconds of this frame; inside a fixed step, the fixed step length.
  static double DeltaTime();
  static double UnscaledDeltaTime();
  /// Scaled seconds since start; inside a fixed step, the fixed clock.
  static double GameTime();
  static double RealTime();
  static double TimeScale();
  static void SetTimeScale(double scale);
  static double FixedStep();
  static void SetFixedStep(double seconds);
  static std::int64_t FrameCount();
};

}  // namespace engine
