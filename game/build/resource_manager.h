#pragma once
// The level's resources (gold, crystal...). Only the front the level controller calls exists yet:
// the set-up, and the two notices of a level ending and restarting. Amounts, gains, spending and
// regeneration come with the resource code.

#include "engine/core/component.h"

namespace game {

/// The single resource manager of a level (a front: set-up and the controller's notices).
class ResourceManager : public engine::Component {
  GARRISON_CLASS(ResourceManager, engine::Component)
 public:
  /// The manager of the running level, or null.
  static ResourceManager* Instance();
  /// Set-up of the scene's manager; run by the level controller before the other managers.
  static void Init();
  /// The level ended; won is true for a win. Nothing yet: the values carried to the next level
  /// are the resource code's.
  static void OnGameOver(bool won);
  /// The level is about to be reloaded. Nothing yet, as above.
  static void OnRestartLevel();
  /// How many resource types the level has; 0 without a manager.
  static int GetResourceCount();

  void OnCreate() override;
};

}  // namespace game
