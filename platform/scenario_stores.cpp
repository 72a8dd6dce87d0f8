/*
 * Fills the platform's stores from a scenario's JSON and reads them back as JSON for expectations.
 * ApplyScenarioSetup installs a manual clock first, then runs one function per set-up key; each
 * returns a message for the first malformed entry, or nullopt. Entries are written as they are
 * met, so an error leaves the earlier ones in place. Preferences go through engine::Preferences,
 * everything else through the platform that Platform::Get() returns.
 */
#include "platform/scenario_stores.h"

#include <limits>

#include "engine/assets/json_values.h"
#include "engine/prefs/preference_store.h"
#include "platform/platform.h"

namespace platform {

using nlohmann::json;

namespace {

// An integer as written (not 5.0) that an int can hold; 2^64 - 1 is no -1.
bool FitsInt(const json& value) { return value.is_number_integer() && engine::IntNumber(value); }

// The JSON type chooses the save type: true becomes a boolean, 5 an integer, [5, 2.5] a float
// list, and text must be a date-time. 5.0 on its own, or an integer too large for an int, matches
// no branch and is refused.
std::optional<std::string> ApplySaves(const json& saves) {
  if (!saves.is_object()) return "\"saves\": expected an object of keys";
  SaveStore& store = Platform::Get().Saves();
  const int localOffset = Platform::Get().Time().LocalOffsetMinutes();
  for (const auto& [key, value] : saves.items()) {
    const std::string where = "\"saves\"/\"" + key + "\": ";
    if (value.is_boolean()) {
      store.SaveBool(key, value.get<bool>());
    } else if (FitsInt(value)) {
      store.SaveInt(key, value.get<int>());
    } else if (value.is_string()) {
      auto time = DateTime::Parse(value.get<std::string>(), localOffset);
      if (!time) return where + "expected a date-time such as 2026-12-21T10:00:00+01:00";
      store.SaveDateTime(key, *time);
    } else if (value.is_array()) {
      // The whole list is built before the save, so one bad item leaves the key untouched. An
      // empty array is stored as an empty list.
      std::vector<float> floats;
      for (const auto& item : value) {
        const std::optional<float> number = engine::FloatNumber(item);
        if (!number) return where + "expected a list of numbers within float range";
        floats.push_back(*number);
      }
      store.SaveFloats(key, floats);
    } else {
      return where + "expected a boolean, an integer, a date-time text or a list of numbers";
    }
  }
  return std::nullopt;
}

std::optional<std::string> ApplyCoins(const json& coins) {
  if (!FitsInt(coins)) return "\"coins\": expected an integer";
  Platform::Get().Data().SetBalance(kCoins, coins.get<int>());
  return std::nullopt;
}

std::optional<std::string> ApplyPlayerData(const json& data) {
  if (!data.is_object()) return "\"playerData\": expected an object of keys";
  for (const auto& [key, value] : data.items()) {
    // Numbers that are not ints are kept as doubles and not refused: 7 goes through SetInt, 2.5
    // and 5000000000 through SetNumber.
    if (FitsInt(value))
      Platform::Get().Data().SetInt(key, value.get<int>());
    else if (value.is_number())
      Platform::Get().Data().SetNumber(key, value.get<double>());
    else
      return "\"playerData\"/\"" + key + "\": expected a number";
  }
  return std::nullopt;
}

std::optional<std::string> ApplyLevelFlags(const json& levels) {
  if (!levels.is_object()) return "\"levelFlags\": expected an object of levels";
  for (const auto& [level, flags] : levels.items()) {
    if (!flags.is_object()) return "\"levelFlags\"/\"" + level + "\": expected an object of flags";
    for (const auto& [flag, value] : flags.items()) {
      if (!value.is_boolean())
        return "\"levelFlags\"/\"" + level + "\"/\"" + flag + "\": expected true or false";
      Platform::Get().Levels().SetBool(level, flag, value.get<bool>());
    }
  }
  return std::nullopt;
}

std::optional<std::string> ApplyPrefs(const json& prefs) {
  if (!prefs.is_object()) return "\"prefs\": expected an object of keys";
  for (const auto& [key, value] : prefs.items()) {
    if (!FitsInt(value)) return "\"prefs\"/\"" + key + "\": expected an integer";
    engine::Preferences::SetInt(key, value.get<int>());
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ApplyScenarioSetup(const json& scenario) {
  if (!scenario.is_object()) return "a scenario must be an object";
  // The clock comes first: a saved date-time without an offset reads in its time zone.
  std::string start = kScenarioClockStart;
  if (auto it = scenario.find("clock"); it != scenario.end()) {
    if (!it->is_string()) return "\"clock\": expected a date-time text";
    start = it->get<std::string>();
  }
  // With offset 0, text without an offset reads as UTC, so the start does not depend on the local
  // time zone.
  auto time = DateTime::Parse(start, 0);
  if (!time) return "\"clock\": expected a date-time such as 2026-01-01T12:00:00Z";
  Platform::Get().SetClock(std::make_unique<ManualClock>(*time));

  struct Key {
    const char* name;
    std::optional<std::string> (*apply)(const json&);
  };
  // This fixed order, not the scenario's own, decides which message is returned when several keys
  // are malformed. An absent key leaves its store as it was.
  for (const Key& key :
       {Key{"saves", ApplySaves}, Key{"coins", ApplyCoins}, Key{"playerData", ApplyPlayerData},
        Key{"levelFlags", ApplyLevelFlags}, Key{"prefs", ApplyPrefs}}) {
    auto it = scenario.find(key.name);
    if (it == scenario.end()) continue;
    if (auto error = key.apply(*it)) return error;
  }
  return std::nullopt;
}

// Tries the variant's types in turn. Once three are ruled out only the float list remains, so the
// std::get cannot throw; a fifth type in SaveValue would need its own branch here.
json ReadSave(const std::string& key) {
  auto value = Platform::Get().Saves().Read(key);
  if (!value) return nullptr;
  if (auto* b = std::get_if<bool>(&*value)) return *b;
  if (auto* i = std::get_if<int>(&*value)) return *i;
  if (auto* d = std::get_if<DateTime>(&*value)) return d->ToString();
  // Made an array explicitly, so an empty list reads as [] and stays distinct from the null of an
  // absent key.
  json list = json::array();
  for (float f : std::get<std::vector<float>>(*value)) list.push_back(f);
  return list;
}

json ReadCurrency(const std::string& name) { return Platform::Get().Data().Balance(name); }

json ReadPlayerData(const std::string& key) {
  const double value = Platform::Get().Data().Find(key).value_or(0.0);
  // The round trip through long long tells whole values apart: 3.0 survives it and is returned as
  // 3, while 2.5 comes back as 2 and is returned unchanged.
  if (value == static_cast<double>(static_cast<long long>(value))) return static_cast<long long>(value);
  return value;
}

json ReadLevelFlag(const std::string& level, const std::string& flag) {
  return Platform::Get().Levels().GetBool(level, flag);
}

json ReadPref(const std::string& key) {
  // Asked first because GetInt would give 0 for an absent key, which could not be told from a
  // stored 0.
  if (!engine::Preferences::HasKey(key)) return nullptr;
  return engine::Preferences::GetInt(key, 0);
}

std::optional<std::string> SetClock(const std::string& text) {
  Platform& platform = Platform::Get();
  auto time = DateTime::Parse(text, platform.Time().LocalOffsetMinutes());
  if (!time) return "setClock: expected a date-time such as 2026-12-24T10:00:00+01:00, not \"" + text + "\"";
  // An installed manual clock is moved in place, so the object stays alive for whoever points at
  // it; SaveStore, for one, holds a raw Clock pointer.
  if (ManualClock* clock = platform.ManualTime())
    clock->Set(*time);
  else
    platform.SetClock(std::make_unique<ManualClock>(*time));
  return std::nullopt;
}

void AdvanceClock(double minutes) { AdvanceClockSeconds(minutes * 60.0); }

void AdvanceClockSeconds(double seconds) {
  // Does nothing when the platform's clock is not a manual one, so callers need not check first.
  if (ManualClock* clock = Platform::Get().ManualTime()) clock->AdvanceSeconds(seconds);
}

}  // namespace platform
