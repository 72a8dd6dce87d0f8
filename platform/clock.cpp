/*
 * Reads the system time as UTC microseconds and derives the device's offset from two calendar
 * readings of it.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace platform {

DateTime SystemClock::LocalNow() {
  const auto now = std::chrono::system_clock::now();
  const std::int64_t micros =
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
  std::tm local{}, utc{};
  {
    // Both C calls return pointers to static storage, so each result is copied out before the lock
    // is released.
    std::lock_guard<std::mutex> lock(mutex_);
    local = *std::localtime(&seconds);
    utc = *std::gmtime(&seconds);
  }
  // The offset is the difference between the two calendar readings of the same second.
  const LocalFields asLocal{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                            local.tm_hour,        local.tm_min,     local.tm_sec};
  const LocalFields asUtc{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                          utc.tm_hour,        utc.tm_min,     utc.tm_sec};
  // Both readings are taken as offset 0: 14:00 local against 12:00 UTC leaves 7200000000
  // microseconds, or 120 minutes.
  const std::int64_t difference =
      DateTime::FromLocal(asLocal, 0).utcMicros - DateTime::FromLocal(asUtc, 0).utcMicros;
  return DateTime{micros, static_cast<int>(difference / 60000000)};
}

}  // namespace platform
