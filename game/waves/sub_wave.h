#pragma once
// One group of a wave: a creep type spawned `count` times, `interval` seconds apart, after `delay`
// seconds, on one path.

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/reflection.h"
#include "game/grid/path_td.h"
#include "game/waves/unit_creep.h"

namespace engine {
class SceneObject;
}

namespace game {

/// A sub-wave; the spawner fills `unitC` from the template on first use.
struct SubWave {
  GARRISON_RECORD(SubWave)
  engine::Ref<engine::SceneObject> unit;  // the creep template
  engine::Ref<UnitCreep> unitC;           // the template's creep component
  int count = 1;
  float interval = 1;          // seconds between two creeps
  float delay = 0;             // seconds from the wave's start to the first creep
  engine::Ref<PathTD> path;    // none: the spawner's default path
  float overrideHP = -1;       // used in place of the template's when above 0
  float overrideShield = -1;   // used in place of the template's when above 0
  float overrideMoveSpd = -1;  // used in place of the template's when above 0
  // Authored data the records carry; nothing in the level applies them.
  int overrideLifeCost = -1;
  int overrideScoreCost = -1;
  std::vector<int> overrideValue;
  std::vector<int> overrideValueMin;
  std::vector<int> overrideValueMax;

  /// Seconds from the wave's start until this sub-wave's last creep is out.
  float SpawnDuration() const { return delay + interval * static_cast<float>(count - 1); }
  /// A copy sharing the template and path; overrideValue is left empty, the min and max lists are copied.
  SubWave Clone() const;
  friend bool operator==(const SubWave&, const SubWave&) = default;
};

}  // namespace game
