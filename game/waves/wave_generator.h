#pragma once
// Builds a wave for any wave number: the sub-wave and creep numbers ramp with the wave, each
// sub-wave takes one of the creep types eligible by then, and sub-waves spread over the paths.

#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/reflection.h"
#include "game/grid/path_td.h"
#include "game/waves/procedural_unit_setting.h"
#include "game/waves/procedural_variable.h"
#include "game/waves/sub_wave.h"
#include "game/waves/wave.h"

namespace game {

/// The procedural wave generator the spawner owns, for endless levels and generated finite ones.
struct WaveGenerator {
  GARRISON_RECORD(WaveGenerator)
  bool similarSubWave = false;   // every sub-wave of a wave copies the first
  float waveSpacingTimeMin = 5;  // random pause added to a wave's duration, lower bound
  float waveSpacingTimeMax = 5;
  ProceduralVariable subWaveCount{1, 4};
  ProceduralVariable unitCount;  // creeps per wave
  std::vector<engine::Ref<PathTD>> pathList;
  bool utiliseAllPath = true;                      // steer sub-waves away from paths already handed out
  std::vector<ProceduralVariable> rscSettingList;  // wave-clear reward, one per resource type
  std::vector<ProceduralUnitSetting> unitSettingList;

  /// Level start, before any generation, for the level's resource types (after the resource
  /// manager's own set-up).
  void Init();
  /// The same for a given number of resource types: one reward setting each (missing ones pay 1
  /// at the first wave at most and nothing after), and no empty path entries.
  void Init(int resourceCount);
  /// The wave at 0-based index waveID; nothing (and a log line) without a path or a creep type.
  std::optional<Wave> Generate(int waveID) const;
  /// One sub-wave of wave number `wave` (counted from 1), of a type drawn from availableUnitList
  /// (not empty); its count is left 0 for Generate to fill.
  SubWave GenerateSubWave(int wave, int subWaveID,
                          const std::vector<ProceduralUnitSetting>& availableUnitList) const;
  /// The enabled types allowed at wave number `wave`, in list order; when none is allowed yet,
  /// the enabled one that comes soonest (the first setting when none is enabled).
  std::vector<ProceduralUnitSetting> EligibleUnits(int wave) const;
  friend bool operator==(const WaveGenerator&, const WaveGenerator&) = default;

 private:
  void AssignPaths(Wave& wave) const;
  void DistributeUnits(Wave& wave, int unitTotal) const;
  float TravelAllowance(const Wave& wave) const;
};

}  // namespace game
