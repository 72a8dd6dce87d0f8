#pragma once
// The animation side of a unit: which of its animated model's clips plays each moment of the
// unit's life, and the delay from the attack trigger to the shot. The unit's hooks drive the
// model's animation state through the parameters "Speed", "Spawn", "Hit", "Destroyed",
// "Destination", "Construct", "Deconstruct" and "Attack".

#include <string>

#include "engine/core/component.h"
#include "engine/display/animation_state.h"

namespace game {

/// The clips of one unit's animated model.
class UnitAnimation : public engine::Component {
  GARRISON_CLASS(UnitAnimation, engine::Component)
 public:
  engine::Ref<engine::AnimationState> animator;  // none: the first one on this object or below
  std::string clipMove;
  std::string clipSpawn;
  std::string clipHit;
  std::string clipDestroyed;
  std::string clipDestination;
  std::string clipConstruct;
  std::string clipDeconstruct;
  std::string clipAttack;
  float attackDelay = 0;  // seconds from the attack trigger to the shot

  /// The animation state driven, or null.
  engine::AnimationState* Animator();
  /// Whether the named clip exists on the model (an empty name never does).
  bool HasClip(const std::string& clip);
  /// Its length in seconds, 0 without it.
  float ClipLength(const std::string& clip);
};

}  // namespace game
