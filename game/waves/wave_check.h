#pragma once
// Makes one set of authored waves serve levels of rising difficulty. Once, when the level starts
// (the spawner calls SpawnerStarted at the end of its own start-up, before the first wave goes
// out), every wave is scaled in place on the spawner's list:
//   - creep hit points grow with the level's number and with the wave's place in the level,
//   - shields grow with the wave's place (the first wave keeps its shields),
//   - move speeds take the common factor HesoSpeed,
//   - the first resource of every wave-clear reward is doubled.
// In "Endless Mode" the generator makes every wave and its variables already ramp, so the waves
// are left alone and only the generator's creep settings are kept for the two endless operations.
// A level whose name carries no number (a try-out level) is left alone too.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/waves/procedural_unit_setting.h"
#include "game/waves/wave.h"

namespace game {

/// The level's wave scaling, reached through Instance.
class WaveCheck : public engine::Component {
  GARRISON_CLASS(WaveCheck, engine::Component)
 public:
  /// The level that keeps its authored waves untouched.
  static constexpr const char* kEndlessLevelName = "Endless Mode";

  float HesoDamage = 1;  // hit-point growth coefficient
  float HesoGiap = 1;    // shield growth coefficient
  float HesoSpeed = 1;   // factor on every sub-wave's overrideMoveSpd
  float heSoRsc = 1;     // wave-clear reward factor; the scaling always sets it to 2 first
  // The spawner's own lists, not copies; null until the spawner has started.
  std::vector<Wave>* ListWave = nullptr;
  std::vector<SubWave>* ListSubWave = nullptr;                 // the wave being scaled
  std::vector<ProceduralUnitSetting>* UnitSetting_ = nullptr;  // endless level only
  // Per creep setting, in UnitSetting_ order, as EndlessCheckStart found them.
  std::vector<float> MainHpUp;       // HP.incMultiplier
  std::vector<float> MainHpMin;      // HP.minValue
  std::vector<float> MainShieldUp;   // shield.incMultiplier
  std::vector<float> MainShieldMin;  // shield.minValue
  std::vector<float> MainSpeed;      // speed.minValue

  /// The level's component, or null.
  static WaveCheck* Instance();

  /// The spawner's hand-over at the end of its start-up: its final wave list, its generator's
  /// creep settings and how to read its current wave index. Forwards to the level's component;
  /// nothing without one.
  static void SpawnerStarted(std::vector<Wave>& waveList, std::vector<ProceduralUnitSetting>& unitSettingList,
                             std::function<int()> currentWaveID);

  void OnCreate() override;

  /// The level-start work on the spawner's lists: keep them, then scale the waves unless this is
  /// the endless level or a level without a number. Acts once; later calls change nothing.
  void LevelStart(std::vector<Wave>& waveList, std::vector<ProceduralUnitSetting>& unitSettingList,
                  std::function<int()> currentWaveID);
  /// Scales every wave of ListWave in place (rewards, speeds, hit points, shields).
  void UpdateDamage();
  /// The scaled hit points of an override in wave index okwave; writes "k -- HesoDamage".
  float GetNewHp(float OldHp, int okwave);
  /// The scaled shield of an override in wave index okwave; the first wave's stays as it is.
  float GetNewShield(float OldShield, int okwave) const;
  /// Endless level: records each creep setting's HP, shield and speed figures and logs the HP
  /// increments.
  void EndlessCheckStart();
  /// Endless level: spreads each setting's HP by its recorded increment plus the current wave
  /// index and logs the first wave's sub-waves. Nothing before EndlessCheckStart has run.
  void EndLessDamage();

  /// The level number: the last three characters of the current level's name ("Level 05" -> 5).
  static int LevelNumber();

 private:
  int WaveCount() const { return ListWave ? static_cast<int>(ListWave->size()) : 0; }

  std::function<int()> currentWaveID_;
  bool levelStarted_ = false;
  bool endlessRecorded_ = false;
};

}  // namespace game
