#pragma once
// Four tower types start locked and open by the level reached, the stars collected or the coin
// packs bought; a locked type is taken out of the level's buildable towers before the build
// menu makes its buttons. (The start screen and the star counter open all four on every visit,
// so in normal play the rules only decide while a key is still false.)

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "platform/level_progress.h"

namespace game {

class UnitTower;

/// A lockable tower type: the buildable template it guards and its unlock key.
struct TowerLock {
  const char* towerName;
  const char* key;
};

/// Laser, power buff, ice and lightning, in that order.
extern const TowerLock kTowerLocks[4];

/// Opens what the player has earned, in a level with that name: laser from level 6, power buff at
/// 30 stars or one pack bought, ice at 45 stars or two packs, lightning at 60 stars or three. Keys
/// are only ever set; try-out ("Try...") and endless ("End...") levels change nothing. Stars are
/// counted over the group.
void CheckTowerUnlock(const std::string& levelName,
                      const std::string& groupName = platform::LevelProgress::kDefaultGroup);

/// Sets all four unlock keys (ice, lightning, power buff, laser).
void UnlockAllTowers();

/// Removes every tower named after a locked type from the list; the rest keep their order.
void FilterLockedTowers(std::vector<engine::Ref<UnitTower>>& buildable);

}  // namespace game
