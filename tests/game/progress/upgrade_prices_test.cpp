// Upgrade prices: the growth with each level bought, the table behind it, and that the shop's
// catalogue has a price for every upgrade it sells.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "engine/assets/assets.h"
#include "game/progress/upgrade_prices.h"

namespace game {
namespace {

TEST(UpgradePrices, APriceGrowsByAQuarterOfTheBaseAndTheStepsOfEachLevelBought) {
  // Each step adds 22, the whole part of a quarter of 90, and 55 times the level: 90 + 22 + 55 =
  // 167, then 167 + 22 + 110 = 299. From level 7 on the second part doubles: 1377 + 22 + 770 =
  // 2169.
  const int gunRange[] = {90, 167, 299, 486, 728, 1025, 1377, 2169, 3071, 4083};
  for (int level = 0; level < 10; ++level)
    EXPECT_EQ(UpgradePrice("gun_range1", level), gunRange[level]) << level;
  EXPECT_EQ(UpgradePrice("power_damage1", 9), 21878);
  EXPECT_EQ(UpgradePrice("ice_crit", 0), 330);
  // An unknown name costs 0 at whatever level is asked.
  EXPECT_EQ(UpgradePrice("no_such_upgrade", 4), 0);
}

TEST(UpgradePrices, DamagedLevelsGiveTheNearestPriceTheShopCouldAsk) {
  EXPECT_EQ(UpgradePrice("gun_range1", -5), 90);
  // Levels are held between 0 and 10, however far outside a damaged save puts them.
  EXPECT_EQ(UpgradePrice("gun_range1", 2'000'000'000), UpgradePrice("gun_range1", 10));
}

TEST(UpgradePrices, EveryUpgradeOfTheCatalogueHasAPriceAndNothingElseDoes) {
  std::ifstream in(engine::Assets::Root() + "/catalogue.json");
  const nlohmann::json catalogue = nlohmann::json::parse(in);
  int upgrades = 0;
  for (const auto& product : catalogue["products"]) {
    const std::string id = product["id"];
    const bool paidInCoins = product["prices"][0]["type"] != 0;
    // An empty entry means no price. Comparing the two conditions catches both a sold upgrade
    // without a price and a price on a product of type 0.
    EXPECT_EQ(CheckHeso(id) != HesoEntry{}, paidInCoins) << id;
    upgrades += paidInCoins;
  }
  // The count keeps the loop from passing on a catalogue with too few upgrades in it.
  EXPECT_EQ(upgrades, 39);
  EXPECT_EQ(CheckHeso("slow_damage1"), (HesoEntry{85, 160}));
  EXPECT_EQ(CheckHeso("atom_stime1"), (HesoEntry{85, 210}));
}

}  // namespace
}  // namespace game
