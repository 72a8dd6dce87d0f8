/*
 * Owns the one open platform and controls how it is built, replaced and torn down. Open and
 * OpenInMemory close what was open, construct a platform over a database and pass it to Install,
 * which gives the engine a preference store on that same database and makes the platform current.
 * Construction reads the three content files first, since the packages are built from them. Close
 * goes the other way: it detaches the engine's store, then destroys the platform.
 */
#include "platform/platform.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/world.h"
#include "platform/database.h"
#include "platform/engine_link.h"
#include "platform/sqlite_preference_store.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// A function-local static is built on first use, so code running during static initialisation can
// reach it in any order.
std::unique_ptr<Platform>& Current() {
  static std::unique_ptr<Platform> current;
  return current;
}

engine::StaticReset resetPlatform([] { Platform::Close(); });

std::string DefaultAssets() {
  if (const char* env = std::getenv("GARRISON_ASSETS"); env && *env) return env;
  return GARRISON_SOURCE_ASSETS;
}

}  // namespace

std::string DefaultDataDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return (fs::path(xdg) / "garrison").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".local" / "share" / "garrison").string();
  return "garrison-data";
}

std::vector<std::string> ValidateContent(const std::string& assetsDir) {
  const fs::path dir(assetsDir);
  std::vector<std::string> errors;
  // Each file is read on its own, so one bad file does not hide errors in the others.
  if (auto settings = LoadSettings((dir / "settings.json").string()); !settings)
    errors.push_back(settings.Error().ToString());
  if (auto catalogue = LoadCatalogue((dir / "catalogue.json").string()); !catalogue)
    errors.push_back(catalogue.Error().ToString());
  if (auto levels = LoadLevelConfig((dir / "levels.json").string()); !levels)
    errors.push_back(levels.Error().ToString());
  return errors;
}

Platform::Platform(std::shared_ptr<Database> db, const std::string& assetsDir)
    : clock_(std::make_unique<SystemClock>()), db_(std::move(db)) {
  Catalogue catalogue;
  LevelConfig levels;
  LoadContent(assetsDir, catalogue, levels);
  playerData_ = std::make_unique<PlayerData>(db_);
  saves_ = std::make_unique<SaveStore>(db_, *clock_);
  // Purchases keeps references to the player data and the queue; both are declared before it in
  // the class, so they are destroyed after it.
  purchases_ = std::make_unique<Purchases>(std::move(catalogue), *playerData_, queue_);
  purchases_->SetProviderMode(settings_.purchaseProvider);
  purchases_->SetRestoreSucceeds(settings_.restoreSucceeds);
  levels_ = std::make_unique<LevelProgress>(std::move(levels), db_, queue_);
  levels_->SetSceneLoader(
      [](const std::string& scene, bool async) { LoadSceneThroughEngine(scene.c_str(), async); });
  ads_ = std::make_unique<Ads>(queue_, settings_.interstitialReady, settings_.rewardedCompletes);
  music_ = std::make_unique<Music>(settings_.musicItems);
}

Platform::~Platform() = default;

void Platform::NoteContentError(const engine::ContentError& error) {
  const std::string text = error.ToString();
  engine::Log::Error(text);
  // Only the first error is kept: if settings.json and levels.json both fail, LoadError reports
  // settings.json, while both reach the log.
  if (!loadError_) loadError_ = text;
}

void Platform::LoadContent(const std::string& assetsDir, Catalogue& catalogue, LevelConfig& levels) {
  const fs::path dir(assetsDir);
  // A file that cannot be used leaves its content empty (settings at their defaults).
  if (auto read = LoadSettings((dir / "settings.json").string()))
    settings_ = std::move(read).Value();
  else
    NoteContentError(read.Error());
  if (auto read = LoadCatalogue((dir / "catalogue.json").string()))
    catalogue = std::move(read).Value();
  else
    NoteContentError(read.Error());
  if (auto read = LoadLevelConfig((dir / "levels.json").string()))
    levels = std::move(read).Value();
  else
    NoteContentError(read.Error());
}

Platform& Platform::Install(std::unique_ptr<Platform> platform) {
  Close();
  // The engine takes ownership of the store; prefs_ is a borrowed pointer by which Close
  // recognises it.
  auto store = std::make_unique<SqlitePreferenceStore>(platform->db_);
  platform->prefs_ = store.get();
  engine::Preferences::Install(std::move(store));
  Current() = std::move(platform);
  // Runners make their world before opening the stores; joining it here means callbacks are
  // pumped and scene loads tracked without each runner having to remember.
  if (engine::World::HasCurrent()) AttachToWorld(engine::World::Current());
  return *Current();
}

Platform& Platform::Open(const std::string& dataDir, const std::string& assetsDir) {
  // Closing first makes the old platform release its database, which may be the very file opened
  // next.
  Close();
  std::vector<std::string> errors;
  auto db = Database::Open(dataDir, errors);
  return Install(std::unique_ptr<Platform>(new Platform(std::move(db), assetsDir)));
}

Platform& Platform::OpenInMemory(const std::string& assetsDir) {
  Close();
  return Install(std::unique_ptr<Platform>(new Platform(Database::OpenInMemory(), assetsDir)));
}

Platform& Platform::OpenFresh(const std::string& dataDir, const std::string& assetsDir) {
  Close();
  // SQLite keeps recent writes in the -wal file and its index in -shm, so both must go along with
  // the database. The error code keeps a failed removal from throwing.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::error_code ignored;
    fs::remove(fs::path(dataDir) / (std::string(Database::kFileName) + suffix), ignored);
  }
  return Open(dataDir, assetsDir);
}

Platform& Platform::Get() {
  if (!Current()) OpenInMemory(DefaultAssets());
  return *Current();
}

bool Platform::IsOpen() { return Current() != nullptr; }

// Does nothing when none is open, so Install can call it again after Open already has. A
// preference store that someone else installed in the meantime stays in place.
void Platform::Close() {
  auto& current = Current();
  if (!current) return;
  // The engine must not keep a store whose database is about to close.
  if (&engine::Preferences::Store() == current->prefs_) engine::Preferences::Install(nullptr);
  current.reset();
}

const std::vector<std::string>& Platform::StorageErrors() const { return db_->Errors(); }
bool Platform::InMemory() const { return db_->InMemory(); }
const std::string& Platform::DatabasePath() const { return db_->Path(); }

void Platform::SetClock(std::unique_ptr<Clock> clock) {
  if (!clock) clock = std::make_unique<SystemClock>();
  // The saves must point at the new clock before the assignment below destroys the old one.
  saves_->SetClock(*clock);
  clock_ = std::move(clock);
}

}  // namespace platform
