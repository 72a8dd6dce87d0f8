#pragma once
// The first-person mode. Only the front other code asks exists yet: the set-up, and whether the
// mode is on. Entering, aiming and the weapons come with the first-person code.

#include "engine/core/component.h"

namespace game {

/// The single first-person controller of a level (a front: set-up and the mode flag).
class FPSControl : public engine::Component {
  GARRISON_CLASS(FPSControl, engine::Component)
 public:
  bool isInFPSMode = false;

  /// The controller of the running level, or null.
  static FPSControl* Instance();
  /// Set-up of the scene's controller; run by the level controller.
  static void Init();
  /// False without a controller.
  static bool IsInFPSMode();
  /// Whether the level has a controller.
  static bool ActiveInScene() { return Instance() != nullptr; }

  void OnCreate() override;
};

}  // namespace game
