#pragma once
// The upgrade levels a run starts with: `--upgrades 3` owns every upgrade the shop sells at level
// 3, `--upgrades gun_damage1=5,laser_range1=2` those two, and `--upgrades 2,gun_damage1=6` both.
// They are written to the player data before the level, as if bought, so the level's set-up
// applies them as it would for a player.

#include <map>
#include <optional>
#include <string>

namespace garrison {

using UpgradeLevels = std::map<std::string, int>;

/// The levels a setting names, or an error naming the part that is wrong. Upgrades are the
/// catalogue's products sold for coins; levels run from 0 to 10.
std::optional<UpgradeLevels> ParseUpgradeLevels(const std::string& setting, std::string& error);

/// Writes the levels to the open player data.
void WriteUpgradeLevels(const UpgradeLevels& levels);

/// The upgrades the open player data holds above level 0.
UpgradeLevels ReadUpgradeLevels();

}  // namespace garrison
