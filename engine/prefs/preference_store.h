#pragma once
// The engine's small key-value preference store (integers by key). It survives runs when a
// persistent implementation is installed; the in-memory one serves tests and headless runs.

#include <map>
#include <memory>
#include <string>

namespace engine {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual int GetInt(const std::string& key, int defaultValue) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual bool HasKey(const std::string& key) = 0;
};

/// Keeps preferences for the life of the process only.
class MemoryPreferenceStore final : public PreferenceStore {
 public:
  int GetInt(const std::string& key, int defaultValue) override {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
  }
  void SetInt(const std::string& key, int value) override { values_[key] = value; }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  bool HasKey(const std::string& key) override { return values_.count(key) != 0; }

 private:
  std::map<std::string, int> values_;
};

/// The store the game uses: in memory until the application installs a persistent one.
class Preferences {
 public:
  static PreferenceStore& Store();
  static void Install(std::unique_ptr<PreferenceStore> store);
  static int GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
  static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
  static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
  static bool HasKey(const std::string& key) { return Store().HasKey(key); }
};

}  // namespace engine
