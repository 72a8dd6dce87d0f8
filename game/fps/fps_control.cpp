/*
 * Keeps one FPSControl behind static queries. The first to arrive fills the slot: an object's own
 * creation hook, or Init searching the scene that is still loading; later ones leave it alone.
 */
#include "game/core/fps_control.h"

#include "engine/core/static_reset.h"
#include "game/core/scene_lookup.h"

namespace game {

namespace {
engine::Ref<FPSControl> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });
}  // namespace

GARRISON_REGISTER(FPSControl) {
  r.Field("isInFPSMode", &FPSControl::isInFPSMode);
  r.StaticOp("Init", &FPSControl::Init);
  r.StaticOp("IsInFPSMode", &FPSControl::IsInFPSMode);
  r.StaticOp("ActiveInScene", &FPSControl::ActiveInScene);
}

FPSControl* FPSControl::Instance() { return instance.Get(); }

void FPSControl::Init() {
  if (!instance) instance = FindInLoadingScene<FPSControl>();
}

// Reads as false while no instance is registered.
bool FPSControl::IsInFPSMode() { return instance && instance->isInFPSMode; }

void FPSControl::OnCreate() {
  if (!instance) instance = this;
}

}  // namespace game
