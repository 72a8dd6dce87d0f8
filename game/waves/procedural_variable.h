#pragma once
// A value that ramps up with the wave number, with a random spread, for generated waves.

#include "engine/core/reflection.h"

namespace game {

/// (incMultiplier x wave + startValue) x (1 +- devMultiplier), kept within minValue..maxValue.
struct ProceduralVariable {
  GARRISON_RECORD(ProceduralVariable)
  float startValue = 5;
  float incMultiplier = 1;     // growth per wave
  float devMultiplier = 0.2f;  // relative spread either way
  float minValue = 1;
  float maxValue = 50;

  ProceduralVariable() = default;
  /// The defaults with a start and a maximum of their own.
  ProceduralVariable(float start, float max) : startValue(start), maxValue(max) {}

  /// The value at wave number `wave`; one random draw. The minimum is tested first, so a minimum
  /// above the maximum gives the maximum for anything at or above the minimum.
  float GetValueAtWave(int wave) const;
  friend bool operator==(const ProceduralVariable&, const ProceduralVariable&) = default;
};

}  // namespace game
