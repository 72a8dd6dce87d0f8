#pragma once
// The purchase package's per-player numbers: currency balances ("coins") and the data stored by
// key (an upgrade key holds how many times that upgrade was bought).

#include <memory>
#include <optional>
#include <string>

namespace platform {

class Database;

/// Balances and player data in the "currency" and "player_data" tables.
class PlayerData {
 public:
  explicit PlayerData(std::shared_ptr<Database> db) : db_(std::move(db)) {}

  /// The balance of a currency; 0 for one never credited.
  int Balance(const std::string& currency);
  /// Adds (or, negative, removes) an amount and returns the new balance.
  int AddCurrency(const std::string& currency, int amount);
  /// Sets a balance outright (scenario set-up, tools).
  void SetBalance(const std::string& currency, int amount);

  /// The value under `key` as an integer (a fractional value is truncated); 0 when absent.
  int GetInt(const std::string& key);
  /// The value under `key` as a float; 0 when absent.
  float GetFloat(const std::string& key);
  /// Stores an integer under `key`.
  void SetInt(const std::string& key, int value);
  /// Stores any number (scenario set-up may give fractions).
  void SetNumber(const std::string& key, double value);
  /// The raw stored number, or nothing when absent.
  std::optional<double> Find(const std::string& key);

 private:
  std::shared_ptr<Database> db_;
};

}  // namespace platform
