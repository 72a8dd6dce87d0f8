#include "game/fx/ability_indicator.h"

#include "engine/core/transform.h"

namespace game {

GARRISON_REGISTER(AbilityIndicator) {
  r.Field("particleList", &AbilityIndicator::particleList);
  r.Op("Restart", &AbilityIndicator::Restart);
}

void AbilityIndicator::Restart() {
  float size = 1.75f * GetTransform().LocalScale().x;
  for (const auto& emitter : particleList) {
    if (!emitter) continue;
    emitter->Clear();
    emitter->startSize = size;
    emitter->Play();
  }
}

// The ability sets the marker's scale after showing it, so the size is read a frame later.
void AbilityIndicator::OnActivate() { StartRoutine(RestartNextFrame()); }

engine::Routine AbilityIndicator::RestartNextFrame() {
  co_await engine::NextFrame();
  Restart();
}

void AbilityIndicator::OnDeactivate() {
  for (const auto& emitter : particleList) {
    if (emitter) emitter->Stop();
  }
}

}  // namespace game
