#pragma once
// One creep type the wave generator may put into a wave, with its ramping stats.

#include "engine/core/handle.h"
#include "engine/core/reflection.h"
#include "game/waves/procedural_variable.h"
#include "game/waves/unit_creep.h"

namespace engine {
class SceneObject;
}

namespace game {

/// A creep type for generated waves, eligible from wave number `minWave` (counted from 1).
struct ProceduralUnitSetting {
  GARRISON_RECORD(ProceduralUnitSetting)
  engine::Ref<engine::SceneObject> unit;  // the creep template
  engine::Ref<UnitCreep> unitC;           // the template's creep component, for the editor
  bool enabled = true;
  int minWave = 0;
  ProceduralVariable HP{1, 50};
  ProceduralVariable shield{0, 25};
  ProceduralVariable speed{1, 6};
  ProceduralVariable interval{1, 6};  // seconds between two creeps

  friend bool operator==(const ProceduralUnitSetting&, const ProceduralUnitSetting&) = default;
};

}  // namespace game
