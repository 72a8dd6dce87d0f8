#pragma once
// The level's abilities and energy. Only the front other code calls exists yet: the set-up,
// whether an ability waits for its target, and energy gains. The ability list, aiming and
// effects come with the ability code.

#include "engine/core/component.h"

namespace game {

/// The single ability manager of a level (a front: set-up, target selection flag, energy).
class AbilityManager : public engine::Component {
  GARRISON_CLASS(AbilityManager, engine::Component)
 public:
  float fullEnergy = 100;
  float energy = 0;
  bool isSelectingTarget = false;  // an ability waits for the player to pick its target

  /// The manager of the running level, or null.
  static AbilityManager* Instance();
  static bool IsOn() { return Instance() != nullptr; }
  /// Set-up of the scene's manager; run by the level controller.
  static void Init();
  /// False without a manager.
  static bool IsSelectingTarget();
  /// Adds energy up to the cap; nothing without a manager.
  static void GainEnergy(int value);
  static float GetEnergy();
  static float GetEnergyFull();

  void OnCreate() override;
};

}  // namespace game
