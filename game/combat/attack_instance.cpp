/*
 * Turns one attack into a stored outcome. Process picks the unit or the weapon path; the unit path
 * first rolls to hit, then both share one template that settles instant kill, damage, critical,
 * armor, shield split and effects in that order. Each stage works on the numbers left by the one
 * before, so reordering them changes results.
 */
#include "game/combat/attack_instance.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/combat/fps_weapon.h"
#include "game/combat/unit.h"
#include "game/core/damage_table.h"

namespace game {

using engine::Random;

AttackInstance::AttackInstance(Unit* sUnit, Unit* tUnit) : srcUnit(sUnit), tgtUnit(tUnit) {}

void AttackInstance::Process() {
  if (processed) return;
  // Set before the target is looked at, so an attack whose target is gone also counts as processed
  // and keeps its default outcome of zero damage.
  processed = true;
  Unit* tgt = tgtUnit.Get();
  if (Unit* src = srcUnit.Get()) {
    if (tgt) ProcessUnitAttack(*src, *tgt);
  } else if (FPSWeapon* weapon = srcWeapon.Get()) {
    if (tgt) ProcessWeaponAttack(*weapon, *tgt);
  }
}

void AttackInstance::ProcessUnitAttack(Unit& src, Unit& tgt) {
  float hit = src.GetHit();
  if (hit <= 0) {
    engine::Log::Warning("Attacking unit (" + src.unitName +
                         ") has default hitChance of 0%, is this intended?");
  }
  // Dodge is subtracted from the hit chance: 0.9 against 0.25 leaves 0.65. The clamp keeps dodge
  // above hit at 0.
  float hitChance = std::clamp(hit - tgt.GetDodge(), 0.0f, 1.0f);
  // A roll exactly at the chance still hits.
  if (Random::Value() > hitChance) {
    missed = true;
    return;
  }
  RollDamageAndEffects(src, tgt, src.damageType);
}

void AttackInstance::ProcessWeaponAttack(FPSWeapon& src, Unit& tgt) {
  // Weapons never miss and ignore dodge.
  RollDamageAndEffects(src, tgt, src.damageType);
}

// Unit and FPSWeapon are interchangeable here through matching getter names, so a getter added to
// this body must exist on both.
template <class Source>
void AttackInstance::RollDamageAndEffects(Source& src, Unit& tgt, int damageType) {
  if (src.GetInstantKill().IsApplicable(tgt.HP, tgt.GetFullHP())) {
    instantKill = true;
    destroy = true;
    damage = tgt.HP;
    damageHP = tgt.HP;
    return;
  }

  damage = Random::Range(src.GetDamageMin(), src.GetDamageMax());
  // Each muzzle carries its share; a source without muzzles fires one whole shot.
  int muzzles = src.GetShootPointCount();
  // A roll of 30 with 3 muzzles gives 10 per application of the record.
  if (muzzles > 0) damage /= static_cast<float>(muzzles);

  // With immunity, -1 lies below every roll from 0 to 1. The multiplier is an extra share: 0.5
  // turns 10 into 15.
  float critChance = tgt.immuneToCrit ? -1.0f : src.GetCritChance();
  if (Random::Value() < critChance) {
    critical = true;
    damage *= 1 + src.GetCritMultiplier();
  }

  damage *= DamageTable::GetModifier(tgt.armorType, damageType);

  // Damage 30 on shield 20 splits into 20 and 10; damage equal to the shield drains it and leaves
  // 0 for hit points.
  if (damage < tgt.shield) {
    damageShield = damage;
    damageHP = 0;
  } else {
    damageShield = tgt.shield;
    damageHP = damage - tgt.shield;
  }

  // Piercing moves the whole shield share across, so 20 and 10 become 0 and 30.
  if (Random::Value() < src.GetShieldPierce() && damageShield > 0) {
    damageHP += damageShield;
    damageShield = 0;
    pierceShield = true;
  }

  // Comes after the split and the pierce, so neither can put damage back on hit points.
  if (src.DamageShieldOnly()) damageHP = 0;

  // A killing blow rolls no shield break and no effects.
  if (damageHP >= tgt.HP) {
    destroy = true;
    return;
  }

  // Tests the default shield, not the current one, so a drained shield can still be broken.
  if (Random::Value() < src.GetShieldBreak() && tgt.defaultShield > 0) breakShield = true;

  Stun s = src.GetStun();
  stunned = s.IsApplicable() && !tgt.immuneToStun;

  Slow sl = src.GetSlow();
  slowed = sl.duration > 0 && sl.slowMultiplier > 0 && !tgt.immuneToSlow;

  Dot d = src.GetDot();
  dotted = d.GetTotalDamage() > 0;

  // Effects are copied only when their flag is set; otherwise the record keeps its default ones.
  if (stunned) stun = s.Clone();
  if (slowed) slow = sl.Clone();
  if (dotted) dot = d.Clone();
}

GARRISON_REGISTER_RECORD(AttackInstance) {
  r.Field("processed", &AttackInstance::processed);
  r.Field("srcWeapon", &AttackInstance::srcWeapon);
  r.Field("srcUnit", &AttackInstance::srcUnit);
  r.Field("tgtUnit", &AttackInstance::tgtUnit);
  r.Field("impactPoint", &AttackInstance::impactPoint);
  r.Field("missed", &AttackInstance::missed);
  r.Field("critical", &AttackInstance::critical);
  r.Field("destroy", &AttackInstance::destroy);
  r.Field("stunned", &AttackInstance::stunned);
  r.Field("slowed", &AttackInstance::slowed);
  r.Field("dotted", &AttackInstance::dotted);
  r.Field("instantKill", &AttackInstance::instantKill);
  r.Field("breakShield", &AttackInstance::breakShield);
  r.Field("pierceShield", &AttackInstance::pierceShield);
  r.Field("damage", &AttackInstance::damage);
  r.Field("damageHP", &AttackInstance::damageHP);
  r.Field("damageShield", &AttackInstance::damageShield);
  r.Field("stun", &AttackInstance::stun);
  r.Field("slow", &AttackInstance::slow);
  r.Field("dot", &AttackInstance::dot);
}

}  // namespace game
