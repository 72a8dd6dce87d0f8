#pragma once
// The stats of one level of a tower, a creep or a first-person weapon.

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/reflection.h"
#include "game/combat/shoot_object.h"
#include "game/core/effect_records.h"

namespace engine {
class SceneObject;
}

namespace game {

/// One level's stat block; a unit holds a list of them and uses the one at its current level.
struct UnitStat {
  GARRISON_RECORD(UnitStat)
  float damageMin = 5;
  float damageMax = 6;
  float cooldown = 1;        // seconds between attacks
  float clipSize = -1;       // shots per magazine of a first-person weapon
  float reloadDuration = 2;  // seconds to reload a first-person weapon
  float range = 10;          // attack or support range
  float minRange = 0;        // targets at or inside this distance are not attacked
  float aoeRadius = 0;       // 0 = single target
  float hit = 0;             // hit chance 0..1
  float shieldBreak = 0;     // chance to remove the target's shield for good
  float shieldPierce = 0;    // chance that damage bypasses the shield
  bool damageShieldOnly = false;
  Critical crit;
  Stun stun;
  Slow slow;
  Dot dot;
  InstantKill instantKill;
  Buff buff;
  std::vector<int> rscGain;  // resources per cycle of a resource tower, one per resource type
  std::vector<int> cost;     // resources to build or upgrade to this level, one per resource type
  float buildDuration = 1;
  float unBuildDuration = 1;
  engine::Ref<ShootObject> shootObject;           // none = the unit's fallback shoot object
  engine::Ref<engine::SceneObject> effectObject;  // spawned by pulse and support units each cycle
  bool autoDestroyEffect = true;
  float effectDuration = 1.5f;
  bool useCustomDesp = false;
  std::string desp;

  /// A copy of everything but effectObject and useCustomDesp, which keep their defaults; the
  /// shoot object template is shared.
  UnitStat Clone() const;
  friend bool operator==(const UnitStat&, const UnitStat&) = default;
};

}  // namespace game
