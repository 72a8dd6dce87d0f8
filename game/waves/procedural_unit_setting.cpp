/*
 * Binds the record's fields to names for the engine's reflection; a field added to the struct
 * stays unknown there until it gets a line here.
 */
#include "game/waves/procedural_unit_setting.h"

#include "engine/core/scene_object.h"

namespace game {

GARRISON_REGISTER_RECORD(ProceduralUnitSetting) {
  r.Field("unit", &ProceduralUnitSetting::unit);
  r.Field("unitC", &ProceduralUnitSetting::unitC);
  r.Field("enabled", &ProceduralUnitSetting::enabled);
  r.Field("minWave", &ProceduralUnitSetting::minWave);
  r.Field("HP", &ProceduralUnitSetting::HP);
  r.Field("shield", &ProceduralUnitSetting::shield);
  r.Field("speed", &ProceduralUnitSetting::speed);
  r.Field("interval", &ProceduralUnitSetting::interval);
}

}  // namespace game
