/*
 * Works out how long a wave keeps releasing creeps, and registers the wave's settings and running
 * counters with the reflection system.
 */
#include "game/waves/wave.h"

#include <algorithm>

namespace game {

float Wave::CalculateSpawnDuration() const {
  float longest = 0;
  // Sub-waves run side by side, so their times are not summed: ends at 4, 9 and 6 seconds give 9.
  for (const SubWave& subWave : subWaveList) longest = std::max(longest, subWave.SpawnDuration());
  return longest;
}

GARRISON_REGISTER_RECORD(Wave) {
  r.Field("waveID", &Wave::waveID);
  r.Field("subWaveList", &Wave::subWaveList);
  r.Field("lifeGain", &Wave::lifeGain);
  r.Field("energyGain", &Wave::energyGain);
  r.Field("scoreGain", &Wave::scoreGain);
  r.Field("rscGainList", &Wave::rscGainList);
  r.Field("activeUnitCount", &Wave::activeUnitCount);
  r.Field("spawned", &Wave::spawned);
  r.Field("cleared", &Wave::cleared);
  r.Field("duration", &Wave::duration);
  r.Field("subWaveSpawnedCount", &Wave::subWaveSpawnedCount);
  r.Op("CalculateSpawnDuration", &Wave::CalculateSpawnDuration);
}

}  // namespace game
