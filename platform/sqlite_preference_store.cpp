/*
 * Keeps integer preferences as rows of the prefs table, reading them with prepared queries and
 * sending each change through Database::Write.
 */
#include "platform/sqlite_preference_store.h"

#include "platform/database.h"

namespace platform {

namespace {
constexpr const char* kSelect = "SELECT value FROM prefs WHERE key = ?1";
// Serves new and existing keys alike: on a conflict, excluded.value is the value the insert
// brought.
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
}  // namespace

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) {
  Statement& query = db_->Prepare(kSelect);
  query.Bind(1, key);
  // The column is read before Reset, while the statement still stands on its row.
  const int value = query.Step() ? static_cast<int>(query.Int(0)) : defaultValue;
  query.Reset();
  return value;
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
  db_->Write([&](Database& db) { db.Prepare(kUpsert).Bind(1, key).Bind(2, std::int64_t{value}).Run(); });
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
  db_->Write([&](Database& db) { db.Prepare(kDelete).Bind(1, key).Run(); });
}

// Looks only for a row, so a stored 0 counts as present.
bool SqlitePreferenceStore::HasKey(const std::string& key) {
  Statement& query = db_->Prepare(kSelect);
  query.Bind(1, key);
  const bool found = query.Step();
  query.Reset();
  return found;
}

}  // namespace platform
