#pragma once
// One attack. Processing makes every random roll once and writes the outcome into the record;
// applying it (Unit::ApplyEffect) changes the target. Because the outcome is fixed, one record
// can be applied several times: a turret with several muzzles applies the same record per muzzle.

#include "engine/core/handle.h"
#include "engine/core/reflection.h"
#include "engine/math/types.h"
#include "game/core/effect_records.h"

namespace game {

class Unit;
class FPSWeapon;

/// One attack of a unit or a first-person weapon on a unit.
struct AttackInstance {
  GARRISON_RECORD(AttackInstance)

  bool processed = false;  // processing happens at most once
  engine::Ref<FPSWeapon> srcWeapon;
  engine::Ref<Unit> srcUnit;
  engine::Ref<Unit> tgtUnit;
  engine::Vec3 impactPoint{0, 0, 0};  // where the shot landed

  bool missed = false;
  bool critical = false;
  bool destroy = false;  // the attack destroys the target
  bool stunned = false;
  bool slowed = false;
  bool dotted = false;
  bool instantKill = false;
  bool breakShield = false;   // removes the target's shield for good
  bool pierceShield = false;  // the damage went past the shield

  float damage = 0;  // after the roll, the muzzle split, the critical and the damage table
  float damageHP = 0;
  float damageShield = 0;

  Stun stun;  // copies of the effects to apply
  Slow slow;
  Dot dot;

  AttackInstance() = default;
  AttackInstance(Unit* sUnit, Unit* tUnit);

  /// Rolls the attack once: as a unit attack when srcUnit is set, else as a weapon attack when
  /// srcWeapon is set; later calls do nothing.
  void Process();

 private:
  void ProcessUnitAttack(Unit& src, Unit& tgt);
  void ProcessWeaponAttack(FPSWeapon& src, Unit& tgt);
  template <class Source>
  void RollDamageAndEffects(Source& src, Unit& tgt, int damageType);
};

}  // namespace game
