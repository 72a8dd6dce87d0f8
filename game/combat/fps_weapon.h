#pragma once
// A hand-held weapon of the first-person mode. For now: its identity, its damage type, muzzles and
// stat blocks, and the stat getters the attack resolution reads; ammunition, cooldown and
// reloading come with the first-person code.

#include <vector>

#include "engine/core/component.h"
#include "game/combat/unit_stat.h"

namespace game {

/// A first-person weapon (identity, stats and the getters attacks read).
class FPSWeapon : public engine::Component {
  GARRISON_CLASS(FPSWeapon, engine::Component)
 public:
  int prefabID = 0;                                           // database key; a tower's FPSWeaponID names it
  int damageType = 0;                                         // damage type index of its attacks
  std::vector<engine::Ref<engine::SceneObject>> shootPoints;  // one shot per muzzle per shot
  std::vector<UnitStat> stats{UnitStat()};                    // only the active one is read
  int currentActiveStat = 0;

  /// The active stat block (a default one when the list is empty).
  const UnitStat& CurrentStat() const;
  // The active stats with the first-person weapon perks of this prefabID folded in.
  float GetDamageMin();
  float GetDamageMax();
  float GetCritChance();
  float GetCritMultiplier();
  float GetShieldBreak();
  float GetShieldPierce();
  bool DamageShieldOnly();
  Stun GetStun();
  Slow GetSlow();
  Dot GetDot();
  InstantKill GetInstantKill();
  int GetShootPointCount();
};

}  // namespace game
