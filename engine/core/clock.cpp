/*
 * Gives game code a static view of the current world's clock, looked up afresh on each call so
 * that it follows a change of world. The inFixedStep flag decides which set of times is read, so
 * the same game code works in a frame hook and in a fixed step.
 */
#include "engine/core/clock.h"

#include "engine/core/world.h"

namespace engine {

namespace {
Clock& C() { return World::Current().GetClock(); }
}  // namespace

double Time::DeltaTime() { return C().inFixedStep ? C().fixedStep : C().frameDelta; }
double Time::UnscaledDeltaTime() { return C().inFixedStep ? C().fixedStep : C().realDelta; }
double Time::GameTime() { return C().inFixedStep ? C().fixedTime : C().gameTime; }
double Time::RealTime() { return C().realTime; }
double Time::TimeScale() { return C().timeScale; }
// A negative scale becomes 0, which stops scaled time instead of running it backwards.
void Time::SetTimeScale(double scale) { C().timeScale = scale < 0 ? 0 : scale; }
double Time::FixedStep() { return C().fixedStep; }
void Time::SetFixedStep(double seconds) {
  // Zero or a negative length is ignored and the old step stays.
  if (seconds > 0) C().fixedStep = seconds;
}
std::int64_t Time::FrameCount() { return C().frame; }

}  // namespace engine
