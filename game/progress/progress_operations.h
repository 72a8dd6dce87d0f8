#pragma once
// The progression rules as operations of their own, for scenarios and for the screens that call
// them by name: the upgrades applied to the tower and ability databases, upgrade prices, the star
// award of a won level, and the tower unlocks of the running level.

#include <string>

#include "engine/core/component.h"
#include "game/progress/upgrade_prices.h"

namespace game {

/// The seven per-type tower updates, on the tower database.
class TowerUpgrades : public engine::Component {
  GARRISON_CLASS(TowerUpgrades, engine::Component)
 public:
  static void GunUpdate();
  static void SlowUpdate();
  static void MissileUpdate();
  static void LaserUpdate();
  static void PowerUpdate();
  static void IceUpdate();
  static void LightingUpdate();
  /// All seven, as a level's build menu runs them.
  static void ApplyAll();
  static float GetHs(int level);
};

/// The buff and atom upgrades, on the ability database.
class AbilityUpgrades : public engine::Component {
  GARRISON_CLASS(AbilityUpgrades, engine::Component)
 public:
  static void AbilityUpdate();
};

/// The upgrade shop's prices.
class UpgradePrices : public engine::Component {
  GARRISON_CLASS(UpgradePrices, engine::Component)
 public:
  static HesoEntry CheckHeso(const std::string& key);
  /// The price of the next level when `level` levels are bought.
  static int GetPrice(const std::string& key, int level);
};

/// The award of a won level.
class StarAward : public engine::Component {
  GARRISON_CLASS(StarAward, engine::Component)
 public:
  /// Awards the current level with `score` life left; returns the stars won.
  static int AddStar(int score);
  static int CheckReward(const std::string& levelName, int starNum);
  static int StarsForLife(int score);
};

/// The running level's tower unlocks.
class TowerUnlocks : public engine::Component {
  GARRISON_CLASS(TowerUnlocks, engine::Component)
 public:
  /// The unlock rules for the level being played.
  static void CheckTowerUnlock();
  /// Takes the locked types out of the build manager's towers.
  static void FilterBuildableTowers();
  static void UnlockAllTowers();
};

}  // namespace game
