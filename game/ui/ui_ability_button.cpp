/*
 * Holds the reference to the level's ability panel and registers Show and Hide, whose empty bodies
 * make calls without a panel harmless.
 */
#include "game/ui/ui_ability_button.h"

#include "engine/core/static_reset.h"

namespace game {

namespace {
engine::Ref<UIAbilityButton> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });
}  // namespace

GARRISON_REGISTER(UIAbilityButton) {
  r.StaticOp("Show", &UIAbilityButton::Show);
  r.StaticOp("Hide", &UIAbilityButton::Hide);
}

UIAbilityButton* UIAbilityButton::Instance() { return instance.Get(); }

void UIAbilityButton::Show() {}

void UIAbilityButton::Hide() {}

void UIAbilityButton::OnCreate() {
  // The first panel created stays the instance.
  if (!instance) instance = this;
}

}  // namespace game
