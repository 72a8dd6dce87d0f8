/*
 * Keeps the state of a fighting unit and changes it over time. Attacks enter through ApplyEffect,
 * which lowers shield and HP, may end in Destroyed, and otherwise starts routines for stun, slow
 * and damage over time. The getters combine the active level's record with support buffs, ability
 * buffs and tower perks on each call, so a change in these shows at once. A supporting unit hands
 * its buff to others and must take it back when they leave or it is destroyed. OnFixedStep
 * regenerates first and aims the turret afterwards.
 */
#include "game/combat/unit.h"

#include "game/combat/targeting.h"
#include "game/combat/turret.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/clock.h"
#include "engine/core/scene_object.h"
#include "engine/core/static_reset.h"
#include "engine/math/text_format.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "game/combat/shoot_object.h"
#include "game/combat/text_overlay.h"
#include "game/combat/unit_animation.h"
#include "game/core/damage_table.h"
#include "game/core/garn.h"
#include "game/core/object_pool_manager.h"
#include "game/core/perk_bonus.h"

namespace game {

using engine::Routine;
using engine::Seconds;

namespace {

constexpr int kTowerKind = 0;  // the tower bonus of the effect-record queries
constexpr float kSupportPassInterval = 0.1f;

// One default record shared by units without stats, so the getters can return references into it
// even when the list is empty.
const UnitStat& FallbackStat() {
  static const UnitStat stat;
  return stat;
}

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kHealGreen{0, 1, 0.4f, 1};

}  // namespace

// Units within a sphere: every live unit with a collider reaching it, in query order, once each.

void Unit::UnitsInRange(engine::Vec3 center, float radius, engine::LayerMask mask, std::vector<Unit*>& out) {
  out.clear();
  // The loop below only looks up and collects units. Code that could start another call must not
  // go into it, since that call would refill the list being walked.
  static std::vector<engine::Collider*> colliders;  // game thread only; kept warm
  engine::Physics::SphereOverlap(center, radius, mask, colliders);
  for (engine::Collider* c : colliders) {
    // The lookup goes up through the parents, so a collider on a child object also leads to its
    // unit.
    Unit* u = c->Object().GetInParent<Unit>();
    if (!u || u->destroyed) continue;
    if (std::find(out.begin(), out.end(), u) == out.end()) out.push_back(u);
  }
}

// Hooks.

void Unit::OnCreate() {
  thisObj = &Object();
  thisT = &GetTransform();
  // A unit without muzzles fires from its own object, which keeps the list from being empty.
  if (shootPoints.empty()) shootPoints.push_back(thisObj);
  activeBuffList.clear();
  ClearBuffStats();
  // Takes the first shoot object found among the levels. GetShootObject falls back on it for a
  // level that has none of its own.
  if (!localShootObject) {
    for (const UnitStat& s : stats) {
      if (s.shootObject) {
        localShootObject = s.shootObject;
        break;
      }
    }
  }
}

void Unit::OnFixedStep() {
  float dt = static_cast<float>(engine::Time::DeltaTime());
  // Buff regeneration ignores the pause after damage.
  if (regenHPBuff != 0) HP = std::clamp(HP + regenHPBuff * dt, 0.0f, GetFullHP());
  // The stagger is tested before it is counted down below. With 0.02 left and a step of 0.02, this
  // step still skips regeneration and the next one resumes it.
  if (HPRegenRate > 0 && currentHPStagger <= 0) {
    // Example: a rate of 2 with a perk of 0.5 over a step of 0.02 adds 0.06. The clamp also pulls
    // HP down when the full value has shrunk.
    HP = std::clamp(HP + HPRegenRate * (1 + GetPerkMulHPRegen()) * dt, 0.0f, GetFullHP());
  }
  // The test on defaultShield keeps a shield that ApplyEffect has broken from coming back. The
  // clamp lifts a shield that damage took below 0 back to 0.
  if (defaultShield > 0 && shieldRegenRate > 0 && currentShieldStagger <= 0) {
    shield = std::clamp(shield + shieldRegenRate * (1 + GetPerkMulShieldRegen()) * dt, 0.0f, GetFullShield());
  }
  // These run on below 0 while nothing hits the unit. That does no harm, as only the sign is
  // tested and the next damage overwrites them.
  currentHPStagger -= dt;
  currentShieldStagger -= dt;
  AimTurret();
}

void Unit::IterateTargetPriority(int i) { targetPriority = IteratedTargetPriority(targetPriority, i); }
void Unit::ChangeScanAngle(float angle) { ApplyScanAngle(*this, angle); }
// With the same 0 for two candidates, the First priority keeps the earlier one in the list.
float Unit::GetDistFromDestination() { return 0; }
bool Unit::IsInConstruction() { return false; }
void Unit::AimTurret() { game::AimTurret(*this, static_cast<float>(engine::Time::DeltaTime())); }

// HP and shield are filled from their full values, which depend on defaults and perks but not on
// buffs, so clearing the buffs afterwards changes neither.
void Unit::Init() {
  destroyed = false;
  stunned = false;
  HP = GetFullHP();
  shield = GetFullShield();
  currentHPStagger = 0;
  currentShieldStagger = 0;
  activeBuffList.clear();
  ClearBuffStats();
  ResetSlow();
}

// Destruction.

void Unit::Destroyed(float delay) {
  // Set before anything else: range queries, scans and ApplyEffect skip a destroyed unit from here
  // on, even while its object stays in play for the delay.
  destroyed = true;
  if (engine::SceneObject* eff = destroyedEffObj.Get()) {
    // The effect appears at the target point if there is one, but takes its rotation from the unit
    // itself.
    engine::Transform* at = targetPoint ? &targetPoint->GetTransform() : &GetTransform();
    ObjectPoolManager::Spawn(eff, at->Position(), GetTransform().Rotation(),
                             autoDestroyEff ? destroyEffDuration : 0.0f);
  }
  // A giver has to withdraw its buffs before it leaves, because its own support passes do nothing
  // once destroyed is set.
  if (supportRoutineRunning) UnbuffAll();
  // The delay needs an active object to run its routine on; without one the object goes back to
  // the pool immediately.
  if (delay > 0 && IsActive()) {
    StartRoutine(DestroyedRoutine(delay));
  } else {
    ObjectPoolManager::Unspawn(&Object());
  }
}

Routine Unit::DestroyedRoutine(float delay) {
  co_await Seconds(delay);
  ObjectPoolManager::Unspawn(&Object());
}

// Stats.

float Unit::TowerPerk(float (*query)(int)) const { return isTower ? query(prefabID) : 0.0f; }

// An index outside the list is pulled to the nearest level: with three levels, 5 reads the last
// one and -1 the first. The reference points into stats, so it must not be held across a change to
// that list.
const UnitStat& Unit::CurrentStat() const {
  if (stats.empty()) return FallbackStat();
  int last = static_cast<int>(stats.size()) - 1;
  return stats[static_cast<std::size_t>(std::clamp(currentActiveStat, 0, last))];
}

// The bonuses are summed before they multiply. A base of 10 with 0.2 from a buff, 0.3 from an
// ability and 0.1 from a perk gives 16, and penalties beyond -1 in total stop at 0.
float Unit::GetDamageMin() {
  return std::max(0.0f, CurrentStat().damageMin * (1 + damageBuffMul + dmgABMul + GetPerkMulDamage()));
}
float Unit::GetDamageMax() {
  return std::max(0.0f, CurrentStat().damageMax * (1 + damageBuffMul + dmgABMul + GetPerkMulDamage()));
}
// Here bonuses shorten the time. A cooldown of 1 with 0.5, 0.4 and 0.3 off would be -0.2, so the
// floor of 0.05 applies and keeps the routines that wait on it from running without a pause.
float Unit::GetCooldown() {
  return std::max(0.05f, CurrentStat().cooldown * (1 - cooldownBuffMul - cdABMul - GetPerkMulCooldown()));
}
// Feeds both target scans and support passes, so a range bonus widens either one from the next
// pass on.
float Unit::GetRange() {
  return std::max(0.0f, CurrentStat().range * (1 + rangeBuffMul + rangeABMul + GetPerkMulRange()));
}
float Unit::GetRangeMin() { return CurrentStat().minRange; }
float Unit::GetAOERadius() { return CurrentStat().aoeRadius * (1 + GetPerkMulAOERadius()); }
// Hit, dodge and critical values take their modifiers by plain addition: 0.8 with 0.1 from a buff
// and 0.05 from a perk gives 0.95. Nothing is limited to 1 here.
float Unit::GetHit() { return CurrentStat().hit + hitBuffMod + GetPerkModHit(); }
float Unit::GetDodge() { return dodgeChance + dodgeBuffMod + GetPerkModDodge(); }
float Unit::GetCritChance() { return CurrentStat().crit.chance + criticalBuffMod + GetPerkModCritChance(); }
float Unit::GetCritMultiplier() { return CurrentStat().crit.dmgMultiplier + GetPerkModCritMul(); }
float Unit::GetShieldBreak() { return CurrentStat().shieldBreak + GetPerkModShieldBreak(); }
float Unit::GetShieldPierce() { return CurrentStat().shieldPierce + GetPerkModShieldPierce(); }
bool Unit::DamageShieldOnly() { return CurrentStat().damageShieldOnly; }

// Perks are written into a clone. Changing the level's own record would add the bonus again on
// every call. The slow, dot and instant-kill getters below do the same.
Stun Unit::GetStun() {
  Stun s = CurrentStat().stun.Clone();
  if (isTower) PerkBonus::ModifyStunWithPerkBonus(s, prefabID, kTowerKind);
  return s;
}
Slow Unit::GetSlow() {
  Slow s = CurrentStat().slow.Clone();
  if (isTower) PerkBonus::ModifySlowWithPerkBonus(s, prefabID, kTowerKind);
  return s;
}
Dot Unit::GetDot() {
  Dot d = CurrentStat().dot.Clone();
  if (isTower) PerkBonus::ModifyDotWithPerkBonus(d, prefabID, kTowerKind);
  return d;
}
InstantKill Unit::GetInstantKill() {
  InstantKill k = CurrentStat().instantKill.Clone();
  if (isTower) PerkBonus::ModifyInstantKillWithPerkBonus(k, prefabID, kTowerKind);
  return k;
}

float Unit::GetFullHP() { return defaultHP * (1 + GetPerkMulHP()); }
float Unit::GetFullShield() { return defaultShield * (1 + GetPerkMulShield()); }
float Unit::GetHPRegenRate() { return HPRegenRate * (1 + GetPerkMulHPRegen()); }
float Unit::GetShieldRegenRate() { return shieldRegenRate * (1 + GetPerkMulShieldRegen()); }
// The perk shortens the pause after damage: 2 s with a perk of 0.25 becomes 1.5 s.
float Unit::GetHPStaggerDuration() { return HPStaggerDuration * (1 - GetPerkMulHPStagger()); }
float Unit::GetShieldStaggerDuration() { return shieldStaggerDuration * (1 - GetPerkMulShieldStagger()); }

// These getters go through TowerPerk, which queries by prefabID for a tower and returns 0 for
// other units. A 0 leaves the formulas above unchanged.
float Unit::GetPerkMulHP() { return TowerPerk(&PerkBonus::GetTowerHP); }
float Unit::GetPerkMulHPRegen() { return TowerPerk(&PerkBonus::GetTowerHPRegen); }
float Unit::GetPerkMulHPStagger() { return TowerPerk(&PerkBonus::GetTowerHPStagger); }
float Unit::GetPerkMulShield() { return TowerPerk(&PerkBonus::GetTowerShield); }
float Unit::GetPerkMulShieldRegen() { return TowerPerk(&PerkBonus::GetTowerShieldRegen); }
float Unit::GetPerkMulShieldStagger() { return TowerPerk(&PerkBonus::GetTowerShieldStagger); }
float Unit::GetPerkMulDamage() { return TowerPerk(&PerkBonus::GetTowerDamage); }
float Unit::GetPerkMulCooldown() { return TowerPerk(&PerkBonus::GetTowerCD); }
float Unit::GetPerkMulClipSize() { return TowerPerk(&PerkBonus::GetTowerClipSize); }
float Unit::GetPerkMulReloadDuration() { return TowerPerk(&PerkBonus::GetTowerReloadDuration); }
float Unit::GetPerkMulRange() { return TowerPerk(&PerkBonus::GetTowerRange); }
float Unit::GetPerkMulAOERadius() { return TowerPerk(&PerkBonus::GetTowerAOERadius); }
float Unit::GetPerkModHit() { return TowerPerk(&PerkBonus::GetTowerHit); }
float Unit::GetPerkModDodge() { return TowerPerk(&PerkBonus::GetTowerDodge); }
float Unit::GetPerkModCritChance() { return TowerPerk(&PerkBonus::GetTowerCritChance); }
float Unit::GetPerkModCritMul() { return TowerPerk(&PerkBonus::GetTowerCritMultiplier); }
float Unit::GetPerkModShieldBreak() { return TowerPerk(&PerkBonus::GetTowerShieldBreakMultiplier); }
float Unit::GetPerkModShieldPierce() { return TowerPerk(&PerkBonus::GetTowerShieldPierceMultiplier); }

int Unit::GetShootPointCount() { return static_cast<int>(shootPoints.size()); }
ShootObject* Unit::GetShootObject() {
  const UnitStat& s = CurrentStat();
  return s.shootObject ? s.shootObject.Get() : localShootObject.Get();
}
engine::SceneObject* Unit::GetEffectObject() { return CurrentStat().effectObject.Get(); }
const std::vector<int>& Unit::GetResourceGain() { return CurrentStat().rscGain; }
// The address of this record serves as the identity of the giver's buff in Buff and UnBuff, so a
// reference must be returned and not a copy.
const game::Buff& Unit::GetBuff() { return CurrentStat().buff; }
// Reads the first level whatever level is active.
const UnitStat& Unit::GetBaseStats() { return stats.empty() ? FallbackStat() : stats[0]; }
Unit* Unit::GetTarget() { return target.Get(); }
engine::LayerMask Unit::GetTargetMask() { return maskTarget; }
bool Unit::IsCreep() { return isCreep; }
bool Unit::IsTower() { return isTower; }
bool Unit::IsStun() { return stunned; }
bool Unit::IsDestroyed() { return destroyed; }
float Unit::IsSlow() { return slowMultiplier; }
engine::Transform* Unit::GetTargetT() {
  if (engine::SceneObject* point = targetPoint.Get()) return &point->GetTransform();
  // thisT is set in OnCreate; before that the transform is looked up directly.
  return thisT ? thisT : &GetTransform();
}
engine::Vec3 Unit::GetTextOverlayPos() { return GetTargetT()->Position() + engine::Vec3(0, 0.05f, 0); }
std::string Unit::GetDespGeneral() { return desp; }

// Damage and healing.

void Unit::ApplyDamage(float dmg) {
  // DamageHP only lowers HP and leaves the shield alone. Whoever calls it has to test for 0 and
  // destroy the unit, as here and in DotRoutine.
  DamageHP(dmg);
  if (HP <= 0) Destroyed(0);
}

void Unit::DamageHP(float dmg) {
  HP -= dmg;
  TextOverlay(GetTextOverlayPos(), engine::FormatFixed(dmg, 0), kWhite, 1);
  // Announced after HP has dropped, so listeners read the new value, which can be below 0.
  GARN::OnUnitDamaged(this);
  PlayAnimHit();
  currentHPStagger = HPStaggerDuration;
  currentShieldStagger = shieldStaggerDuration;
}

void Unit::RestoreHP(float value) {
  TextOverlay(GetTextOverlayPos(), engine::FormatFixed(value, 0), kHealGreen, 1);
  // The text above shows the whole amount even if the clamp cuts it: healing 30 at 90 of 100 shows
  // 30 and ends at 100.
  HP = std::clamp(HP + value, 0.0f, GetFullHP());
}

void Unit::ApplyEffect(const AttackInstance& att) {
  // A miss leaves no trace here: no text, no hit animation and no pause in regeneration.
  if (destroyed || att.missed) return;
  // The attack arrives already split into a shield part and an HP part. The shield may go below 0
  // at this point.
  shield -= att.damageShield;
  HP -= att.damageHP;
  TextOverlay(GetTextOverlayPos(), engine::FormatFixed(att.damage, 0), kWhite, 1);
  PlayAnimHit();
  GARN::OnUnitDamaged(this);
  currentHPStagger = GetHPStaggerDuration();
  currentShieldStagger = GetShieldStaggerDuration();
  // Returning here keeps stun, slow and damage over time from starting on a unit that has just
  // been destroyed.
  if (att.destroy || HP <= 0) {
    Destroyed(0);
    return;
  }
  if (att.breakShield) {
    // For good: with no default shield the unit never regenerates one.
    defaultShield = 0;
    shield = 0;
  }
  if (att.stunned) ApplyStun(att.stun.duration);
  if (att.slowed) ApplySlow(att.slow);
  if (att.dotted) ApplyDot(att.dot);
}

// Stun, slow, damage over time.

void Unit::ApplyStun(float duration) {
  // A stun that lands while one runs restarts the count at its own length, shorter or longer.
  stunDuration = duration;
  // The running routine reads stunDuration every frame, so the new value is enough. A second
  // routine would count the same field down twice as fast.
  if (!stunned) StartRoutine(StunRoutine());
}

Routine Unit::StunRoutine() {
  stunned = true;
  // Time is taken off frame by frame because ApplyStun may replace the count midway. A duration of
  // 0 or less sets and clears the flag without a wait.
  while (stunDuration > 0) {
    stunDuration -= static_cast<float>(engine::Time::DeltaTime());
    co_await engine::NextFrame();
  }
  stunned = false;
}

// Each slow gets its own routine and its own end, so several can overlap.
void Unit::ApplySlow(Slow slow) { StartRoutine(SlowRoutine(slow)); }

Routine Unit::SlowRoutine(Slow slow) {
  slowEffectList.push_back(slow);
  ResetSlowMultiplier();
  co_await Seconds(slow.duration);
  // Removes the first entry equal to this slow. With two equal slows it does not matter which
  // entry goes, as the other one stays for its own routine.
  auto found = std::find(slowEffectList.begin(), slowEffectList.end(), slow);
  // The entry may already be gone, since ResetSlow empties the list while routines are still
  // waiting.
  if (found != slowEffectList.end()) slowEffectList.erase(found);
  ResetSlowMultiplier();
}

void Unit::ResetSlow() {
  slowEffectList.clear();
  slowMultiplier = 1;
}

void Unit::ResetSlowMultiplier() {
  if (slowEffectList.empty()) {
    slowMultiplier = 1;
    return;
  }
  // Not reset to 1 first: while any slow lasts the factor only ever drops.
  for (const Slow& s : slowEffectList) {
    // Example: with 0.5 and 0.8 active the factor is 0.5. When the 0.5 slow ends first, the factor
    // stays there until the list is empty, and only then returns to 1.
    if (s.slowMultiplier < slowMultiplier) slowMultiplier = s.slowMultiplier;
  }
  if (slowMultiplier < 0) slowMultiplier = 0;
}

void Unit::ApplyDot(Dot dot) { StartRoutine(DotRoutine(dot)); }

Routine Unit::DotRoutine(Dot dot) {
  // Whole ticks only; an interval of 0 (an endless or undefined count) deals nothing.
  float quotient = dot.duration / dot.interval;
  // Example: 3 s at an interval of 0.5 gives 6 ticks, 1 s at 0.4 gives 2.5 and so 2. A division by
  // 0 yields infinity or NaN, which the finite test catches.
  if (!std::isfinite(quotient) || quotient < 1) co_return;
  // The size is compared before the cast, because converting a float too large for int is
  // undefined in C++.
  int ticks = quotient >= static_cast<float>(std::numeric_limits<int>::max())
                  ? std::numeric_limits<int>::max()
                  : static_cast<int>(std::floor(quotient));
  for (int i = 0; i < ticks; ++i) {
    // Waiting comes first, so the first tick lands one interval after the hit.
    co_await Seconds(dot.interval);
    // Something else may have destroyed the unit during the wait; going on would destroy it a
    // second time.
    if (destroyed) co_return;
    // Each tick bypasses the shield and restarts the pauses in regeneration.
    DamageHP(dot.value);
    if (HP <= 0) {
      Destroyed(0);
      co_return;
    }
  }
}

// Support buffs.

void Unit::StartSupportRoutine() { StartRoutine(SupportRoutine()); }

Routine Unit::SupportRoutine() {
  // The flag has two readers: Destroyed uses it to withdraw the buffs, and UpdateBuffStat uses it
  // to keep the giver's own range buff at 0.
  supportRoutineRunning = true;
  StartRoutine(SupportEffectRoutine());
  while (true) {
    co_await Seconds(kSupportPassInterval);
    // The loop goes back to its wait, so a destroyed giver idles here and hands out nothing.
    if (destroyed) continue;
    UnitsInRange(GetTransform().Position(), GetRange(), maskTarget, inRange_);
    const game::Buff& buff = GetBuff();
    // The index moves on only when an entry stays. Erasing entry 1 of three shifts the third into
    // place 1, and stepping further would skip it.
    for (std::size_t i = 0; i < buffedUnit.size();) {
      Unit* u = buffedUnit[i].Get();
      // Gone or destroyed units are simply struck off; only a live unit that has left the range
      // needs its buff removed.
      if (!u || u->destroyed) {
        buffedUnit.erase(buffedUnit.begin() + static_cast<std::ptrdiff_t>(i));
      } else if (std::find(inRange_.begin(), inRange_.end(), u) != inRange_.end()) {
        ++i;
      } else {
        u->UnBuff(buff);
        buffedUnit.erase(buffedUnit.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    for (Unit* u : inRange_) {
      // Only units not yet on the list get the buff, so buffedUnit keeps a record of who must be
      // unbuffed later.
      bool listed = std::any_of(buffedUnit.begin(), buffedUnit.end(),
                                [u](const engine::Ref<Unit>& b) { return b.Get() == u; });
      if (listed) continue;
      u->Buff(buff);
      buffedUnit.emplace_back(u);
    }
  }
}

Routine Unit::SupportEffectRoutine() {
  // This routine shows the effect object only. The buffs come from SupportRoutine, whose passes go
  // on during a stun, while the effect waits for it to end.
  co_await Seconds(GetCooldown());
  while (true) {
    while (stunned || IsInConstruction()) co_await engine::NextFrame();
    SpawnEffectObject();
    co_await Seconds(GetCooldown());
  }
}

void Unit::Buff(const game::Buff& buff) {
  // Givers are told apart by the address of their buff, not by its values. The same giver counts
  // once, while two givers with equal buffs make two entries, and one can leave without ending the
  // other.
  auto held = [&buff](const ReceivedBuff& r) { return r.source == &buff; };
  if (std::any_of(activeBuffList.begin(), activeBuffList.end(), held)) return;
  activeBuffList.push_back({&buff, buff});
  UpdateBuffStat();
}

void Unit::UnBuff(const game::Buff& buff) {
  // The caller must pass the very object that was given to Buff; an equal copy would not be found.
  // An unknown buff is ignored.
  auto held = [&buff](const ReceivedBuff& r) { return r.source == &buff; };
  auto found = std::find_if(activeBuffList.begin(), activeBuffList.end(), held);
  if (found == activeBuffList.end()) return;
  activeBuffList.erase(found);
  UpdateBuffStat();
}

void Unit::UpdateBuffStat() {
  // Starts over from 0, since a maximum cannot be undone by subtraction. With damage buffs of 0.2
  // and 0.3 the total is 0.3, and when the stronger giver leaves, the new pass finds 0.2. Negative
  // values never win against the 0.
  ClearBuffStats();
  // Buffs from several givers do not add up: each total is the largest single value.
  for (const ReceivedBuff& r : activeBuffList) {
    const game::Buff& b = r.values;
    damageBuffMul = std::max(damageBuffMul, b.damageBuff);
    cooldownBuffMul = std::max(cooldownBuffMul, b.cooldownBuff);
    rangeBuffMul = std::max(rangeBuffMul, b.rangeBuff);
    criticalBuffMod = std::max(criticalBuffMod, b.criticalBuff);
    hitBuffMod = std::max(hitBuffMod, b.hitBuff);
    dodgeBuffMod = std::max(dodgeBuffMod, b.dodgeBuff);
    regenHPBuff = std::max(regenHPBuff, b.regenHP);
  }
  // A giver's range would feed back into its own range.
  if (supportRoutineRunning) rangeBuffMul = 0;
}

void Unit::UnbuffAll() {
  const game::Buff& buff = GetBuff();
  for (const engine::Ref<Unit>& ref : buffedUnit) {
    // References to units that no longer exist read as null and are passed over.
    if (Unit* u = ref.Get()) u->UnBuff(buff);
  }
}

// Ability totals are left out on purpose of their own routines: each one later subtracts what it
// added, so zeroing them here would push them below 0.
void Unit::ClearBuffStats() {
  damageBuffMul = 0;
  cooldownBuffMul = 0;
  rangeBuffMul = 0;
  criticalBuffMod = 0;
  hitBuffMod = 0;
  dodgeBuffMod = 0;
  regenHPBuff = 0;
}

void Unit::SpawnEffectObject() {
  const UnitStat& s = CurrentStat();
  engine::SceneObject* eff = s.effectObject.Get();
  if (!eff) return;
  // A lifetime of 0 is passed when the level does not ask for the effect to end by itself.
  ObjectPoolManager::Spawn(eff, GetTransform().Position(), GetTransform().Rotation(),
                           s.autoDestroyEffect ? s.effectDuration : 0.0f);
}

void Unit::PrepareEffectPools() const {
  // Covers the destruction effect and the effect object of each level, so later levels are
  // prepared too.
  if (engine::SceneObject* eff = destroyedEffObj.Get()) ObjectPoolManager::Prepare(eff);
  for (const UnitStat& stat : stats)
    if (engine::SceneObject* eff = stat.effectObject.Get()) ObjectPoolManager::Prepare(eff);
}

// Hands the routine a pointer to the total it should change. The three ability buffs differ only
// in that field, and the getters for damage, range and cooldown add it in.
void Unit::ABBuffDamage(float value, float duration) {
  StartRoutine(ABBuffRoutine(&dmgABMul, value, duration));
}
void Unit::ABBuffRange(float value, float duration) {
  StartRoutine(ABBuffRoutine(&rangeABMul, value, duration));
}
void Unit::ABBuffCooldown(float value, float duration) {
  StartRoutine(ABBuffRoutine(&cdABMul, value, duration));
}

Routine Unit::ABBuffRoutine(float* total, float value, float duration) {
  // Overlapping ability buffs of one kind add up.
  *total += value;
  // Each routine takes back exactly its own value. With 0.2 for 5 s and 0.3 for 10 s started
  // together, the total is 0.5, then 0.3, then 0.
  co_await Seconds(duration);
  *total -= value;
}

// Animation hooks.

void Unit::SetUnitAnimation(UnitAnimation* uAnim) { uAnimation = uAnim; }

namespace {

// The unit's animation state when that moment has a clip, else null.
engine::AnimationState* WithClip(UnitAnimation* a, const std::string& clip) {
  return a && a->HasClip(clip) ? a->Animator() : nullptr;
}

}  // namespace

void Unit::PlayAnimMove(float speed) {
  UnitAnimation* a = uAnimation.Get();
  // Needs an animation state but no clip, unlike the moments below, because it only passes a speed
  // value along.
  if (engine::AnimationState* s = a ? a->Animator() : nullptr) s->SetFloat("Speed", speed);
}
void Unit::PlayAnimSpawn() {
  UnitAnimation* a = uAnimation.Get();
  if (!a) return;
  if (engine::AnimationState* s = WithClip(a, a->clipSpawn)) s->SetTrigger("Spawn");
}
void Unit::PlayAnimHit() {
  UnitAnimation* a = uAnimation.Get();
  if (!a) return;
  if (engine::AnimationState* s = WithClip(a, a->clipHit)) s->SetTrigger("Hit");
}
// Returns the clip's length so that a caller can wait for it, for instance as the delay of
// Destroyed. Without a clip the 0 means there is nothing to wait for.
float Unit::PlayAnimDestroyed() {
  UnitAnimation* a = uAnimation.Get();
  if (!a) return 0;
  engine::AnimationState* s = WithClip(a, a->clipDestroyed);
  if (!s) return 0;
  s->SetBool("Destroyed", true);
  return a->ClipLength(a->clipDestroyed);
}
float Unit::PlayAnimDestination() {
  UnitAnimation* a = uAnimation.Get();
  if (!a) return 0;
  engine::AnimationState* s = WithClip(a, a->clipDestination);
  if (!s) return 0;
  // Set as a lasting bool and not as a trigger, like the destroyed state above.
  s->SetBool("Destination", true);
  return a->ClipLength(a->clipDestination);
}
void Unit::PlayAnimConstruct() {
  UnitAnimation* a = uAnimation.Get();
  if (!a) return;
  if (engine::AnimationState* s = WithClip(a, a->clipConstruct)) s->SetTrigger("Construct");
}
void Unit::PlayAnimDeconstruct() {
  UnitAnimation* a = uAnimation.Get();
  if (!a) return;
  if (engine::AnimationState* s = WithClip(a, a->clipDeconstruct)) s->SetTrigger("Deconstruct");
}
float Unit::PlayAnimAttack() {
  UnitAnimation* a = uAnimation.Get();
  if (!a) return 0;
  if (engine::AnimationState* s = WithClip(a, a->clipAttack)) s->SetTrigger("Attack");
  // The delay is returned even when there is no attack clip. TurretRoutine waits this long before
  // firing and takes it off the cooldown.
  return a->attackDelay;
}

// Ties text names to members. The strings are written separately, so renaming a member does not
// rename its entry, and whatever looks entries up by text depends on them. Running state such as
// HP, target and stunned is listed beside the set-up values; activeBuffList is not, and OnCreate
// empties it.
GARRISON_REGISTER(Unit) {
  r.Field("prefabID", &Unit::prefabID);
  r.Field("instanceID", &Unit::instanceID);
  r.Field("unitName", &Unit::unitName);
  r.Field("iconSprite", &Unit::iconSprite);
  r.Field("useCustomDesp", &Unit::useCustomDesp);
  r.Field("desp", &Unit::desp);
  r.Field("isCreep", &Unit::isCreep);
  r.Field("isTower", &Unit::isTower);
  r.Field("defaultHP", &Unit::defaultHP);
  r.Field("HP", &Unit::HP);
  r.Field("HPRegenRate", &Unit::HPRegenRate);
  r.Field("HPStaggerDuration", &Unit::HPStaggerDuration);
  r.Field("currentHPStagger", &Unit::currentHPStagger);
  r.Field("defaultShield", &Unit::defaultShield);
  r.Field("shield", &Unit::shield);
  r.Field("shieldRegenRate", &Unit::shieldRegenRate);
  r.Field("shieldStaggerDuration", &Unit::shieldStaggerDuration);
  r.Field("currentShieldStagger", &Unit::currentShieldStagger);
  r.Field("damageType", &Unit::damageType);
  r.Field("armorType", &Unit::armorType);
  r.Field("dodgeChance", &Unit::dodgeChance);
  r.Field("immuneToCrit", &Unit::immuneToCrit);
  r.Field("immuneToSlow", &Unit::immuneToSlow);
  r.Field("immuneToStun", &Unit::immuneToStun);
  r.Field("targetPoint", &Unit::targetPoint);
  r.Field("hitThreshold", &Unit::hitThreshold);
  r.Field("stats", &Unit::stats);
  // Index into stats; CurrentStat limits it on reading, so the stored number itself may lie
  // outside the list.
  r.Field("currentActiveStat", &Unit::currentActiveStat);
  r.Field("localShootObject", &Unit::localShootObject);
  r.Field("targetPriority", &Unit::targetPriority);
  r.Field("turretObject", &Unit::turretObject);
  r.Field("barrelObject", &Unit::barrelObject);
  r.Field("shootPoints", &Unit::shootPoints);
  r.Field("rotateTurretAimInXAxis", &Unit::rotateTurretAimInXAxis);
  r.Field("delayBetweenShootPoint", &Unit::delayBetweenShootPoint);
  r.Field("turretRotateSpeed", &Unit::turretRotateSpeed);
  r.Field("aimTolerance", &Unit::aimTolerance);
  r.Field("targetInLOS", &Unit::targetInLOS);
  r.Field("directionalTargeting", &Unit::directionalTargeting);
  r.Field("dirScanAngle", &Unit::dirScanAngle);
  r.Field("dirScanFOV", &Unit::dirScanFOV);
  r.Field("dirScanV", &Unit::dirScanV);
  r.Field("dirScanRot", &Unit::dirScanRot);
  r.Field("maskTarget", &Unit::maskTarget);
  r.Field("scanDirT", &Unit::scanDirT);
  r.Field("target", &Unit::target);
  r.Field("destroyed", &Unit::destroyed);
  r.Field("stunned", &Unit::stunned);
  r.Field("stunDuration", &Unit::stunDuration);
  r.Field("slowMultiplier", &Unit::slowMultiplier);
  r.Field("slowEffectList", &Unit::slowEffectList);
  r.Field("buffEffect", &Unit::buffEffect);
  r.Field("destroyedEffObj", &Unit::destroyedEffObj);
  r.Field("autoDestroyEff", &Unit::autoDestroyEff);
  r.Field("destroyEffDuration", &Unit::destroyEffDuration);
  r.Field("thisObj", &Unit::thisObj);
  r.Field("turretOnCooldown", &Unit::turretOnCooldown);
  r.Field("buffedUnit", &Unit::buffedUnit);
  r.Field("supportRoutineRunning", &Unit::supportRoutineRunning);
  // These buff totals are derived values: UpdateBuffStat overwrites them whenever a buff comes or
  // goes, so a number set from outside does not last.
  r.Field("damageBuffMul", &Unit::damageBuffMul);
  r.Field("cooldownBuffMul", &Unit::cooldownBuffMul);
  r.Field("rangeBuffMul", &Unit::rangeBuffMul);
  r.Field("criticalBuffMod", &Unit::criticalBuffMod);
  r.Field("hitBuffMod", &Unit::hitBuffMod);
  r.Field("dodgeBuffMod", &Unit::dodgeBuffMod);
  r.Field("regenHPBuff", &Unit::regenHPBuff);
  r.Field("dmgABMul", &Unit::dmgABMul);
  r.Field("rangeABMul", &Unit::rangeABMul);
  r.Field("cdABMul", &Unit::cdABMul);
  r.Field("uAnimation", &Unit::uAnimation);

  // Methods that can be reached by name. ApplyEffect, Buff and UnBuff are not among them.
  r.Op("Init", &Unit::Init);
  r.Op("Destroyed", &Unit::Destroyed);
  r.Op("ApplyDamage", &Unit::ApplyDamage);
  r.Op("DamageHP", &Unit::DamageHP);
  r.Op("RestoreHP", &Unit::RestoreHP);
  r.Op("ApplyStun", &Unit::ApplyStun);
  r.Op("ApplySlow", &Unit::ApplySlow);
  r.Op("ApplyDot", &Unit::ApplyDot);
  r.Op("ResetSlow", &Unit::ResetSlow);
  r.Op("ResetSlowMultiplier", &Unit::ResetSlowMultiplier);
  r.Op("StartSupportRoutine", &Unit::StartSupportRoutine);
  r.Op("UpdateBuffStat", &Unit::UpdateBuffStat);
  r.Op("UnbuffAll", &Unit::UnbuffAll);
  r.Op("ClearBuffStats", &Unit::ClearBuffStats);
  r.Op("SpawnEffectObject", &Unit::SpawnEffectObject);
  r.Op("ABBuffDamage", &Unit::ABBuffDamage);
  r.Op("ABBuffRange", &Unit::ABBuffRange);
  r.Op("ABBuffCooldown", &Unit::ABBuffCooldown);
  r.Op("GetDamageMin", &Unit::GetDamageMin);
  r.Op("GetDamageMax", &Unit::GetDamageMax);
  r.Op("GetCooldown", &Unit::GetCooldown);
  r.Op("GetRange", &Unit::GetRange);
  r.Op("GetRangeMin", &Unit::GetRangeMin);
  r.Op("GetAOERadius", &Unit::GetAOERadius);
  r.Op("GetHit", &Unit::GetHit);
  r.Op("GetDodge", &Unit::GetDodge);
  r.Op("GetCritChance", &Unit::GetCritChance);
  r.Op("GetCritMultiplier", &Unit::GetCritMultiplier);
  r.Op("GetShieldBreak", &Unit::GetShieldBreak);
  r.Op("GetShieldPierce", &Unit::GetShieldPierce);
  r.Op("DamageShieldOnly", &Unit::DamageShieldOnly);
  r.Op("GetStun", &Unit::GetStun);
  r.Op("GetSlow", &Unit::GetSlow);
  r.Op("GetDot", &Unit::GetDot);
  r.Op("GetInstantKill", &Unit::GetInstantKill);
  r.Op("GetFullHP", &Unit::GetFullHP);
  r.Op("GetFullShield", &Unit::GetFullShield);
  r.Op("GetHPRegenRate", &Unit::GetHPRegenRate);
  r.Op("GetShieldRegenRate", &Unit::GetShieldRegenRate);
  r.Op("GetHPStaggerDuration", &Unit::GetHPStaggerDuration);
  r.Op("GetShieldStaggerDuration", &Unit::GetShieldStaggerDuration);
  r.Op("GetShootPointCount", &Unit::GetShootPointCount);
  r.Op("GetTextOverlayPos", &Unit::GetTextOverlayPos);
  r.Op("IsStun", &Unit::IsStun);
  r.Op("IsSlow", &Unit::IsSlow);
  r.Op("IsDestroyed", &Unit::IsDestroyed);
  r.Op("IsCreep", &Unit::IsCreep);
  r.Op("IsTower", &Unit::IsTower);
  r.Op("GetDistFromDestination", &Unit::GetDistFromDestination);
  r.Op("IsInConstruction", &Unit::IsInConstruction);
  r.Op("PlayAnimMove", &Unit::PlayAnimMove);
  r.Op("PlayAnimSpawn", &Unit::PlayAnimSpawn);
  r.Op("PlayAnimHit", &Unit::PlayAnimHit);
  r.Op("PlayAnimDestroyed", &Unit::PlayAnimDestroyed);
  r.Op("PlayAnimDestination", &Unit::PlayAnimDestination);
  r.Op("PlayAnimConstruct", &Unit::PlayAnimConstruct);
  r.Op("PlayAnimDeconstruct", &Unit::PlayAnimDeconstruct);
  r.Op("PlayAnimAttack", &Unit::PlayAnimAttack);
}

}  // namespace game
