/*
 * Rolls stuns and instant kills, and registers the effect records' fields for reflection. Both
 * rolls test their fixed condition before drawing, so an effect ruled out by it leaves the
 * engine's random sequence where it was.
 */
#include "game/core/effect_records.h"

#include "engine/core/random.h"

namespace game {

bool Stun::IsApplicable() const {
  if (duration <= 0) return false;
  // Strictly below: with chance 0.25 a draw of 0.2 stuns and a draw of 0.25 does not.
  return engine::Random::Value() < chance;
}

bool InstantKill::IsApplicable(float HP, float fullHP) const {
  // Compares the share of hit points left. At threshold 0.2, 30 of 200 (0.15) goes on to the roll
  // and 50 of 200 (0.25) fails. The ratio needs a fullHP above 0.
  if (HPThreshold < HP / fullHP) return false;
  return engine::Random::Value() < chance;
}

GARRISON_REGISTER_RECORD(Critical) {
  r.Field("chance", &Critical::chance);
  r.Field("dmgMultiplier", &Critical::dmgMultiplier);
}

GARRISON_REGISTER_RECORD(Stun) {
  r.Field("chance", &Stun::chance);
  r.Field("duration", &Stun::duration);
}

GARRISON_REGISTER_RECORD(Slow) {
  r.Field("effectID", &Slow::effectID);
  r.Field("duration", &Slow::duration);
  r.Field("slowMultiplier", &Slow::slowMultiplier);
}

GARRISON_REGISTER_RECORD(Dot) {
  r.Field("effectID", &Dot::effectID);
  r.Field("duration", &Dot::duration);
  r.Field("interval", &Dot::interval);
  r.Field("value", &Dot::value);
}

GARRISON_REGISTER_RECORD(InstantKill) {
  r.Field("chance", &InstantKill::chance);
  r.Field("HPThreshold", &InstantKill::HPThreshold);
}

GARRISON_REGISTER_RECORD(Buff) {
  r.Field("effectID", &Buff::effectID);
  r.Field("damageBuff", &Buff::damageBuff);
  r.Field("cooldownBuff", &Buff::cooldownBuff);
  r.Field("rangeBuff", &Buff::rangeBuff);
  r.Field("criticalBuff", &Buff::criticalBuff);
  r.Field("hitBuff", &Buff::hitBuff);
  r.Field("dodgeBuff", &Buff::dodgeBuff);
  r.Field("regenHP", &Buff::regenHP);
}

}  // namespace game
