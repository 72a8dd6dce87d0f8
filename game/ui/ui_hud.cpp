/*
 * Fills the labels and button faces from the game's current state at start, then follows events
 * for life, resources, waves and fast-forward, while the countdown and the pause look are polled
 * each frame. The life and resource handlers read the totals again instead of adding up the
 * changes they are given, so OnStart can call OnLife with a plain 0. The spawn button is hidden by
 * moving it off the screen, so its home position must be read before the first move.
 */
#include "game/ui/ui_hud.h"

#include <cmath>
#include <cstdio>

#include "engine/core/scene_object.h"
#include "engine/core/static_reset.h"
#include "engine/math/text_format.h"
#include "game/core/game_control.h"
#include "game/core/garn.h"
#include "game/perks/perk_manager.h"
#include "game/resources/resource_manager.h"
#include "game/ui/ui_main_control.h"
#include "game/ui/ui_perk_menu.h"
#include "game/waves/spawn_manager.h"

namespace game {

namespace {
engine::Ref<UIHUD> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });

constexpr engine::Vec2 kAway{0, 99999};
}  // namespace

GARRISON_REGISTER(UIHUD) {
  r.Field("txtLife", &UIHUD::txtLife);
  r.Field("txtWave", &UIHUD::txtWave);
  r.Field("rscItemList", &UIHUD::rscItemList);
  r.Field("txtTimer", &UIHUD::txtTimer);
  r.Field("butSpawn", &UIHUD::butSpawn);
  r.Field("butSpawnDefaultPos", &UIHUD::butSpawnDefaultPos);
  r.Field("butFF", &UIHUD::butFF);
  r.Field("butPerkMenuObj", &UIHUD::butPerkMenuObj);
  r.Field("butMenu", &UIHUD::butMenu);
  r.Field("menuIcon", &UIHUD::menuIcon);
  r.Field("resumeIcon", &UIHUD::resumeIcon);
  r.Field("pausedObj", &UIHUD::pausedObj);
  r.StaticOp("GetInstance", &UIHUD::GetInstance);
  r.Op("OnLife", &UIHUD::OnLife);
  r.Op("OnResourceChanged", &UIHUD::OnResourceChanged);
  r.Op("OnNewWave", &UIHUD::OnNewWave);
  r.Op("OnEnableSpawn", &UIHUD::OnEnableSpawn);
  r.Op("OnSpawnButton", &UIHUD::OnSpawnButton);
  r.Op("OnFFButton", &UIHUD::OnFFButton);
  r.Op("OnFastForward", &UIHUD::OnFastForward);
  r.Op("OnPerkButton", &UIHUD::OnPerkButton);
  r.Op("OnMenuButton", &UIHUD::OnMenuButton);
}

UIHUD* UIHUD::Instance() { return instance.Get(); }

void UIHUD::OnCreate() {
  if (!instance) instance = this;
}

void UIHUD::OnActivate() {
  GARN::onLifeE.Subscribe<&UIHUD::OnLife>(this);
  GARN::onFastForwardE.Subscribe<&UIHUD::OnFastForward>(this);
  GARN::onNewWaveE.Subscribe<&UIHUD::OnNewWave>(this);
  GARN::onEnableSpawnE.Subscribe<&UIHUD::OnEnableSpawn>(this);
  GARN::onResourceE.Subscribe<&UIHUD::OnResourceChanged>(this);
}

void UIHUD::OnDeactivate() {
  GARN::onLifeE.Unsubscribe<&UIHUD::OnLife>(this);
  GARN::onFastForwardE.Unsubscribe<&UIHUD::OnFastForward>(this);
  GARN::onNewWaveE.Unsubscribe<&UIHUD::OnNewWave>(this);
  GARN::onEnableSpawnE.Unsubscribe<&UIHUD::OnEnableSpawn>(this);
  GARN::onResourceE.Unsubscribe<&UIHUD::OnResourceChanged>(this);
}

void UIHUD::OnStart() {
  BuildResourceItems(rscItemList);
  SetLabel(txtTimer, "");
  butSpawn.Init();
  if (butSpawn.rectT) {
    // Read before OnNewWave(0) below moves the button away; otherwise OnEnableSpawn would bring it
    // back to the far-off place.
    const engine::Vec2 at = butSpawn.rectT->position;
    butSpawnDefaultPos = {at.x, at.y, 0};
  }
  butFF.Init();
  butMenu.Init();
  // The perk button opens the perk menu, so it shows where a level has both.
  if (butPerkMenuObj) butPerkMenuObj->SetActive(PerkManager::IsOn() && UIPerkMenu::Instance());
  OnFastForward(GameControl::IsFastForwardOn());
  OnLife(0);
  OnNewWave(0);
  OnEnableSpawn();
  UpdatePauseState();
}

