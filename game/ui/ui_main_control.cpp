/*
 * Turns taps and the Escape key into selection, building and pausing, and gives the rest of the
 * interface its shared switches, scale factor and fades. The static calls work through one
 * instance, the first created; without it the switches read false and requests do nothing, except
 * fades, which finish at once. A tap goes from OnFrame to OnCursorDown, which leads to either the
 * tower view or the build menu. Work that takes several frames runs as routines on the instance,
 * timed by real or unscaled time so that it goes on while the game's time stands still.
 */
#include "game/ui/ui_main_control.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/static_reset.h"
#include "engine/display/screen.h"
#include "engine/input/input.h"
#include "game/abilities/ability_manager.h"
#include "game/build/build_info.h"
#include "game/build/build_manager.h"
#include "game/build/unit_tower.h"
#include "game/core/game_control.h"
#include "game/core/garn.h"
#include "game/ui/ui_ability_button.h"
#include "game/ui/ui_build_button.h"
#include "game/ui/ui_fps.h"
#include "game/ui/ui_hud.h"
#include "game/ui/ui_object.h"
#include "game/ui/ui_pause_menu.h"
#include "game/ui/ui_perk_menu.h"
#include "game/ui/ui_tower_view.h"

namespace game {

namespace {

engine::Ref<UIMainControl> instance;
// OnVictory is static like the instance, so its subscribers would outlive a reset if they were not
// cleared here.
const engine::StaticReset resetInstance([] {
  instance.Reset();
  UIMainControl::OnVictory.Clear();
});

// Where the camera would be moved to a selected tower or build point. The level camera is fixed
// until the camera control lands; then this is where it is told.
void CentreCameraOn(engine::Vec3) {}

void Deactivate(engine::Component* component) {
  if (component) component->Object().SetActive(false);
}

}  // namespace

GameEvent<bool> UIMainControl::OnVictory;

GARRISON_REGISTER(UIMainControl) {
  r.Field("perkMenuOnly", &UIMainControl::perkMenuOnly);
  r.Field("touchMode", &UIMainControl::touchMode);
  r.Field("usePieBuildMenu", &UIMainControl::usePieBuildMenu);
  r.Field("enableHPOverlay", &UIMainControl::enableHPOverlay);
  r.Field("enableTextOverlay", &UIMainControl::enableTextOverlay);
  r.Field("alwaysShowNextButton", &UIMainControl::alwaysShowNextButton);
  r.Field("uiBlurEffect", &UIMainControl::uiBlurEffect);
  r.Field("autoCenterCamera", &UIMainControl::autoCenterCamera);
  r.Field("limitScale", &UIMainControl::limitScale);
  r.Field("scalerList", &UIMainControl::scalerList);
  r.Field("enableInput", &UIMainControl::enableInput);
  r.StaticOp("InTouchMode", &UIMainControl::InTouchMode);
  r.StaticOp("UsePieMenu", &UIMainControl::UsePieMenu);
  r.StaticOp("EnableHPOverlay", &UIMainControl::EnableHPOverlay);
  r.StaticOp("EnableTextOverlay", &UIMainControl::EnableTextOverlay);
  r.StaticOp("AlwaysShowNextButton", &UIMainControl::AlwaysShowNextButton);
  r.StaticOp("GetScaleFactor", &UIMainControl::GetScaleFactor);
  r.StaticOp("EnableInput", &UIMainControl::EnableInput);
  r.StaticOp("DisableInput", &UIMainControl::DisableInput);
  r.StaticOp("InputEnabled", &UIMainControl::InputEnabled);
  r.StaticOp("ClearSelectedTower", &UIMainControl::ClearSelectedTower);
  r.StaticOp("OnPerkMenu", &UIMainControl::OnPerkMenu);
  r.StaticOp("ClosePerkMenu", &UIMainControl::ClosePerkMenu);
  r.StaticOp("TogglePause", &UIMainControl::TogglePause);
  r.StaticOp("PauseGame", &UIMainControl::PauseGame);
  r.StaticOp("ResumeGame", &UIMainControl::ResumeGame);
  r.StaticOp("FadeIn", &UIMainControl::FadeIn);
  r.StaticOp("FadeOut", &UIMainControl::FadeOut);
  r.Op("OnCursorDown", &UIMainControl::OnCursorDown);
  r.Op("OnGameOver", &UIMainControl::OnGameOver);
  r.Op("OnFPSMode", &UIMainControl::OnFPSMode);
}

UIMainControl* UIMainControl::Instance() { return instance.Get(); }

bool UIMainControl::InTouchMode() { return instance && instance->touchMode; }
bool UIMainControl::UsePieMenu() { return instance && instance->usePieBuildMenu; }
bool UIMainControl::EnableHPOverlay() { return instance && instance->enableHPOverlay; }
bool UIMainControl::EnableTextOverlay() { return instance && instance->enableTextOverlay; }
bool UIMainControl::AlwaysShowNextButton() { return instance && instance->alwaysShowNextButton; }

float UIMainControl::GetScaleFactor() {
  // The first scaler speaks for the whole interface; without one, callers' positions stay in
  // screen pixels.
  if (!instance || instance->scalerList.empty() || !instance->scalerList.front()) return 1;
  const engine::GuiScaler& scaler = *instance->scalerList.front();
  // The scaler's own factor: for a scaler that follows the screen width this is the reference
  // width over the screen width; one that follows the height (or both) is measured the same way.
  const float factor = scaler.Factor(static_cast<float>(engine::Screen::Width()),
                                     static_cast<float>(engine::Screen::Height()));
  // Turned round so that callers can multiply a screen position by it: a factor of 2 gives 0.5. A
  // factor of 0 or less gives 1, which avoids dividing by zero or flipping positions.
  return factor > 0 ? 1 / factor : 1;
}

void UIMainControl::EnableInput() {
  if (instance) instance->enableInput = true;
}

void UIMainControl::DisableInput() {
  if (instance) instance->enableInput = false;
}

bool UIMainControl::InputEnabled() { return instance && instance->enableInput; }

void UIMainControl::ClearSelectedTower() {
  if (!instance) return;
  // The selection and the panel that shows it are cleared together, so neither is left without the
  // other.
  GameControl::SelectTower(nullptr);
  UITowerView::Hide();
}

void UIMainControl::OnPerkMenu() {
  if (!instance) return;
  UITowerView::Hide();
  GameControl::PauseGame();
  UIPerkMenu::Show();
  // Set last, so the scale is 0 whatever the calls above did to it.
  engine::Time::SetTimeScale(0);
}

void UIMainControl::ClosePerkMenu() {
  if (instance) instance->StartRoutine(instance->ClosePerkMenuRoutine());
}

engine::Routine UIMainControl::ClosePerkMenuRoutine() {
  GameControl::ResumeGame();
  UIPerkMenu::Hide();
  // OnPerkMenu set the time scale to 0, where game time does not advance, so this wait counts real
  // time.
  co_await StartRoutine(WaitForRealSeconds(0.25));
  // A pause or fast-forward asked for meanwhile keeps its own time scale.
  if (GameControl::IsGamePlaying() && !GameControl::IsFastForwardOn()) engine::Time::SetTimeScale(1);
}

void UIMainControl::TogglePause() {
  if (!instance) return;
  // In a state that is neither playing nor paused, the request is ignored.
  if (GameControl::IsGamePlaying()) {
    PauseGame();
  } else if (GameControl::IsGamePaused()) {
    ResumeGame();
  }
}

void UIMainControl::PauseGame() {
  if (!instance) return;
  engine::Log::Info("_PauseGame");
  GameControl::PauseGame();
}

void UIMainControl::ResumeGame() {
  if (instance) instance->StartRoutine(instance->ResumeGameRoutine());
}

engine::Routine UIMainControl::ResumeGameRoutine() {
  engine::Log::Info("_ResumeGame");
  GameControl::ResumeGame();
  UIPauseMenu::Hide();
  co_await StartRoutine(WaitForRealSeconds(0.25));
}

engine::Routine UIMainControl::WaitForRealSeconds(double time) {
  // The clock is read once a frame, so the wait ends on the first frame at or past the given time,
  // not exactly on it.
  const double start = engine::Time::RealTime();
  while (engine::Time::RealTime() < start + time) co_await engine::NextFrame();
}

void UIMainControl::FadeIn(engine::GuiGroup* canvasGroup, float duration, engine::SceneObject* obj) {
  // The test for a duration above 0 also keeps the routine's 1.0 / duration finite.
  if (instance && instance->Object().ActiveInHierarchy() && duration > 0) {
    instance->StartRoutine(instance->FadeInRoutine(canvasGroup, duration, obj));
    return;
  }
  // No controller to run it, or no time to take: the fade is over at once.
  if (obj) obj->SetActive(true);
  if (canvasGroup) canvasGroup->opacity = 1;
}

void UIMainControl::FadeOut(engine::GuiGroup* canvasGroup, float duration, engine::SceneObject* obj) {
  if (instance && instance->Object().ActiveInHierarchy() && duration > 0) {
    instance->StartRoutine(instance->FadeOutRoutine(canvasGroup, duration, obj));
    return;
  }
  // The same end state as FadeOutRoutine reaches: fully transparent, then inactive.
  if (canvasGroup) canvasGroup->opacity = 0;
  if (obj) obj->SetActive(false);
}

// Takes references where FadeIn takes plain pointers, because the group or object may go away
// during the frames the fade lasts; each is tested before use.
engine::Routine UIMainControl::FadeInRoutine(engine::Ref<engine::GuiGroup> group, float duration,
                                             engine::Ref<engine::SceneObject> obj) {
  // Activated before the fade, or the rising opacity would not be seen.
  if (obj) obj->SetActive(true);
  const double rate = 1.0 / duration;
  double p = 0;
  while (p < 1) {
    if (group) group->opacity = static_cast<float>(std::clamp(p, 0.0, 1.0));
    // Unscaled time keeps the fade moving at a time scale of 0. With a duration of 0.5 the rate is
    // 2, so a frame of 0.1 s adds 0.2 to p.
    p += engine::Time::UnscaledDeltaTime() * rate;
    co_await engine::NextFrame();
  }
  // The loop ends as soon as p reaches 1, without writing it, so the full opacity is set here.
  if (group) group->opacity = 1;
}

engine::Routine UIMainControl::FadeOutRoutine(engine::Ref<engine::GuiGroup> group, float duration,
                                              engine::Ref<engine::SceneObject> obj) {
  const double rate = 1.0 / duration;
  double p = 0;
  while (p < 1) {
    if (group) group->opacity = static_cast<float>(1 - std::clamp(p, 0.0, 1.0));
    p += engine::Time::UnscaledDeltaTime() * rate;
    co_await engine::NextFrame();
  }
  if (group) group->opacity = 0;
  // Deactivated only after the last step; sooner, the object would vanish before it had faded.
  if (obj) obj->SetActive(false);
}

void UIMainControl::OnCursorDown(engine::Vec2 cursorPos) {
  UnitTower* tower = GameControl::Select(cursorPos);
  // Every tap re-selects: one that hits no tower clears the range display.
  GameControl::SelectTower(tower);
  if (tower) {
    // In drag-and-drop building the bar stays up, so only the point-and-build menu gives way to
    // the tower view.
    if (!BuildManager::UseDragNDrop()) UIBuildButton::Hide();
    if (autoCenterCamera) CentreCameraOn(tower->GetTransform().Position());
    UITowerView::Show(tower);
    return;
  }
  UITowerView::Hide();
  // Drag-and-drop building starts from the bar, so a tap on the ground has no build point to
  // check.
  if (BuildManager::UseDragNDrop()) return;
  const BuildInfo bInfo = BuildManager::CheckBuildPoint(cursorPos, -1);
  // The result is passed on whatever its status; only the camera move below asks for an available
  // point. bInfo is a local, so the pointer is good only until this function returns.
  UIBuildButton::Show(&bInfo);
  if (bInfo.status == TileStatus_::Available && autoCenterCamera) CentreCameraOn(bInfo.position);
}

void UIMainControl::OnGameOver(bool won) { OnVictory.Raise(won); }

void UIMainControl::OnFPSMode(bool flag) {
  if (flag) {
    UIBuildButton::Hide();
    UIAbilityButton::Hide();
    UIFPS::Show();
  } else {
    // There is no build point to return to, so null is passed and only the drag-and-drop bar comes
    // back.
    UIBuildButton::Show(nullptr);
    UIAbilityButton::Show();
    UIFPS::Hide();
  }
}

void UIMainControl::OnCreate() {
  if (!instance) instance = this;
  // A touch screen plays in touch mode whatever the level says: there is no hover to show a tip.
  if (engine::Input::TouchMode()) touchMode = true;
}

void UIMainControl::OnActivate() {
  GARN::onGameOverE.Subscribe<&UIMainControl::OnGameOver>(this);
  GARN::onFPSModeE.Subscribe<&UIMainControl::OnFPSMode>(this);
}

void UIMainControl::OnDeactivate() {
  GARN::onGameOverE.Unsubscribe<&UIMainControl::OnGameOver>(this);
  GARN::onFPSModeE.Unsubscribe<&UIMainControl::OnFPSMode>(this);
}

void UIMainControl::OnStart() {
  // Runs before the perk menu may open, so the menu appears with the scale mode already chosen.
  if (limitScale) LimitScale();
  if (perkMenuOnly) ShowPerkMenuOnly();
}

void UIMainControl::LimitScale() {
  const auto width = static_cast<float>(engine::Screen::Width());
  for (const engine::Ref<engine::GuiScaler>& scaler : scalerList) {
    if (!scaler) continue;
    // A reference width of 1920 scales with a screen 1280 wide, but keeps constant pixels on one
    // of 1920 or more.
    scaler->mode = scaler->referenceSize.x > width ? engine::GuiScaleMode::ScaleWithScreen
                                                   : engine::GuiScaleMode::ConstantPixels;
  }
}

void UIMainControl::ShowPerkMenuOnly() {
  Deactivate(UIHUD::Instance());
  Deactivate(UIBuildButton::Instance());
  Deactivate(UIAbilityButton::Instance());
  Deactivate(UITowerView::Instance());
  // Opening goes through OnPerkMenu, so the game is also paused and its time stopped behind the
  // menu.
  UIPerkMenu::DisableCloseButton();
  OnPerkMenu();
}

void UIMainControl::OnFrame() {
  if (engine::Input::GetKeyDown(engine::Key::Escape)) {
    // Escape during a drag gives the drag back; nothing else happens this frame.
    if (BuildManager::UseDragNDrop() && BuildManager::InDragNDrop()) return;
    // Escape pauses or resumes only when none of these is on. enableInput is not asked here: it
    // holds back taps, not this key.
    if (!UITowerView::IsOn() && !AbilityManager::IsSelectingTarget() && !UIPerkMenu::IsOn() && !UIFPS::IsOn())
      TogglePause();
  }
  const engine::PrimaryPointerState pointer = engine::Input::PrimaryPointer();
  // A tap counts only with at most one finger down, so a gesture of several fingers selects
  // nothing. Both pointers are tested, 0 for the first finger and -1 for the mouse, so a press on
  // a button does not also reach the level behind it.
  if (enableInput && engine::Input::TouchCount() <= 1 && !UI::IsCursorOnUI(0) && !UI::IsCursorOnUI(-1) &&
      pointer.down)
    OnCursorDown(pointer.position);
}

}  // namespace game
