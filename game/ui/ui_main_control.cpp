#include "game/ui/ui_main_control.h"

#include "engine/core/static_reset.h"

namespace game {

namespace {
engine::Ref<UIMainControl> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });
}  // namespace

GARRISON_REGISTER(UIMainControl) {
  r.Field("enableInput", &UIMainControl::enableInput);
  r.StaticOp("EnableInput", &UIMainControl::EnableInput);
  r.StaticOp("DisableInput", &UIMainControl::DisableInput);
  r.StaticOp("InputEnabled", &UIMainControl::InputEnabled);
}

UIMainControl* UIMainControl::Instance() { return instance.Get(); }

void UIMainControl::EnableInput() {
  if (instance) instance->enableInput = true;
}

void UIMainControl::DisableInput() {
  if (instance) instance->enableInput = false;
}

bool UIMainControl::InputEnabled() { return instance && instance->enableInput; }

void UIMainControl::OnCreate() {
  if (!instance) instance = this;
}

}  // namespace game
