#pragma once
// The animation side of a unit. The engine has no animation player yet, so this component keeps
// the parameters a unit's animation setup reads ("Speed", the triggers, the flags) and the clip
// lengths the game waits for; a player can read them once it exists.

#include <string>

#include "engine/core/component.h"

namespace game {

/// One clip a unit can play: set when it has a name.
struct UnitAnimClip {
  GARRISON_RECORD(UnitAnimClip)
  std::string name;
  float length = 0;  // seconds
  bool IsSet() const { return !name.empty(); }
  friend bool operator==(const UnitAnimClip&, const UnitAnimClip&) = default;
};

/// The animation parameters of one unit.
class UnitAnimation : public engine::Component {
  GARRISON_CLASS(UnitAnimation, engine::Component)
 public:
  UnitAnimClip clipMove;
  UnitAnimClip clipSpawn;
  UnitAnimClip clipHit;
  UnitAnimClip clipDestroyed;
  UnitAnimClip clipDestination;
  UnitAnimClip clipConstruct;
  UnitAnimClip clipDeconstruct;
  UnitAnimClip clipAttack;
  float attackDelay = 0;  // seconds from the attack trigger to the shot

  // Parameters as the animation setup sees them.
  float speed = 0;               // "Speed"
  bool destroyedFlag = false;    // "Destroyed"
  bool destinationFlag = false;  // "Destination"
  int spawnTriggers = 0;         // times "Spawn" fired
  int hitTriggers = 0;           // "Hit"
  int constructTriggers = 0;     // "Construct"
  int deconstructTriggers = 0;   // "Deconstruct"
  int attackTriggers = 0;        // "Attack"

  /// Back to the idle pose when the unit is taken into play again.
  void ResetParameters();
};

}  // namespace game
