/*
 * Seeds the saves on a first run, then sets the endless button, its lock image and the purchase
 * offer from them. OnCreate drives this for the start screen, and PrepareSavesAsStartScreen makes
 * a first run's save changes with no component, so both go through the static methods. The
 * existence of KeyPurchaseNum is the one sign of a first run, which is why it is tested before the
 * defaults are written.
 */
#include "game/progress/start_control.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/gui/gui_controls.h"
#include "game/core/databases.h"
#include "game/progress/key_save.h"
#include "game/progress/stars.h"
#include "game/progress/start_save.h"
#include "game/progress/tower_unlock.h"
#include "platform/platform.h"

namespace game {

GARRISON_REGISTER(StartControl) {
  r.Field("EndlessButton", &StartControl::EndlessButton);
  r.Field("LockImage", &StartControl::LockImage);
  r.Field("GroupName", &StartControl::GroupName);
  r.Field("FirstPurchaseObj", &StartControl::FirstPurchaseObj);
  r.StaticOp("IsFirstRun", &StartControl::IsFirstRun);
  r.StaticOp("WriteFirstRunDefaults", &StartControl::WriteFirstRunDefaults);
  r.StaticOp("CheckTowerUnlock", &StartControl::CheckTowerUnlock);
  r.StaticOp("CountAcquiredStars", &StartControl::CountAcquiredStars);
  r.StaticOp("CountAvailableStars", &StartControl::CountAvailableStars);
  r.StaticOp("checkLastLvUnlock", &StartControl::checkLastLvUnlock);
}

// Tests that the key exists, not its value, so a saved count of 0 already means a later run.
bool StartControl::IsFirstRun() { return !platform::Platform::Get().Saves().Exists(KeySave::KeyPurchaseNum); }

void StartControl::WriteFirstRunDefaults() {
  platform::Platform& stores = platform::Platform::Get();
  platform::SaveStore& saves = stores.Saves();
  const platform::DateTime now = stores.Time().LocalNow();  // both gift clocks start together
  engine::Log::Info("Save2");
  for (const char* key :
       {KeySave::KeyUnlockLaser, KeySave::KeyUnlockPower, KeySave::KeyUnlockIce, KeySave::KeyUnlockLighting})
    saves.SaveBool(key, false);
  // From this write on IsFirstRun returns false, so the next visit does not write the defaults
  // over the player's progress.
  saves.SaveInt(KeySave::KeyPurchaseNum, 0);
  for (const char* key : {KeySave::KeyTutorial, KeySave::KeyAds, KeySave::KeyRate, KeySave::KeySound})
    saves.SaveBool(key, false);
  saves.SaveInt(KeySave::KeyPopup, 0);
  saves.SaveInt(KeySave::KeyBestEndless, 0);
  saves.SaveBool(KeySave::KeyFirstPlay, false);
  saves.SaveDateTime(KeySave::KeyLastDay, now);
  saves.SaveBool(KeySave::KeyHack, false);
  saves.SaveInt(KeySave::KeyVipLv, 0);
  saves.SaveInt(KeySave::KeyVipPoint, 0);
  saves.SaveBool(KeySave::KeyFirstVipDay, false);
  saves.SaveDateTime(KeySave::KeyLastVipDay, now);
}

void StartControl::CheckTowerUnlock() { UnlockAllTowers(); }

int StartControl::CountAcquiredStars(const std::string& groupName) {
  // The game:: qualifier reaches the free function; without it the name would find this method,
  // which would call itself without end.
  return game::CountAcquiredStars(groupName);
}

int StartControl::CountAvailableStars(const std::string& groupName) {
  return game::CountAvailableStars(groupName);
}

int StartControl::checkLastLvUnlock() {
  return LevelNumber(platform::Platform::Get().Levels().LastUnlockedLevelName());
}

void StartControl::OnCreate() {
  engine::Application::SetVSync(false);
  engine::Application::SetTargetFrameRate(60);
  platform::SaveStore& saves = platform::Platform::Get().Saves();
  if (IsFirstRun()) {
    WriteFirstRunDefaults();
    SetEndlessOpen(false);
    if (FirstPurchaseObj) FirstPurchaseObj->SetActive(true);
  } else {
    // The gate is inclusive: 44 stars keep the button locked and 45 open it.
    SetEndlessOpen(CountAcquiredStars(GroupName) >= kEndlessStars);
    if (FirstPurchaseObj) FirstPurchaseObj->SetActive(saves.LoadInt(KeySave::KeyPurchaseNum) <= 0);
  }
  // Has to follow the defaults, which save false under the same four keys that this call sets to
  // true.
  CheckTowerUnlock();
}

void StartControl::SetEndlessOpen(bool open) {
  if (EndlessButton) EndlessButton->interactable = open;
  if (LockImage) LockImage->SetActive(!open);
}

void PrepareSavesAsStartScreen() {
  if (StartControl::IsFirstRun()) {
    StartControl::WriteFirstRunDefaults();
    StartControl::CheckTowerUnlock();
  }
  // CaptureOnce makes the same test, but its argument is evaluated before the call, so testing
  // here spares loading the tower database once the stats are saved.
  if (!platform::Platform::Get().Saves().Exists(KeySave::SaveRange)) StartSave::CaptureOnce(TowerDB::Load());
}

}  // namespace game
