/*
 * Copies a level's stat block and registers its fields, plus the copy operation, by name.
 */
#include "game/combat/unit_stat.h"

#include "engine/core/scene_object.h"
#include "game/combat/shoot_object.h"

namespace game {

UnitStat UnitStat::Clone() const {
  // The memberwise copy gives the clone its own rscGain and cost lists, while shootObject still
  // refers to the same template. A member added later is carried over here without further code.
  UnitStat copy = *this;
  // The nested records are then replaced by what their own Clone() returns, so those decide what a
  // copied effect keeps.
  copy.crit = crit.Clone();
  copy.stun = stun.Clone();
  copy.slow = slow.Clone();
  copy.dot = dot.Clone();
  copy.instantKill = instantKill.Clone();
  copy.buff = buff.Clone();
  copy.effectObject = nullptr;
  // The text in desp stays: a block with useCustomDesp true and desp "Slows" gives a clone with
  // false and "Slows", which compares unequal to its source.
  copy.useCustomDesp = false;
  return copy;
}

GARRISON_REGISTER_RECORD(UnitStat) {
  r.Field("damageMin", &UnitStat::damageMin);
  r.Field("damageMax", &UnitStat::damageMax);
  r.Field("cooldown", &UnitStat::cooldown);
  r.Field("clipSize", &UnitStat::clipSize);
  r.Field("reloadDuration", &UnitStat::reloadDuration);
  r.Field("range", &UnitStat::range);
  r.Field("minRange", &UnitStat::minRange);
  r.Field("aoeRadius", &UnitStat::aoeRadius);
  r.Field("hit", &UnitStat::hit);
  r.Field("shieldBreak", &UnitStat::shieldBreak);
  r.Field("shieldPierce", &UnitStat::shieldPierce);
  r.Field("damageShieldOnly", &UnitStat::damageShieldOnly);
  r.Field("crit", &UnitStat::crit);
  r.Field("stun", &UnitStat::stun);
  r.Field("slow", &UnitStat::slow);
  r.Field("dot", &UnitStat::dot);
  r.Field("instantKill", &UnitStat::instantKill);
  r.Field("buff", &UnitStat::buff);
  r.Field("rscGain", &UnitStat::rscGain);
  r.Field("cost", &UnitStat::cost);
  r.Field("buildDuration", &UnitStat::buildDuration);
  r.Field("unBuildDuration", &UnitStat::unBuildDuration);
  r.Field("shootObject", &UnitStat::shootObject);
  r.Field("effectObject", &UnitStat::effectObject);
  r.Field("autoDestroyEffect", &UnitStat::autoDestroyEffect);
  r.Field("effectDuration", &UnitStat::effectDuration);
  r.Field("useCustomDesp", &UnitStat::useCustomDesp);
  r.Field("desp", &UnitStat::desp);
  r.Op("Clone", &UnitStat::Clone);
}

}  // namespace game
