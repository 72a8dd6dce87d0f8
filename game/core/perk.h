#pragma once
// One perk of the perk database. A stub for now: its number, name and icon; prices, gates and
// bonuses come with the perk code.

#include "engine/core/reflection.h"
#include "game/core/garn_item.h"

namespace game {

/// A perk (a stub: the item's identity only).
struct Perk : GARNItem {
  GARRISON_RECORD(Perk)

  /// A copy the perk manager can change without touching the database.
  Perk Clone() const { return *this; }
  friend bool operator==(const Perk&, const Perk&) = default;
};

}  // namespace game
