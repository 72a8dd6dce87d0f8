#pragma once
// The façade the application opens once at start: one database for every store, the content of
// catalogue.json, levels.json and settings.json, and the packages built on them. The frame loop
// calls PumpCallbacks once per frame; that is where every platform result reaches the game.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/preference_store.h"
#include "platform/ads.h"
#include "platform/callback_queue.h"
#include "platform/catalogue.h"
#include "platform/clock.h"
#include "platform/level_progress.h"
#include "platform/music.h"
#include "platform/player_data.h"
#include "platform/purchases.h"
#include "platform/save_store.h"
#include "platform/settings.h"

namespace platform {

class Database;

/// Where progress is kept by default: $XDG_DATA_HOME/garrison, else $HOME/.local/share/garrison,
/// else "garrison-data" in the working directory.
std::string DefaultDataDirectory();

/// Reads catalogue.json, levels.json and settings.json in `assetsDir` and returns one message per
/// file that cannot be used (empty when all are sound); for content validation.
std::vector<std::string> ValidateContent(const std::string& assetsDir);

/// The platform packages, open for the run.
class Platform {
 public:
  /// Opens `<dataDir>/garrison.db` and the content in `assetsDir`, installs the database's
  /// preference store in the engine, and joins the current world if there is one (AttachToWorld). Storage
  /// problems are logged and leave the game running (in memory, or from first-run defaults); a content error
  /// is kept in LoadError.
  static Platform& Open(const std::string& dataDir, const std::string& assetsDir);
  /// The same with a database that lives in memory only (tests, tools).
  static Platform& OpenInMemory(const std::string& assetsDir);
  /// Opens in `dataDir` after removing any database left there (each scenario starts empty).
  static Platform& OpenFresh(const std::string& dataDir, const std::string& assetsDir);
  /// The open platform; when none is open, one is opened in memory with the game's own content
  /// (from $GARRISON_ASSETS, else the source tree), so game code always has its stores.
  static Platform& Get();
  static bool IsOpen();
  /// Closes the platform (also done by the engine's static reset) and gives the engine back its
  /// in-memory preferences.
  static void Close();

  /// The first content error ("assets/catalogue.json: /products/3/...: expected ..."), if any.
  const std::optional<std::string>& LoadError() const { return loadError_; }
  /// Every storage error reported since opening (damaged file moved aside, disk full, ...).
  const std::vector<std::string>& StorageErrors() const;
  /// True when progress is not being saved to a file.
  bool InMemory() const;
  /// The database file in use ("" in memory).
  const std::string& DatabasePath() const;

  /// Runs the callbacks and events that became due since the last pump; once per frame.
  void PumpCallbacks() { queue_.Run(); }

  SaveStore& Saves() { return *saves_; }
  Purchases& Purchasing() { return *purchases_; }
  PlayerData& Data() { return *playerData_; }
  LevelProgress& Levels() { return *levels_; }
  Ads& Advertising() { return *ads_; }
  Music& Audio() { return *music_; }
  const Settings& GameSettings() const { return settings_; }
  CallbackQueue& Queue() { return queue_; }

  /// The clock gift timers read; the system clock unless replaced.
  Clock& Time() { return *clock_; }
  /// Replaces the clock (tests and scenarios use a ManualClock).
  void SetClock(std::unique_ptr<Clock> clock);
  /// The clock when it is a manual one, else null.
  ManualClock* ManualTime() { return dynamic_cast<ManualClock*>(clock_.get()); }

  /// The database under every store (tests, tools).
  Database& Db() { return *db_; }

  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

 private:
  Platform(std::shared_ptr<Database> db, const std::string& assetsDir);
  static Platform& Install(std::unique_ptr<Platform> platform);
  void LoadContent(const std::string& assetsDir, Catalogue& catalogue, LevelConfig& levels);
  void NoteContentError(const engine::ContentError& error);

  CallbackQueue queue_;
  std::unique_ptr<Clock> clock_;
  std::shared_ptr<Database> db_;
  Settings settings_;
  std::optional<std::string> loadError_;
  std::unique_ptr<PlayerData> playerData_;
  std::unique_ptr<SaveStore> saves_;
  std::unique_ptr<Purchases> purchases_;
  std::unique_ptr<LevelProgress> levels_;
  std::unique_ptr<Ads> ads_;
  std::unique_ptr<Music> music_;
  engine::PreferenceStore* prefs_ = nullptr;
};

}  // namespace platform
