/*
 * Makes the progression functions callable by name, without an instance, by supplying what they
 * otherwise take as arguments: the tower or ability database, the current level's name, or the
 * build manager's tower list. The rules themselves stay in the free functions. Several of these
 * operations change shared state, namely the databases, the level progress, the coins and the
 * unlocks, so calling one from a screen has lasting effects beyond that screen.
 */
#include "game/progress/progress_operations.h"

#include "game/build/build_manager.h"
#include "game/core/databases.h"
#include "game/progress/ability_upgrades.h"
#include "game/progress/stars.h"
#include "game/progress/tower_unlock.h"
#include "game/progress/tower_upgrades.h"
#include "platform/platform.h"

namespace game {

// The strings are the names that callers use, so renaming a method is harmless to them only while
// its string stays the same.
GARRISON_REGISTER(TowerUpgrades) {
  r.StaticOp("GunUpdate", &TowerUpgrades::GunUpdate);
  r.StaticOp("SlowUpdate", &TowerUpgrades::SlowUpdate);
  r.StaticOp("MissileUpdate", &TowerUpgrades::MissileUpdate);
  r.StaticOp("LaserUpdate", &TowerUpgrades::LaserUpdate);
  r.StaticOp("PowerUpdate", &TowerUpgrades::PowerUpdate);
  r.StaticOp("IceUpdate", &TowerUpgrades::IceUpdate);
  r.StaticOp("LightingUpdate", &TowerUpgrades::LightingUpdate);
  r.StaticOp("ApplyAll", &TowerUpgrades::ApplyAll);
  r.StaticOp("GetHs", &TowerUpgrades::GetHs);
}

GARRISON_REGISTER(AbilityUpgrades) { r.StaticOp("AbilityUpdate", &AbilityUpgrades::AbilityUpdate); }

GARRISON_REGISTER(UpgradePrices) {
  r.StaticOp("CheckHeso", &UpgradePrices::CheckHeso);
  r.StaticOp("GetPrice", &UpgradePrices::GetPrice);
}

GARRISON_REGISTER(StarAward) {
  r.StaticOp("AddStar", &StarAward::AddStar);
  r.StaticOp("CheckReward", &StarAward::CheckReward);
  r.StaticOp("StarsForLife", &StarAward::StarsForLife);
}

GARRISON_REGISTER(TowerUnlocks) {
  r.StaticOp("CheckTowerUnlock", &TowerUnlocks::CheckTowerUnlock);
  r.StaticOp("FilterBuildableTowers", &TowerUnlocks::FilterBuildableTowers);
  r.StaticOp("UnlockAllTowers", &TowerUnlocks::UnlockAllTowers);
}

// Throughout this file, game:: selects the free function where the member has the same name.
// Without it the member hides the free one, and GetHs, whose parameters match, would call itself.
void TowerUpgrades::GunUpdate() { game::GunUpdate(TowerDB::Load()); }
void TowerUpgrades::SlowUpdate() { game::SlowUpdate(TowerDB::Load()); }
void TowerUpgrades::MissileUpdate() { game::MissileUpdate(TowerDB::Load()); }
void TowerUpgrades::LaserUpdate() { game::LaserUpdate(TowerDB::Load()); }
void TowerUpgrades::PowerUpdate() { game::PowerUpdate(TowerDB::Load()); }
void TowerUpgrades::IceUpdate() { game::IceUpdate(TowerDB::Load()); }
void TowerUpgrades::LightingUpdate() { game::LightingUpdate(TowerDB::Load()); }
void TowerUpgrades::ApplyAll() { ApplyTowerUpgrades(TowerDB::Load()); }
float TowerUpgrades::GetHs(int level) { return game::GetHs(level); }

// Writes to the list that AbilityDB::Load returns, where the buff has to be at position 0 and the
// atom strike at position 1.
void AbilityUpgrades::AbilityUpdate() { game::AbilityUpdate(AbilityDB::Load()); }

HesoEntry UpgradePrices::CheckHeso(const std::string& key) { return game::CheckHeso(key); }
int UpgradePrices::GetPrice(const std::string& key, int level) { return UpgradePrice(key, level); }

// Only the stars are returned, but the coins have already been added by then. Each call is a full
// award, so a second call for the same win pays again.
int StarAward::AddStar(int score) { return game::AddStar(score).stars; }
int StarAward::CheckReward(const std::string& levelName, int starNum) {
  // Computes an amount without paying it. The amount includes a random draw, so it does not
  // foretell what AddStar will pay.
  return game::CheckReward(levelName, starNum);
}
int StarAward::StarsForLife(int score) { return game::StarsForLife(score); }

void TowerUnlocks::CheckTowerUnlock() {
  game::CheckTowerUnlock(platform::Platform::Get().Levels().CurrentLevelName());
}

void TowerUnlocks::FilterBuildableTowers() {
  // Without a build manager there is no tower list to filter, and the call does nothing.
  if (BuildManager* manager = BuildManager::GetInstance()) FilterLockedTowers(manager->towerList);
}

void TowerUnlocks::UnlockAllTowers() { game::UnlockAllTowers(); }

}  // namespace game
