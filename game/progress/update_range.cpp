/*
 * Scales range markers by how far upgrades have stretched a template's range, comparing the tower
 * database with the saved base range when the component is created, so upgrades applied later show
 * only after another UpdateRageFc call.
 */
#include "game/progress/update_range.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/build/unit_tower.h"
#include "game/core/databases.h"
#include "game/progress/key_save.h"
#include "platform/platform.h"

namespace game {

GARRISON_REGISTER(UpdateRange) {
  r.Field("TowerDbList", &UpdateRange::TowerDbList);
  r.Field("Particle", &UpdateRange::Particle);
  r.Field("MainRange", &UpdateRange::MainRange);
  r.Field("RangeID", &UpdateRange::RangeID);
  r.Op("UpdateRageFc", &UpdateRange::UpdateRageFc);
}

GARRISON_REGISTER(UpdateAbilityRange) {}

void UpdateRange::OnCreate() {
  TowerDbList = TowerDB::Load();
  // Without save data (a bare test scene) there are no base ranges, and the markers stay as
  // authored.
  MainRange.clear();
  if (platform::Platform::IsOpen()) {
    MainRange = platform::Platform::Get().Saves().LoadFloats(KeySave::SaveRange);
  }
  UpdateRageFc(RangeID);
}

void UpdateRange::UpdateRageFc(int towerID) {
  if (towerID < 0 || towerID >= static_cast<int>(TowerDbList.size())) return;
  // A base of 0 would make the division below give infinity or NaN.
  if (towerID >= static_cast<int>(MainRange.size()) || MainRange[towerID] == 0) return;
  UnitTower* tower = TowerDbList[towerID].Get();
  if (!tower || tower->stats.empty()) return;
  // A base of 4 upgraded to 5 gives 1.25 on all three axes. The scale is set rather than
  // multiplied, so repeated calls do not build up.
  float ratio = tower->stats[0].range / MainRange[towerID];
  for (const auto& marker : Particle) {
    if (marker) marker->GetTransform().SetLocalScale({ratio, ratio, ratio});
  }
}

}  // namespace game
