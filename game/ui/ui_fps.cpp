/*
 * Keeps the first panel created as the shared instance, while IsOn answers false and Show and Hide
 * do nothing, so callers need not check for a panel.
 */
#include "game/ui/ui_fps.h"

#include "engine/core/static_reset.h"

namespace game {

namespace {
engine::Ref<UIFPS> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });
}  // namespace

GARRISON_REGISTER(UIFPS) {
  r.StaticOp("IsOn", &UIFPS::IsOn);
  r.StaticOp("Show", &UIFPS::Show);
  r.StaticOp("Hide", &UIFPS::Hide);
}

UIFPS* UIFPS::Instance() { return instance.Get(); }

bool UIFPS::IsOn() { return false; }

void UIFPS::Show() {}

void UIFPS::Hide() {}

void UIFPS::OnCreate() {
  if (!instance) instance = this;
}

}  // namespace game
