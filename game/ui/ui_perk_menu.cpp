/*
 * Keeps the first menu created as the level's instance and registers the static operations; IsOn
 * answers false and the other three have empty bodies, so calling them needs no menu.
 */
#include "game/ui/ui_perk_menu.h"

#include "engine/core/static_reset.h"

namespace game {

namespace {
engine::Ref<UIPerkMenu> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });
}  // namespace

GARRISON_REGISTER(UIPerkMenu) {
  r.StaticOp("IsOn", &UIPerkMenu::IsOn);
  r.StaticOp("Show", &UIPerkMenu::Show);
  r.StaticOp("Hide", &UIPerkMenu::Hide);
  r.StaticOp("DisableCloseButton", &UIPerkMenu::DisableCloseButton);
}

UIPerkMenu* UIPerkMenu::Instance() { return instance.Get(); }

bool UIPerkMenu::IsOn() { return false; }

void UIPerkMenu::Show() {}

void UIPerkMenu::Hide() {}

void UIPerkMenu::DisableCloseButton() {}

void UIPerkMenu::OnCreate() {
  if (!instance) instance = this;
}

}  // namespace game
