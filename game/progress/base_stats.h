#pragma once
// The thirteen tower stats the upgrade shop can raise, each saved once, at first run, as a list of
// every tower template's value before any upgrade. Upgrades are always computed from those lists,
// so applying them again gives the same towers.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/handle.h"

namespace platform {
class SaveStore;
}

namespace game {

struct UnitStat;
class UnitTower;

/// One saved base-stat list, in the order the lists are saved.
enum class BaseStat {
  Range,
  DamageMin,
  DamageMax,
  Crit,
  StunChance,
  StunTime,
  Cooldown,
  SlowPower,
  SlowTime,
  Bshield,
  Pshield,
  Aoe,
  DamageBuff,
};

inline constexpr std::size_t kBaseStatCount = 13;

/// Every base stat, in save order.
const std::array<BaseStat, kBaseStatCount>& AllBaseStats();

/// The tag key the stat's list is saved under ("myFile.txt?tag=AllRange").
const char* BaseStatKey(BaseStat stat);

/// The field of a stat block that the list holds (range, crit.chance, buff.damageBuff, ...).
float& BaseStatField(UnitStat& stats, BaseStat stat);

/// The saved lists, loaded together.
struct BaseStatLists {
  std::array<std::vector<float>, kBaseStatCount> lists;

  const std::vector<float>& operator[](BaseStat stat) const { return lists[static_cast<std::size_t>(stat)]; }
  std::vector<float>& operator[](BaseStat stat) { return lists[static_cast<std::size_t>(stat)]; }

  /// Reads every list from the save store (a missing list is empty).
  static BaseStatLists Load(platform::SaveStore& saves);
  /// Each template's value from its first stat block, in list order (a template without stats
  /// gives a fresh stat block's values, so the lists stay aligned with the database).
  static BaseStatLists FromTowers(const std::vector<engine::Ref<UnitTower>>& towers);
};

}  // namespace game
