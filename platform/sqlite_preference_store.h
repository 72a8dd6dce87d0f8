#pragma once
// The engine's integer preferences, kept in the "prefs" table of the game's database so they
// survive runs with the rest of the progress.

#include <memory>

#include "engine/prefs/preference_store.h"

namespace platform {

class Database;

/// The persistent preference store the application installs at start.
class SqlitePreferenceStore final : public engine::PreferenceStore {
 public:
  explicit SqlitePreferenceStore(std::shared_ptr<Database> db) : db_(std::move(db)) {}
  int GetInt(const std::string& key, int defaultValue) override;
  void SetInt(const std::string& key, int value) override;
  void DeleteKey(const std::string& key) override;
  bool HasKey(const std::string& key) override;

 private:
  std::shared_ptr<Database> db_;
};

}  // namespace platform
