#pragma once
// The ground marker of an ability's area: its particles restart, sized to the marker, each time
// it is shown.

#include <vector>

#include "engine/core/component.h"
#include "engine/display/particle_emitter.h"

namespace game {

class AbilityIndicator : public engine::Component {
  GARRISON_CLASS(AbilityIndicator, engine::Component)
 public:
  std::vector<engine::Ref<engine::ParticleEmitter>> particleList;

  /// Clears, resizes (1.75 times the marker's local X scale) and plays every emitter, in order.
  void Restart();

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  engine::Routine RestartNextFrame();
};

}  // namespace game
