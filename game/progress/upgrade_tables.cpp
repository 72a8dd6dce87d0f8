/*
 * Turns a saved upgrade level into a bonus: UpgradeLevel reads it, UpgradeStep maps it to a table
 * index, and UpgradeBonus looks that up, giving 0 for a level outside the table.
 */
#include "game/progress/upgrade_tables.h"

#include <cmath>

#include "engine/math/text_format.h"
#include "game/progress/warn_once.h"
#include "platform/platform.h"

namespace game {

std::optional<int> UpgradeStep(float level) {
  // 10.9 still counts as the tenth level; 11 is past the table and counts as none.
  if (!std::isfinite(level) || level < 1 || level >= 11) return std::nullopt;
  // Levels start at 1 and the table at 0, so level 1 reads entry 0 and 10.9 reads entry 9.
  return static_cast<int>(level) - 1;
}

float UpgradeBonus(const UpgradeTable& table, float level) {
  std::optional<int> step = UpgradeStep(level);
  return step ? table[static_cast<std::size_t>(*step)] : 0.0f;
}

float GetHs(int level) { return UpgradeBonus(UpgradeTables::Crit, static_cast<float>(level)); }

float UpgradeLevel(const std::string& key) {
  const float level = platform::Platform::Get().Data().GetFloat(key);
  if (!std::isfinite(level) || level < 0 || level >= 11) {
    WarnOnce("save data: the upgrade level of " + key + " is " + engine::FormatShortest(level) +
             ", which no purchase gives; it counts as no upgrade");
  }
  // A level that was warned about is still returned as read; UpgradeStep rejects the same values,
  // which makes the bonus 0.
  return level;
}

}  // namespace game
