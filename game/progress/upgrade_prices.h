#pragma once
// What each upgrade level costs in coins. Every upgrade has a base price and a step: the level
// after a levels already bought costs the base plus, for each bought level i, a quarter of the
// base and i steps (two i steps from the seventh on).

#include <string_view>

#include "engine/core/reflection.h"

namespace game {

/// An upgrade's price step and base price; both 0 for a key that is no upgrade.
struct HesoEntry {
  GARRISON_RECORD(HesoEntry)
  int step = 0;
  int base = 0;
  friend bool operator==(const HesoEntry&, const HesoEntry&) = default;
};

/// The price table entry of an upgrade key.
HesoEntry CheckHeso(std::string_view key);

/// The price of the next level of `key` when `level` levels are bought. A level below 0 counts as
/// 0 and one above 10 as 10, so damaged save data cannot make a price overflow.
int UpgradePrice(std::string_view key, int level);

}  // namespace game
