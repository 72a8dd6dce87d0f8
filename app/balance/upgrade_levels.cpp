/*
 * Turns an upgrade setting into levels by product key and moves such levels in and out of the
 * player data. The catalogue decides which keys exist, and it is loaded afresh for each parse or
 * read. Writing and reading both go through the platform's player data, so that has to be open
 * before either is called.
 */
#include "app/balance/upgrade_levels.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/assets/assets.h"
#include "platform/catalogue.h"
#include "platform/platform.h"

namespace garrison {

namespace {

// The error texts below spell out this 10, so they have to change with it.
constexpr int kMaxUpgradeLevel = 10;

// The shop's upgrades: every product of the game's catalogue paid in coins.
std::vector<std::string> UpgradeKeys() {
  auto catalogue = platform::LoadCatalogue(engine::Assets::Root() + "/catalogue.json");
  std::vector<std::string> keys;
  // Without a catalogue there are no keys: a bare level then sets nothing and KEY=LEVEL is
  // refused.
  if (!catalogue) return keys;
  for (const platform::Product& product : catalogue.Value().products) {
    if (!product.prices.empty() && product.prices[0].type != 0) keys.push_back(product.id);
  }
  return keys;
}

bool ParseLevel(const std::string& text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 0 && out <= kMaxUpgradeLevel;
}

}  // namespace

std::optional<UpgradeLevels> ParseUpgradeLevels(const std::string& setting, std::string& error) {
  const std::vector<std::string> keys = UpgradeKeys();
  UpgradeLevels levels;
  std::size_t start = 0;
  while (start <= setting.size()) {
    std::size_t comma = setting.find(',', start);
    if (comma == std::string::npos) comma = setting.size();
    const std::string part = setting.substr(start, comma - start);
    start = comma + 1;
    const std::size_t eq = part.find('=');
    int level = 0;
    if (eq == std::string::npos) {
      if (!ParseLevel(part, level)) {
        error = "'" + part + "': expected an upgrade level from 0 to 10, or KEY=LEVEL";
        return std::nullopt;
      }
      // Parts apply from left to right and the later one wins: "2,gun_damage1=6" ends with
      // gun_damage1 at 6, while "gun_damage1=6,2" puts it back to 2.
      for (const std::string& key : keys) levels[key] = level;
      continue;
    }
    const std::string key = part.substr(0, eq);
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
      error = "'" + key + "' is not an upgrade the shop sells";
      return std::nullopt;
    }
    if (!ParseLevel(part.substr(eq + 1), level)) {
      error = "'" + part + "': expected an upgrade level from 0 to 10";
      return std::nullopt;
    }
    levels[key] = level;
  }
  return levels;
}

void WriteUpgradeLevels(const UpgradeLevels& levels) {
  platform::PlayerData& data = platform::Platform::Get().Data();
  // Upgrades not in the map keep what is stored; a level of 0 is written like the others.
  for (const auto& [key, level] : levels) data.SetInt(key, level);
}

UpgradeLevels ReadUpgradeLevels() {
  UpgradeLevels levels;
  platform::PlayerData& data = platform::Platform::Get().Data();
  for (const std::string& key : UpgradeKeys()) {
    if (int level = data.GetInt(key); level > 0) levels[key] = level;
  }
  return levels;
}

}  // namespace garrison
