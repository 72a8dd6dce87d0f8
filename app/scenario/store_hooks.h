#pragma once
// The scenario runner's seam to the platform stores (saves, coins, player data, level progress,
// the platform clock). platform_stores.cpp fills it when the platform packages are built in;
// without them, store steps fail saying so, and preferences use the engine's store.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace garrison {

struct StoreHooks {
  bool available = false;
  /// Opens the stores in a data directory; fresh removes whatever was saved there first.
  /// Opens the stores; returns a content error of the platform's data files, if any.
  std::function<std::optional<std::string>(const std::string& dataDir, bool fresh)> open;
  std::function<void()> close;
  /// What went wrong with the saves since the stores opened (damaged file moved aside, read-only,
  /// playing in memory): runners show each one, since the terminal's log echo starts later.
  std::function<std::vector<std::string>()> storageErrors;
  /// Applies a scenario's store set-up keys; a message for anything malformed.
  std::function<std::optional<std::string>(const engine::Json& scenario)> applySetup;
  std::function<engine::Json(const std::string& key)> readSave;
  std::function<engine::Json(const std::string& name)> readCurrency;
  std::function<engine::Json(const std::string& key)> readPlayerData;
  std::function<engine::Json(const std::string& level, const std::string& flag)> readLevelFlag;
  std::function<engine::Json(const std::string& key)> readPref;
  std::function<std::optional<std::string>(const std::string& text)> setClock;
  std::function<void(double minutes)> advanceClock;
  /// Called with each frame's real time.
  std::function<void(double seconds)> advanceClockSeconds;
};

StoreHooks& Stores();

}  // namespace garrison
