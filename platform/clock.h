#pragma once
// The platform clock: what time the device says it is. Gift timers read it; tests and scenarios
// replace it with a manual clock they move by hand or with the frame time.

#include <cmath>
#include <mutex>

#include "platform/date_time.h"

namespace platform {

/// Where "now" comes from.
class Clock {
 public:
  virtual ~Clock() = default;
  /// Now, with the device's current UTC offset.
  virtual DateTime LocalNow() = 0;
  /// Now, at offset 0.
  DateTime UtcNow() { return LocalNow().AtOffset(0); }
  /// The device's current UTC offset in minutes (used to read saved times that carry none).
  int LocalOffsetMinutes() { return LocalNow().offsetMinutes; }
};

/// The device's own clock and time zone.
class SystemClock final : public Clock {
 public:
  DateTime LocalNow() override;

 private:
  std::mutex mutex_;  // the C library's time conversions share one buffer
};

/// A clock that moves only when told to.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(DateTime start) : now_(start) {}
  DateTime LocalNow() override { return now_; }
  /// Jumps to `now` (its offset becomes the local offset).
  void Set(DateTime now) { now_ = now; }
  /// Moves forward (or back, for negative values) by whole or fractional seconds. A step of more
  /// than a thousand years (or no number at all) is no step a game can mean: it stops there.
  void AdvanceSeconds(double seconds) {
    constexpr double kFarthest = 1000.0 * 366 * 86400;
    if (!(std::fabs(seconds) <= kFarthest))
      seconds = std::isnan(seconds) ? 0 : std::copysign(kFarthest, seconds);
    long long moved = 0;
    if (__builtin_add_overflow(now_.utcMicros, std::llround(seconds * 1e6), &moved)) return;
    now_.utcMicros = moved;
  }

 private:
  DateTime now_;
};

}  // namespace platform
