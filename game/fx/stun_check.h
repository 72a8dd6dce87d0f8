#pragma once
// Status display of a flat (sprite) creep: stars while stunned, a blue tint while slowed, a
// bubble while its shield holds.

#include "engine/core/component.h"
#include "engine/display/model.h"

namespace game {

class UnitCreep;

class StunCheck : public engine::Component {
  GARRISON_CLASS(StunCheck, engine::Component)
 public:
  engine::Ref<UnitCreep> MainCreep;           // the parent's creep once started
  engine::Ref<engine::SceneObject> StunFx;    // shown while stunned
  engine::Ref<engine::SceneObject> ShieldFx;  // optional: shown while the shield is 1 or more
  engine::Ref<engine::Model> CreepSprite;     // tinted while slowed

  /// The tint of a slowed creep, (38, 183, 255).
  static constexpr engine::Color kSlowColor{0.14901961f, 0.7176471f, 1, 1};

  /// Brings the displays in line with the creep's state now.
  void Refresh();

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace game
