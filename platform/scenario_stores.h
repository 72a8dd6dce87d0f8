#pragma once
// What scenarios need of the stores: filling them before the first frame, reading them for
// expectations, and moving the platform clock. All of it goes through the open Platform.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace platform {

/// Applies a scenario's store set-up keys: "saves", "coins", "playerData", "levelFlags", "prefs"
/// and "clock" (a manual clock is installed at "clock", default 2026-01-01T12:00:00Z). Returns a
/// message naming the key for anything malformed.
std::optional<std::string> ApplyScenarioSetup(const nlohmann::json& scenario);

/// A typed save as JSON (boolean, integer, date-time string, list of numbers), null when absent.
nlohmann::json ReadSave(const std::string& key);
/// A currency balance.
nlohmann::json ReadCurrency(const std::string& name);
/// A player-data value (an integer when whole), 0 when absent.
nlohmann::json ReadPlayerData(const std::string& key);
/// A level's named boolean; "completed" is the completed flag.
nlohmann::json ReadLevelFlag(const std::string& level, const std::string& flag);
/// An engine preference, null when absent.
nlohmann::json ReadPref(const std::string& key);

/// Jumps the manual clock to a date-time text; a message when the text is not one.
std::optional<std::string> SetClock(const std::string& text);
/// Moves the manual clock forward by minutes.
void AdvanceClock(double minutes);
/// Moves the manual clock by real frame time; the runner calls it every frame.
void AdvanceClockSeconds(double seconds);

/// Where the platform clock starts in a scenario that names none.
inline constexpr const char* kScenarioClockStart = "2026-01-01T12:00:00Z";

}  // namespace platform
