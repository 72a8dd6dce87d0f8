/*
 * Computes a ramped, randomly spread and clamped stat for one wave, and registers the record by
 * name.
 */
#include "game/waves/procedural_variable.h"

#include "engine/core/random.h"

namespace game {

float ProceduralVariable::GetValueAtWave(int wave) const {
  const float spread = engine::Random::Range(-devMultiplier, devMultiplier);
  // With the defaults, wave 10 gives 1 x 10 + 5 = 15, and a spread within -0.2..0.2 puts it
  // between 12 and 18 before the clamp.
  const float value = (incMultiplier * static_cast<float>(wave) + startValue) * (1 + spread);
  if (value < minValue) return minValue;
  if (value > maxValue) return maxValue;
  return value;
}

GARRISON_REGISTER_RECORD(ProceduralVariable) {
  r.Field("startValue", &ProceduralVariable::startValue);
  r.Field("incMultiplier", &ProceduralVariable::incMultiplier);
  r.Field("devMultiplier", &ProceduralVariable::devMultiplier);
  r.Field("minValue", &ProceduralVariable::minValue);
  r.Field("maxValue", &ProceduralVariable::maxValue);
  r.Op("GetValueAtWave", &ProceduralVariable::GetValueAtWave);
}

}  // namespace game
