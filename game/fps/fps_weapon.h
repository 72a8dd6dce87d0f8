#pragma once
// A hand-held weapon of the first-person mode. A stub for now: the weapon database lists these
// templates by prefabID; stats, ammunition and reloading come with the first-person code.

#include "engine/core/component.h"

namespace game {

/// A first-person weapon (a stub: its identity only).
class FPSWeapon : public engine::Component {
  GARRISON_CLASS(FPSWeapon, engine::Component)
 public:
  int prefabID = 0;  // database key; a tower's FPSWeaponID names it
};

}  // namespace game
