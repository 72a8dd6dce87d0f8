#pragma once
// One ability of the ability database. A stub for now: its number, name, icon, and the cooldown
// and effect values the shop's upgrades write; cost, aiming and the effect's use come with the
// ability code.

#include "engine/core/reflection.h"
#include "game/core/ability_effect.h"
#include "game/core/garn_item.h"

namespace game {

/// An ability (a stub: the item's identity and the values upgrades write).
struct Ability : GARNItem {
  GARRISON_RECORD(Ability)
  float cooldown = 10;                 // seconds before it can be used again
  AbilityEffect effect;                // what it does where it lands
  float destroyEffectDuration = 1.5f;  // seconds its visual effect stays

  /// A copy the ability manager can change without touching the database.
  Ability Clone() const { return *this; }
  friend bool operator==(const Ability&, const Ability&) = default;
};

}  // namespace game
