#pragma once
// The level's spawner. Only the front other code asks exists yet: the instance and the wave
// counters, which read as "no waves" without a spawner. Waves, sub-waves and spawning come with
// the spawner code.

#include "engine/core/component.h"

namespace game {

/// The single spawner of a level (a front: instance and wave counters).
class SpawnManager : public engine::Component {
  GARRISON_CLASS(SpawnManager, engine::Component)
 public:
  int currentWaveID = -1;  // the last wave started; -1 before the first
  int waveClearedCount = 0;

  /// The spawner of the running level, or null.
  static SpawnManager* Instance();
  /// The index of the last wave started; 0 without a spawner.
  static int GetCurrentWaveID();
  static int GetWaveClearedCount();

  void OnCreate() override;
};

}  // namespace game
