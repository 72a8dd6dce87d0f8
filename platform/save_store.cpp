/*
 * Stores typed values by key: a row in saves holds the type name and value, and save_floats holds
 * the elements of a float list. Each write first deletes the key's old floats within the same
 * Database::Write call, so a key that changes type leaves no stray elements. Loads check the
 * stored type and fall back to false, 0, the current local time or an empty list. Read and Save
 * map these typed calls to SaveValue.
 */
#include "platform/save_store.h"

#include "platform/database.h"

namespace platform {

namespace {

constexpr const char* kExists = "SELECT 1 FROM saves WHERE key = ?1";
constexpr const char* kSelect = "SELECT type, value FROM saves WHERE key = ?1";
constexpr const char* kUpsertInt =
    "INSERT INTO saves (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kUpsertText =
    "INSERT INTO saves (key, type, value) VALUES (?1, 'datetime', ?2) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDeleteKey = "DELETE FROM saves WHERE key = ?1";
constexpr const char* kDeleteFloats = "DELETE FROM save_floats WHERE key = ?1";
constexpr const char* kInsertFloat = "INSERT INTO save_floats (key, position, value) VALUES (?1, ?2, ?3)";
constexpr const char* kSelectFloats = "SELECT value FROM save_floats WHERE key = ?1 ORDER BY position";

constexpr const char* kBool = "bool";
constexpr const char* kInt = "int";
constexpr const char* kDateTime = "datetime";
constexpr const char* kFloats = "floats";

}  // namespace

bool SaveStore::Exists(const std::string& key) {
  Statement& query = db_->Prepare(kExists);
  query.Bind(1, key);
  // Any row counts, whatever its type, so this also tells a saved zero or false from a missing
  // key.
  const bool found = query.Step();
  query.Reset();
  return found;
}

bool SaveStore::SaveScalar(const std::string& key, const char* type, std::int64_t value) {
  return db_->Write([&](Database& db) {
    db.Prepare(kDeleteFloats).Bind(1, key).Run();
    db.Prepare(kUpsertInt).Bind(1, key).Bind(2, std::string_view(type)).Bind(3, value).Run();
  });
}

bool SaveStore::SaveBool(const std::string& key, bool value) { return SaveScalar(key, kBool, value ? 1 : 0); }

bool SaveStore::SaveInt(const std::string& key, int value) { return SaveScalar(key, kInt, value); }

bool SaveStore::SaveDateTime(const std::string& key, const DateTime& value) {
  const std::string text = value.ToString();
  return db_->Write([&](Database& db) {
    db.Prepare(kDeleteFloats).Bind(1, key).Run();
    db.Prepare(kUpsertText).Bind(1, key).Bind(2, text).Run();
  });
}

// The saves row carries the element count as its value: {1.5, 2} gives "floats" with 2, and
// elements at positions 0 and 1. An empty list still writes its row, so the key exists.
bool SaveStore::SaveFloats(const std::string& key, const std::vector<float>& values) {
  return db_->Write([&](Database& db) {
    db.Prepare(kDeleteFloats).Bind(1, key).Run();
    db.Prepare(kUpsertInt)
        .Bind(1, key)
        .Bind(2, std::string_view(kFloats))
        .Bind(3, static_cast<std::int64_t>(values.size()))
        .Run();
    for (size_t i = 0; i < values.size(); ++i)
      db.Prepare(kInsertFloat)
          .Bind(1, key)
          .Bind(2, static_cast<std::int64_t>(i))
          .Bind(3, static_cast<double>(values[i]))
          .Run();
  });
}

std::optional<std::pair<std::string, std::int64_t>> SaveStore::ReadScalar(const std::string& key) {
  Statement& query = db_->Prepare(kSelect);
  query.Bind(1, key);
  std::optional<std::pair<std::string, std::int64_t>> result;
  // Dates are stored as text and fail the integer test, so they read as absent here. Float lists
  // do pass, with their count as the number, which is why callers must check the type name.
  if (query.Step() && query.IsInteger(1)) result.emplace(query.Text(0), query.Int(1));
  query.Reset();
  return result;
}

bool SaveStore::LoadBool(const std::string& key) {
  auto value = ReadScalar(key);
  // Bool and int stand in for each other: a saved int 5 loads as true, and a saved true loads as 1
  // through LoadInt.
  return value && (value->first == kBool || value->first == kInt) && value->second != 0;
}

int SaveStore::LoadInt(const std::string& key) {
  auto value = ReadScalar(key);
  if (!value || (value->first != kInt && value->first != kBool)) return 0;
  return static_cast<int>(value->second);
}

DateTime SaveStore::LoadDateTime(const std::string& key) {
  Statement& query = db_->Prepare(kSelect);
  query.Bind(1, key);
  std::optional<DateTime> value;
  if (query.Step() && query.Text(0) == kDateTime)
    value = DateTime::Parse(query.Text(1), clock_->LocalOffsetMinutes());
  query.Reset();
  // A missing key, another type and text that yields no date all end here, so a caller that must
  // know whether the key was saved asks Exists.
  return value ? *value : clock_->LocalNow();
}

std::vector<float> SaveStore::LoadFloats(const std::string& key) {
  std::vector<float> values;
  auto kind = ReadScalar(key);
  if (!kind || kind->first != kFloats) return values;
  // The number of rows found sets the length, not the count in saves; ordering by position
  // restores the saved sequence.
  Statement& query = db_->Prepare(kSelectFloats);
  query.Bind(1, key);
  while (query.Step()) values.push_back(static_cast<float>(query.Real(0)));
  query.Reset();
  return values;
}

std::optional<SaveValue> SaveStore::Read(const std::string& key) {
  Statement& query = db_->Prepare(kSelect);
  query.Bind(1, key);
  if (!query.Step()) {
    query.Reset();
    return std::nullopt;
  }
  const std::string type = query.Text(0);
  // The loaders below prepare the same SQL, so this statement is finished, and its type copied
  // out, before they run.
  query.Reset();
  // Stays empty for an unknown type name, which the caller sees just like a missing key.
  std::optional<SaveValue> value;
  if (type == kBool)
    value.emplace(std::in_place_type<bool>, LoadBool(key));
  else if (type == kInt)
    value.emplace(std::in_place_type<int>, LoadInt(key));
  else if (type == kDateTime)
    value.emplace(std::in_place_type<DateTime>, LoadDateTime(key));
  else if (type == kFloats)
    value.emplace(std::in_place_type<std::vector<float>>, LoadFloats(key));
  return value;
}

bool SaveStore::Save(const std::string& key, const SaveValue& value) {
  if (auto* b = std::get_if<bool>(&value)) return SaveBool(key, *b);
  if (auto* i = std::get_if<int>(&value)) return SaveInt(key, *i);
  if (auto* d = std::get_if<DateTime>(&value)) return SaveDateTime(key, *d);
  // Whatever the tests above did not match is taken to be the float list; a new alternative in
  // SaveValue needs its own test before this, or std::get throws.
  return SaveFloats(key, std::get<std::vector<float>>(value));
}

bool SaveStore::Delete(const std::string& key) {
  // Both tables are cleared in one write. A key that was not saved matches no rows, which SQL does
  // not treat as an error.
  return db_->Write([&](Database& db) {
    db.Prepare(kDeleteFloats).Bind(1, key).Run();
    db.Prepare(kDeleteKey).Bind(1, key).Run();
  });
}

}  // namespace platform
