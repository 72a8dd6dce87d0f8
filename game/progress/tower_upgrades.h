#pragma once
// The shop's permanent upgrades written into the tower templates at level start. The tower
// database holds seven groups of four templates (gun, slow, missile, laser, power buff, ice,
// lightning, in that order); each group's upgrades write the first stat block of its four
// templates as base + base × bonus (or base − base × bonus for cooldowns and slow multipliers),
// from the base values saved at first run. Every tower built afterwards carries them.

#include <span>
#include <vector>

#include "engine/core/handle.h"
#include "game/progress/base_stats.h"
#include "game/progress/upgrade_tables.h"

namespace game {

class UnitTower;

/// The seven tower types the shop upgrades, in database order.
enum class UpgradeGroup { Gun, Slow, Missile, Laser, Power, Ice, Lighting };

inline constexpr int kTemplatesPerGroup = 4;
inline constexpr int kUpgradeGroupCount = 7;

/// Whether a bonus raises the stat or takes it down.
enum class UpgradeSign { Plus, Minus };

/// One upgrade key and the stat it changes. A damage upgrade has two rows, for the minimum and the
/// maximum, with the same key.
struct UpgradeRow {
  const char* key;
  BaseStat stat;
  const UpgradeTable* table;
  UpgradeSign sign;
};

/// The rows of a group, in the order its upgrades are read.
std::span<const UpgradeRow> UpgradeRows(UpgradeGroup group);

/// Writes a group's upgraded stats, given one level per row and the base lists. Only template
/// positions that the database and every list the group uses both have are written; the rest keep
/// their stats (a short or damaged list is warned about once).
void ApplyGroupUpgrades(UpgradeGroup group, std::vector<engine::Ref<UnitTower>>& towerDbList,
                        std::span<const float> levels, const BaseStatLists& base);

/// Reads the group's upgrade levels and the base lists it needs once, then applies them.
void UpdateGroup(UpgradeGroup group, std::vector<engine::Ref<UnitTower>>& towerDbList);

/// The build menu's per-type updates, on the tower database list.
void GunUpdate(std::vector<engine::Ref<UnitTower>>& towerDbList);
void SlowUpdate(std::vector<engine::Ref<UnitTower>>& towerDbList);
void MissileUpdate(std::vector<engine::Ref<UnitTower>>& towerDbList);
void LaserUpdate(std::vector<engine::Ref<UnitTower>>& towerDbList);
void PowerUpdate(std::vector<engine::Ref<UnitTower>>& towerDbList);
void IceUpdate(std::vector<engine::Ref<UnitTower>>& towerDbList);
void LightingUpdate(std::vector<engine::Ref<UnitTower>>& towerDbList);

/// All seven, in that order, reading each base list once (what a level's start should call).
void ApplyTowerUpgrades(std::vector<engine::Ref<UnitTower>>& towerDbList);

}  // namespace game
