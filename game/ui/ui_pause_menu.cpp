/*
 * Shows and hides the pause panel by combining a fade with a change of place. Show restores the
 * pointer and the position before it fades in; Hide fades out and leaves the rest to
 * MoveAwayRoutine, which undoes both once the fade's time is over.
 */
#include "game/ui/ui_pause_menu.h"

#include "engine/core/scene_object.h"
#include "engine/core/static_reset.h"
#include "game/ui/ui_main_control.h"
#include "game/ui/ui_object.h"

namespace game {

namespace {
engine::Ref<UIPauseMenu> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });

constexpr engine::Vec2 kAway{-5000, -5000};
}  // namespace

GARRISON_REGISTER(UIPauseMenu) {
  r.Field("canvasGroup", &UIPauseMenu::canvasGroup);
  r.StaticOp("Show", &UIPauseMenu::Show);
  r.StaticOp("Hide", &UIPauseMenu::Hide);
  r.Op("OnResumeButton", &UIPauseMenu::OnResumeButton);
}

UIPauseMenu* UIPauseMenu::Instance() { return instance.Get(); }

void UIPauseMenu::OnCreate() {
  if (!instance) instance = this;
  // A group set in the scene comes first, then one on the panel's own object; a new one is added
  // only when both are lacking.
  if (!canvasGroup) canvasGroup = Object().Get<engine::GuiGroup>();
  if (!canvasGroup) canvasGroup = Object().Add<engine::GuiGroup>();
}

void UIPauseMenu::Show() {
  if (!instance || !instance->canvasGroup) return;
  instance->canvasGroup->receivesPointer = true;
  SetPanelPlace(instance->Object().Get<engine::GuiRect>(), {0, 0});
  UIMainControl::FadeIn(instance->canvasGroup, 0.25f, &instance->Object());
}

void UIPauseMenu::Hide() {
  if (!instance || !instance->Object().ActiveInHierarchy()) return;
  // No object is passed, so the panel stays active after the fade; moving it away is what clears
  // the screen.
  UIMainControl::FadeOut(instance->canvasGroup, 0.25f);
  instance->StartRoutine(instance->MoveAwayRoutine());
}

void UIPauseMenu::OnResumeButton() { UIMainControl::ResumeGame(); }

engine::Routine UIPauseMenu::MoveAwayRoutine() {
  co_await engine::Seconds(0.25);
  if (canvasGroup) canvasGroup->receivesPointer = false;
  SetPanelPlace(Object().Get<engine::GuiRect>(), kAway);
}

}  // namespace game
