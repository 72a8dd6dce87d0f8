#pragma once
// A wave: the sub-waves that start together, the rewards for clearing it, and the counters the
// spawner keeps while it is in play.

#include <vector>

#include "engine/core/reflection.h"
#include "game/waves/sub_wave.h"

namespace game {

/// One wave, authored on the spawner or made by the wave generator.
struct Wave {
  GARRISON_RECORD(Wave)
  int waveID = -1;  // 0-based index; the spawner sets it
  std::vector<SubWave> subWaveList{SubWave{}};
  int lifeGain = 0;              // life given when the wave is cleared
  int energyGain = 0;            // energy given when the wave is cleared
  int scoreGain = 100;           // carried; nothing pays it out
  std::vector<int> rscGainList;  // resources given when the wave is cleared, one per resource type
  int activeUnitCount = 0;       // creeps of this wave still in play
  bool spawned = false;          // every sub-wave has finished spawning
  bool cleared = false;
  float duration = 10;  // seconds from this wave's start to the next one's in continuous spawning
  int subWaveSpawnedCount = 0;

  /// Seconds until the last creep of the wave is out: the latest sub-wave's end, 0 without sub-waves.
  float CalculateSpawnDuration() const;
  friend bool operator==(const Wave&, const Wave&) = default;
};

}  // namespace game
