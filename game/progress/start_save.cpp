/*
 * Copies the stats of the tower templates into one list per stat and saves the lists the first
 * time only. OnCreate loads the database, splits it into the component's lists and saves those,
 * while CaptureOnce goes from a given tower list to the saves without a component. Both end in
 * SaveOnce, where the existence of SaveRange stands for the whole set.
 */
#include "game/progress/start_save.h"

#include "engine/core/log.h"
#include "game/build/unit_tower.h"
#include "game/core/databases.h"
#include "game/progress/key_save.h"
#include "platform/platform.h"

namespace game {

namespace {

// The component's lists in save order.
constexpr std::vector<float> StartSave::*kListFields[kBaseStatCount] = {
    &StartSave::AllRange,      &StartSave::AllDamageMin, &StartSave::AllDamageMax, &StartSave::AllCrit,
    &StartSave::AllStunChance, &StartSave::AllStunTime,  &StartSave::AllCooldown,  &StartSave::AllSlowPower,
    &StartSave::AllSlowTime,   &StartSave::AllBshield,   &StartSave::AllPshield,   &StartSave::AllAoe,
    &StartSave::AllDamageBuff};

void SaveOnce(const BaseStatLists& lists) {
  platform::SaveStore& saves = platform::Platform::Get().Saves();
  if (saves.Exists(KeySave::SaveRange)) {
    engine::Log::Info("Vao 1");
    return;
  }
  engine::Log::Info("Vao 2");
  for (BaseStat stat : AllBaseStats()) saves.SaveFloats(BaseStatKey(stat), lists[stat]);
}

}  // namespace

GARRISON_REGISTER(StartSave) {
  r.Field("TowerDbList", &StartSave::TowerDbList);
  r.Field("AllRange", &StartSave::AllRange);
  r.Field("AllDamageMin", &StartSave::AllDamageMin);
  r.Field("AllDamageMax", &StartSave::AllDamageMax);
  r.Field("AllCrit", &StartSave::AllCrit);
  r.Field("AllStunChance", &StartSave::AllStunChance);
  r.Field("AllStunTime", &StartSave::AllStunTime);
  r.Field("AllCooldown", &StartSave::AllCooldown);
  r.Field("AllSlowPower", &StartSave::AllSlowPower);
  r.Field("AllSlowTime", &StartSave::AllSlowTime);
  r.Field("AllBshield", &StartSave::AllBshield);
  r.Field("AllPshield", &StartSave::AllPshield);
  r.Field("AllAoe", &StartSave::AllAoe);
  r.Field("AllDamageBuff", &StartSave::AllDamageBuff);
  r.Op("GetTowerData", &StartSave::GetTowerData);
  r.Op("SaveGamedata", &StartSave::SaveGamedata);
}

void StartSave::OnCreate() {
  TowerDbList = TowerDB::Load();
  // Fills the lists that SaveGamedata reads, so it has to come first. They are rebuilt on each
  // visit, even from templates that already carry upgrades; only the saved copy stays as first
  // captured.
  GetTowerData();
  SaveGamedata();
}

void StartSave::GetTowerData() {
  BaseStatLists lists = BaseStatLists::FromTowers(TowerDbList);
  // Position i must mean the same stat in kListFields and in lists.lists, or a stat would be saved
  // under another one's key.
  for (std::size_t i = 0; i < kBaseStatCount; ++i) this->*kListFields[i] = std::move(lists.lists[i]);
}

void StartSave::SaveGamedata() { SaveOnce(Lists()); }

void StartSave::CaptureOnce(const std::vector<engine::Ref<UnitTower>>& towerDbList) {
  // Returning here skips building the lists, and SaveOnce's log line with it.
  if (platform::Platform::Get().Saves().Exists(KeySave::SaveRange)) return;
  SaveOnce(BaseStatLists::FromTowers(towerDbList));
}

BaseStatLists StartSave::Lists() const {
  BaseStatLists lists;
  for (std::size_t i = 0; i < kBaseStatCount; ++i) lists.lists[i] = this->*kListFields[i];
  return lists;
}

}  // namespace game
