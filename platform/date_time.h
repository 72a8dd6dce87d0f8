#pragma once
// A moment in time as the player's device saw it: the UTC instant plus the UTC offset of the local
// clock then. Gift timers compare instants, so a daylight-saving change or a trip across time zones
// never looks like the clock running backwards.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Calendar fields of a local time.
struct LocalFields {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, microsecond = 0;
};

/// An instant (microseconds since 1970-01-01T00:00:00Z) with the local UTC offset in minutes.
struct DateTime {
  std::int64_t utcMicros = 0;
  int offsetMinutes = 0;

  /// Builds the local time `fields` at UTC offset `offsetMinutes`.
  static DateTime FromLocal(const LocalFields& fields, int offsetMinutes);
  /// Reads "2026-12-24T10:00:00+01:00", "...Z", fractions of a second and a space for the "T";
  /// without an offset the text is a local time at `defaultOffsetMinutes`.
  static std::optional<DateTime> Parse(std::string_view text, int defaultOffsetMinutes);

  /// The local calendar fields.
  LocalFields Local() const;
  /// "2026-12-24T10:00:00+01:00" ("Z" for offset 0); microseconds appear only when non-zero.
  std::string ToString() const;
  /// The same instant seen at another UTC offset.
  DateTime AtOffset(int minutes) const { return DateTime{utcMicros, minutes}; }

  /// Same instant and same offset.
  bool operator==(const DateTime& other) const = default;
};

/// Fractional minutes from `from` to `to`, negative when `to` is earlier.
double MinutesBetween(const DateTime& from, const DateTime& to);

}  // namespace platform
