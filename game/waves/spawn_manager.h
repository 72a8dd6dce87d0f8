#pragma once
// The level's spawner: holds the waves (authored or generated), starts each one when the level's
// spawn mode says so, puts every sub-wave's creeps on their path, counts the creeps still in play
// per wave and in total, pays for each cleared wave and ends a finite level with a win when the
// last wave is cleared. The interface hears of it through the event hub.

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/grid/path_td.h"
#include "game/waves/wave.h"
#include "game/waves/wave_generator.h"

namespace game {

class UnitCreep;

/// When the next wave starts.
enum class SpawnMode_ {
  Continous = 0,    // on a timer: each wave's duration after the previous one
  WaveCleared = 1,  // by itself once no creep is left in play
  Round = 2,        // when the player calls it, after the current wave is cleared
};
GARRISON_ENUM(SpawnMode_, Continous, WaveCleared, Round)

/// A fixed wave list, or waves generated one at a time without end.
enum class SpawnLimit_ { Finite = 0, Infinite = 1 };
GARRISON_ENUM(SpawnLimit_, Finite, Infinite)

/// The single spawner of a level; the static operations act on the level's instance.
class SpawnManager : public engine::Component {
  GARRISON_CLASS(SpawnManager, engine::Component)
 public:
  SpawnMode_ spawnMode = SpawnMode_::Continous;
  SpawnLimit_ spawnLimit = SpawnLimit_::Finite;
  bool allowSkip = false;                 // the player may call the next wave early (Continous, WaveCleared)
  bool autoStart = false;                 // the first wave starts by itself after autoStartDelay
  float autoStartDelay = 5;               // counts down in place while waiting
  bool procedurallyGenerateWave = false;  // a finite level replaces its authored waves by generated ones
  engine::Ref<PathTD> defaultPath;        // the path of every sub-wave that names none
  int currentWaveID = -1;                 // the last wave started; -1 before the first
  bool spawning = false;                  // a wave's sub-waves are still spawning
  int activeUnitCount = 0;                // creeps in play, all waves
  int totalSpawnCount = 0;                // creeps and released units so far; source of instance numbers
  int waveClearedCount = 0;
  std::vector<Wave> waveList;
  WaveGenerator waveGenerator;
  float spawnCD = 0;  // seconds to the next wave in continuous spawning; the auto-start countdown before

  /// The spawner of the running level, or null.
  static SpawnManager* Instance();

  /// The player's call for the next wave; the first call starts the level's spawning.
  static void Spawn();
  /// A creep was destroyed: it leaves its wave.
  static void OnUnitDestroyed(UnitCreep* creep);
  /// A creep reached the destination: it leaves its wave unless it is already destroyed or walks
  /// a looping path (a looping creep stays in play until it is destroyed).
  static void OnCreepReachDestination(UnitCreep* creep);
  /// A destroyed creep released unit into its wave; returns the unit's instance number.
  static int AddDestroyedSpawn(UnitCreep* unit);
  /// True once every wave of a finite level is cleared; never in an endless level.
  static bool IsAllWaveCleared();
  /// The number of waves; -1 without a spawner or in an endless level.
  static int GetTotalWaveCount();
  /// The index of the last wave started; 0 without a spawner.
  static int GetCurrentWaveID();
  static int GetWaveClearedCount();
  static int GetActiveUnitCount();
  /// Seconds until the next wave on the timer; -1 when no timer runs for it.
  static float GetTimeToNextSpawn();
  /// Whether the first wave starts by itself; false without a spawner.
  static bool AutoStart();
  static float GetAutoStartDelay();

  /// Whether the first wave has started.
  bool IsSpawningStarted() const { return currentWaveID >= 0; }
  /// Starts the next wave; its duration, or 0 when nothing starts (the previous wave still
  /// spawning, no wave left, or the generator made none).
  float SpawnWaveFinite();
  /// A creep of this wave left play (destroyed, or out at the destination).
  void OnUnitCleared(UnitCreep* creep);
  /// The count-keeping half of OnUnitCleared, by the creep's wave ID.
  void OnUnitCleared(int waveID);
  /// A unit released into wave waveID; returns its instance number.
  int AddDestroyedSpawn_(int waveID);
  /// The player's call on this spawner.
  void Spawn_();

  void OnCreate() override;
  void OnStart() override;

 private:
  // Wave lookups go by ID every time: the endless list grows and shrinks while routines wait.
  Wave* FindWave(int waveID);
  int WaveCount() const { return static_cast<int>(waveList.size()); }
  bool AnotherWaveCanFollow() const;
  void LevelStart();
  void PreparePools();
  engine::Routine AutoStartRoutine();
  engine::Routine ContinuousRoutine();
  engine::Routine SpawnSubWave(int waveID, std::size_t subWaveIndex);
  // One sub-wave of the wave is done; true when that made the whole wave spawned.
  bool SubWaveFinished(int waveID);
  void ClearWave(Wave& wave);
  void StartNextWhenIdle();

  bool started_ = false;
};

}  // namespace game
