// The store hooks as two plain calls that a program outside the process can make by name: the
// browser tests make a save in the page and read it back after the page reloads (the web build
// exports them). They work on the stores the window opened.
#include <functional>
#include <string>

#include "app/scenario/store_hooks.h"

namespace {

std::string answer;  // the last reply, kept until the next call

}  // namespace

/// Applies a scenario's store set-up keys ({"saves": {"best": 3}, "coins": ...}); "" when done,
/// else what is wrong.
extern "C" const char* garrison_store_write(const char* setup) {
  garrison::StoreHooks& stores = garrison::Stores();
  const engine::Json parsed = engine::Json::parse(setup ? setup : "", nullptr, false);
  if (!stores.available || !stores.applySetup) {
    answer = "the stores are not in this build";
  } else if (!parsed.is_object()) {
    answer = "expected a JSON object of store set-up keys";
  } else {
    answer = stores.applySetup(parsed).value_or("");
  }
  return answer.c_str();
}

/// One stored value as JSON (null when absent): kind is "save", "coins", "playerData" or "pref".
extern "C" const char* garrison_store_read(const char* kind, const char* key) {
  garrison::StoreHooks& stores = garrison::Stores();
  const std::string what = kind ? kind : "", name = key ? key : "";
  std::function<engine::Json(const std::string&)> read = what == "save"         ? stores.readSave
                                                         : what == "coins"      ? stores.readCurrency
                                                         : what == "playerData" ? stores.readPlayerData
                                                         : what == "pref"       ? stores.readPref
                                                                                : nullptr;
  answer = stores.available && read ? read(name).dump() : "null";
  return answer.c_str();
}