void UIHUD::OnLife(int) {
  std::string text = std::to_string(GameControl::GetPlayerLife());
  // A life of 15 reads "15/20" with a cap of 20, and just "15" when the cap is 0 or less.
  if (GameControl::GetPlayerLifeCap() > 0) text += "/" + std::to_string(GameControl::GetPlayerLifeCap());
  SetLabel(txtLife, text);
}

void UIHUD::OnResourceChanged(const std::vector<int>&) {
  const std::vector<Rsc>& resources = ResourceManager::GetResourceList();
  // Stops at the end of the shorter list, so an item without a resource, or a resource without an
  // item, is passed over.
  for (std::size_t i = 0; i < rscItemList.size() && i < resources.size(); ++i) {
    // Sixteen characters hold any 32-bit value: the longest, -2147483648, takes 11 and the closing
    // null.
    char text[16];
    std::snprintf(text, sizeof text, "%d", resources[i].value);
    if (rscItemList[i].label) rscItemList[i].label->text.assign(text);
  }
}

void UIHUD::OnNewWave(int waveID) {
  std::string text = "Wave: " + std::to_string(waveID);
  if (SpawnManager::GetTotalWaveCount() > 0) text += "/" + std::to_string(SpawnManager::GetTotalWaveCount());
  SetLabel(txtWave, text);
  // The button stays away until onEnableSpawnE brings it back through OnEnableSpawn.
  MoveSpawnButtonAway();
  if (waveID >= 1) SetLabel(butSpawn.label, "Next Wave");
}

void UIHUD::OnEnableSpawn() {
  SetPanelPlace(butSpawn.rectT.Get(), {butSpawnDefaultPos.x, butSpawnDefaultPos.y});
  if (butSpawn.rootObj) butSpawn.rootObj->SetActive(true);
}

void UIHUD::OnSpawnButton() {
  SpawnManager::Spawn();
  MoveSpawnButtonAway();
  SetLabel(butSpawn.label, "Next Wave");
}

// Only the position changes; the button's object stays active.
void UIHUD::MoveSpawnButtonAway() { SetPanelPlace(butSpawn.rectT.Get(), kAway); }

// Only asks for the change; the button's faces are set in OnFastForward, the handler of
// onFastForwardE.
void UIHUD::OnFFButton() { GameControl::FastForward(!GameControl::IsFastForwardOn()); }

void UIHUD::OnFastForward(bool flag) {
  SetImageOn(butFF.imgIcon, !flag);
  // The lit face says fast-forward is on.
  SetImageOn(butFF.imgHighlight, flag);
}

void UIHUD::OnPerkButton() {
  if (UIPerkMenu::Instance()) UIMainControl::OnPerkMenu();
}

void UIHUD::OnMenuButton() { UIMainControl::TogglePause(); }

void UIHUD::OnFrame() {
  UpdateTimer();
  UpdatePauseState();
}

void UIHUD::UpdateTimer() {
  if (!txtTimer) return;
  const float t = SpawnManager::GetTimeToNextSpawn();
  // The text is written only when what it says changes.
  const int shown = t <= 0   ? -2
                    : t < 60 ? static_cast<int>(std::lround(t * 10))
                             : -3 - static_cast<int>(t / 60);
  // The key keeps three cases apart: -2 for no countdown, tenths from 0 up for less than a minute,
  // and -4 or lower for whole minutes. At 12.34 s it is 123 and at 125 s it is -5, so above a
  // minute the label is written once a minute. The starting value of -2 matches the empty label
  // OnStart sets.
  if (shown == shownTimer_) return;
  shownTimer_ = shown;
  char text[48];
  if (t <= 0) {
    text[0] = '\0';
  } else if (t < 60) {
    std::snprintf(text, sizeof text, "Next Wave in %ss", engine::FormatFixed(t, 1).c_str());
  } else {
    // Minutes are rounded down: 125 s reads "Next Wave in 2m".
    std::snprintf(text, sizeof text, "Next Wave in %sm", engine::FormatFixed(std::floor(t / 60), 0).c_str());
  }
  txtTimer->text.assign(text);
}

void UIHUD::UpdatePauseState() {
  // The perk menu pauses the game too, through UIMainControl::OnPerkMenu, but must not bring up
  // the pause banner.
  const int paused = GameControl::IsGamePaused() && !UIPerkMenu::IsOn() ? 1 : 0;
  // shownPause_ starts at -1, which matches neither state, so the first call always sets the look.
  if (paused == shownPause_) return;
  shownPause_ = paused;
  if (pausedObj) pausedObj->SetActive(paused == 1);
  const engine::Sprite& face = paused ? resumeIcon : menuIcon;
  if (butMenu.imgIcon && face) butMenu.imgIcon->sprite = face;
}

}  // namespace game
