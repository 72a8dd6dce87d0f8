#pragma once
// The effects an attack can carry. An attack carries clones, so changing an attack never reaches
// the stat block it came from.

#include "engine/core/reflection.h"

namespace game {

/// A critical hit: deals damage x (1 + dmgMultiplier) when it lands.
struct Critical {
  GARRISON_RECORD(Critical)
  float chance = 0;         // 0..1
  float dmgMultiplier = 0;  // extra damage as a fraction

  Critical Clone() const { return *this; }
  friend bool operator==(const Critical&, const Critical&) = default;
};

/// A stun of `duration` seconds landing with `chance`.
struct Stun {
  GARRISON_RECORD(Stun)
  float chance = 0;
  float duration = 0;

  Stun() = default;
  Stun(float c, float dur) : chance(c), duration(dur) {}
  Stun Clone() const { return *this; }
  friend bool operator==(const Stun&, const Stun&) = default;
  bool IsValid() const { return duration > 0 && chance > 0; }
  /// Rolls the stun; draws a random number only when there is a duration to stun for.
  bool IsApplicable() const;
};

/// A slow: the target moves at slowMultiplier of its speed (0.4 = 40 %) for `duration` seconds.
struct Slow {
  GARRISON_RECORD(Slow)
  int effectID = 0;
  float duration = 0;
  float slowMultiplier = 0;

  Slow() = default;
  Slow(float s, float dur) : duration(dur), slowMultiplier(s) {}
  Slow Clone() const { return *this; }
  friend bool operator==(const Slow&, const Slow&) = default;
  bool IsValid() const { return duration > 0 && slowMultiplier > 0; }
};

/// Damage over time: `value` every `interval` seconds for `duration` seconds.
struct Dot {
  GARRISON_RECORD(Dot)
  int effectID = 0;
  float duration = 0;
  float interval = 0;
  float value = 0;

  Dot() = default;
  Dot(float dur, float i, float val) : duration(dur), interval(i), value(val) {}
  Dot Clone() const { return *this; }
  friend bool operator==(const Dot&, const Dot&) = default;
  /// duration / interval x value, not rounded to whole ticks (descriptions and the carry test
  /// use it; the tick routine deals whole ticks only).
  float GetTotalDamage() const { return duration / interval * value; }
};

/// Kills outright with `chance` a target at or below HPThreshold of its full hit points.
struct InstantKill {
  GARRISON_RECORD(InstantKill)
  float chance = 0;
  float HPThreshold = 0;

  InstantKill() = default;
  InstantKill(float c, float th) : chance(c), HPThreshold(th) {}
  InstantKill Clone() const { return *this; }
  friend bool operator==(const InstantKill&, const InstantKill&) = default;
  bool IsValid() const { return HPThreshold > 0 && chance > 0; }
  /// Rolls the kill; a target above the threshold fails without drawing.
  bool IsApplicable(float HP, float fullHP) const;
};

/// What a support unit adds to the units around it.
struct Buff {
  GARRISON_RECORD(Buff)
  int effectID = 0;
  float damageBuff = 0;    // added to the damage multiplier (0.2 = 20 %)
  float cooldownBuff = 0;  // taken off the cooldown multiplier
  float rangeBuff = 0;     // added to the range multiplier
  float criticalBuff = 0;  // added to the crit chance
  float hitBuff = 0;       // added to the hit chance
  float dodgeBuff = 0;     // added to the dodge chance
  float regenHP = 0;       // hit points regenerated per second

  Buff Clone() const { return *this; }
  friend bool operator==(const Buff&, const Buff&) = default;
};

}  // namespace game
