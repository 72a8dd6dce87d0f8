/*
 * Sets the saved unlock keys, by progress or all at once, and strips locked towers from a build
 * list by reading those keys as they stand, so unlocking has to come before filtering.
 */
#include "game/progress/tower_unlock.h"

#include <algorithm>

#include "game/build/unit_tower.h"
#include "game/progress/key_save.h"
#include "game/progress/stars.h"
#include "platform/platform.h"

namespace game {

const TowerLock kTowerLocks[4] = {
    {"Laser Tower 1", KeySave::KeyUnlockLaser},
    {"Power Buff Tower 1", KeySave::KeyUnlockPower},
    {"Ice Tower 1", KeySave::KeyUnlockIce},
    {"Lighting Beam 1", KeySave::KeyUnlockLighting},
};

namespace {

// Saves only what changes: every save is a write to disk.
void Unlock(const char* key) {
  platform::SaveStore& saves = platform::Platform::Get().Saves();
  if (!saves.LoadBool(key)) saves.SaveBool(key, true);
}

}  // namespace

void CheckTowerUnlock(const std::string& levelName, const std::string& groupName) {
  if (levelName.starts_with("Try") || levelName.starts_with("End")) return;
  if (LevelNumber(levelName) >= 6) Unlock(KeySave::KeyUnlockLaser);
  const int stars = CountAcquiredStars(groupName);
  const int purchases = platform::Platform::Get().Saves().LoadInt(KeySave::KeyPurchaseNum);
  // Each rule stands alone and either count is enough: 44 stars and one pack open the power buff
  // here, but not ice, which needs 45 stars or two packs.
  if (stars >= 30 || purchases >= 1) Unlock(KeySave::KeyUnlockPower);
  if (stars >= 45 || purchases >= 2) Unlock(KeySave::KeyUnlockIce);
  if (stars >= 60 || purchases >= 3) Unlock(KeySave::KeyUnlockLighting);
}

void UnlockAllTowers() {
  for (const char* key :
       {KeySave::KeyUnlockIce, KeySave::KeyUnlockLighting, KeySave::KeyUnlockPower, KeySave::KeyUnlockLaser})
    Unlock(key);
}

void FilterLockedTowers(std::vector<engine::Ref<UnitTower>>& buildable) {
  platform::SaveStore& saves = platform::Platform::Get().Saves();
  for (const TowerLock& lock : kTowerLocks) {
    if (saves.LoadBool(lock.key)) continue;
    std::erase_if(buildable, [&](const engine::Ref<UnitTower>& tower) {
      // Null entries are kept, and the name must match exactly, so a template with a different
      // unitName stays buildable.
      return tower && tower->unitName == lock.towerName;
    });
  }
}

}  // namespace game
