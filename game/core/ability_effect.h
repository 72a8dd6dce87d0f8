#pragma once
// The effect values of an ability, and of an ability perk bonus.

#include "engine/core/reflection.h"
#include "game/core/effect_records.h"

namespace game {

/// What an ability does to the hostile units and the friendly units it reaches.
struct AbilityEffect {
  GARRISON_RECORD(AbilityEffect)
  float duration = 0;  // stun and buff seconds; also the slow's and the damage over time's
  float damageMin = 0;
  float damageMax = 0;
  float stunChance = 0;  // 0..1 per hostile unit
  Slow slow{0, 0};
  Dot dot{0, 0, 0};
  float damageBuff = 0;  // fractions: 0.1 = 10 %
  float rangeBuff = 0;
  float cooldownBuff = 0;
  float HPGainMin = 0;  // hit points restored per friendly unit
  float HPGainMax = 0;

  /// A copy whose slow and damage over time last the copied `duration`.
  AbilityEffect Clone() const;
  friend bool operator==(const AbilityEffect&, const AbilityEffect&) = default;
};

}  // namespace game
