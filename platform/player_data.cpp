/*
 * Reads and writes the currency and player_data tables through prepared statements. Writes are
 * upserts passed to Database::Write, so a key needs no row beforehand; reads take one row and
 * reset the statement. A missing row counts as zero, except in Find, which returns nothing.
 */
#include "platform/player_data.h"

#include "platform/database.h"

namespace platform {

namespace {
constexpr const char* kSelectBalance = "SELECT amount FROM currency WHERE name = ?1";
// The sum is made in SQL: a stored 50 with an amount of -20 becomes 30, and a currency without a
// row starts at the amount. Nothing stops it at zero, so callers check the balance first.
constexpr const char* kAddBalance =
    "INSERT INTO currency (name, amount) VALUES (?1, ?2) "
    "ON CONFLICT (name) DO UPDATE SET amount = amount + excluded.amount";
constexpr const char* kSetBalance =
    "INSERT INTO currency (name, amount) VALUES (?1, ?2) "
    "ON CONFLICT (name) DO UPDATE SET amount = excluded.amount";
constexpr const char* kSelectData = "SELECT value FROM player_data WHERE key = ?1";
constexpr const char* kSetData =
    "INSERT INTO player_data (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
}  // namespace

int PlayerData::Balance(const std::string& currency) {
  Statement& query = db_->Prepare(kSelectBalance);
  query.Bind(1, currency);
  const int amount = query.Step() ? static_cast<int>(query.Int(0)) : 0;
  query.Reset();
  return amount;
}

int PlayerData::AddCurrency(const std::string& currency, int amount) {
  db_->Write(
      [&](Database& db) { db.Prepare(kAddBalance).Bind(1, currency).Bind(2, std::int64_t{amount}).Run(); });
  // Read back rather than computed, so the result is what the table holds even if the write
  // failed.
  return Balance(currency);
}

void PlayerData::SetBalance(const std::string& currency, int amount) {
  db_->Write(
      [&](Database& db) { db.Prepare(kSetBalance).Bind(1, currency).Bind(2, std::int64_t{amount}).Run(); });
}

std::optional<double> PlayerData::Find(const std::string& key) {
  Statement& query = db_->Prepare(kSelectData);
  query.Bind(1, key);
  std::optional<double> value;
  // SetInt binds an integer and SetNumber a real, so the stored type picks the getter.
  if (query.Step()) value = query.IsInteger(0) ? static_cast<double>(query.Int(0)) : query.Real(0);
  query.Reset();
  return value;
}

int PlayerData::GetInt(const std::string& key) { return static_cast<int>(Find(key).value_or(0.0)); }

float PlayerData::GetFloat(const std::string& key) { return static_cast<float>(Find(key).value_or(0.0)); }

void PlayerData::SetInt(const std::string& key, int value) {
  db_->Write([&](Database& db) { db.Prepare(kSetData).Bind(1, key).Bind(2, std::int64_t{value}).Run(); });
}

void PlayerData::SetNumber(const std::string& key, double value) {
  db_->Write([&](Database& db) { db.Prepare(kSetData).Bind(1, key).Bind(2, value).Run(); });
}

}  // namespace platform
