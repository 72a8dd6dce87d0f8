#pragma once
// One ability of the ability database. A stub for now: its number, name and icon; cost,
// cooldown, aiming and effects come with the ability code.

#include "engine/core/reflection.h"
#include "game/core/garn_item.h"

namespace game {

/// An ability (a stub: the item's identity only).
struct Ability : GARNItem {
  GARRISON_RECORD(Ability)

  /// A copy the ability manager can change without touching the database.
  Ability Clone() const { return *this; }
  friend bool operator==(const Ability&, const Ability&) = default;
};

}  // namespace game
