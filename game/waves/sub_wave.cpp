/*
 * Makes a copy of a sub-wave without its override list, and binds the record's fields and
 * operations to names for the engine's reflection.
 */
#include "game/waves/sub_wave.h"

#include "engine/core/scene_object.h"

namespace game {

SubWave SubWave::Clone() const {
  // A copy given another unit must have unitC reset too: the spawner looks it up just when it is
  // empty, and takes the base stats from it.
  SubWave copy = *this;
  // Generated copies of a sub-wave never carried the per-resource override array along.
  copy.overrideValue.clear();
  return copy;
}

GARRISON_REGISTER_RECORD(SubWave) {
  r.Field("unit", &SubWave::unit);
  r.Field("unitC", &SubWave::unitC);
  r.Field("count", &SubWave::count);
  r.Field("interval", &SubWave::interval);
  r.Field("delay", &SubWave::delay);
  r.Field("path", &SubWave::path);
  r.Field("overrideHP", &SubWave::overrideHP);
  r.Field("overrideShield", &SubWave::overrideShield);
  r.Field("overrideMoveSpd", &SubWave::overrideMoveSpd);
  r.Field("overrideLifeCost", &SubWave::overrideLifeCost);
  r.Field("overrideScoreCost", &SubWave::overrideScoreCost);
  r.Field("overrideValue", &SubWave::overrideValue);
  r.Field("overrideValueMin", &SubWave::overrideValueMin);
  r.Field("overrideValueMax", &SubWave::overrideValueMax);
  r.Op("SpawnDuration", &SubWave::SpawnDuration);
  r.Op("Clone", &SubWave::Clone);
}

}  // namespace game
