#pragma once
// The unit shared by towers and creeps: identity, hit points and shield with regeneration and
// the pause after damage, the per-level stats and the getters that fold in buffs, ability buffs
// and tower perks, the targeting and turret fields, status effects and buffs, damage from
// attacks, destruction, animation hooks and the floating damage numbers.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "game/combat/attack_instance.h"
#include "game/combat/unit_stat.h"
#include "game/core/effect_records.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class ShootObject;
class UnitAnimation;

/// How a unit picks its target among those in range.
enum class TargetPriority_ { Nearest = 0, Weakest = 1, Toughest = 2, First = 3, Random = 4 };
GARRISON_ENUM(TargetPriority_, Nearest, Weakest, Toughest, First, Random)

/// A buff a unit receives: known by the giver's record (never read through it, since the giver
/// may be gone), with the values as they were when it was given.
struct ReceivedBuff {
  const Buff* source = nullptr;
  Buff values;
};

/// Base of towers and creeps.
class Unit : public engine::Component {
  GARRISON_CLASS(Unit, engine::Component)
 public:
  // Identity.
  int prefabID = -1;    // the database template it was made from
  int instanceID = -1;  // its number among the units of a level
  std::string unitName = "unit";
  engine::Sprite iconSprite;
  bool useCustomDesp = false;
  std::string desp;
  bool isCreep = false;
  bool isTower = false;  // only towers receive tower perks

  // Hit points and shield.
  float defaultHP = 10;
  float HP = 10;
  float HPRegenRate = 0;         // per second
  float HPStaggerDuration = 10;  // seconds regeneration pauses after damage
  float currentHPStagger = 0;    // counts down every fixed step, may go below 0
  float defaultShield = 0;       // 0 = no shield (and no shield regeneration, ever)
  float shield = 0;
  float shieldRegenRate = 1;
  float shieldStaggerDuration = 1;
  float currentShieldStagger = 0;

  int damageType = 0;  // of this unit's attacks
  int armorType = 0;
  float dodgeChance = 0;
  bool immuneToCrit = false;
  bool immuneToSlow = false;
  bool immuneToStun = false;

  engine::Ref<engine::SceneObject> targetPoint;  // aim point, number anchor, destroyed-effect spot
  float hitThreshold = 0.25f;                    // arrival distance of shots aimed at this unit

  std::vector<UnitStat> stats;  // one per level
  int currentActiveStat = 0;
  engine::Ref<ShootObject> localShootObject;  // fired when the current level names none

  // Targeting and turret.
  TargetPriority_ targetPriority = TargetPriority_::Random;
  engine::Ref<engine::SceneObject> turretObject;
  engine::Ref<engine::SceneObject> barrelObject;
  std::vector<engine::Ref<engine::SceneObject>> shootPoints;  // one shot per muzzle per attack
  bool rotateTurretAimInXAxis = true;
  float delayBetweenShootPoint = 0;
  float turretRotateSpeed = 25;
  float aimTolerance = 5;  // degrees
  bool targetInLOS = false;
  bool directionalTargeting = false;
  float dirScanAngle = 0;
  float dirScanFOV = 60;
  engine::Vec3 dirScanV{0, 0, 0};  // authored; nothing reads it
  engine::Quat dirScanRot = engine::kIdentity;
  engine::LayerMask maskTarget;
  engine::Ref<engine::SceneObject> scanDirT;
  engine::Ref<Unit> target;

  // State and effects.
  bool destroyed = false;
  bool stunned = false;
  float stunDuration = 0;
  float slowMultiplier = 1;  // 1 = not slowed
  std::vector<Slow> slowEffectList;
  std::vector<game::Buff> buffEffect;  // authored; nothing reads it
  engine::Ref<engine::SceneObject> destroyedEffObj;
  bool autoDestroyEff = true;
  float destroyEffDuration = 1;
  engine::Ref<engine::SceneObject> thisObj;
  engine::Transform* thisT = nullptr;
  bool turretOnCooldown = false;
  std::vector<engine::Ref<Unit>> buffedUnit;  // units this support unit buffs now
  bool supportRoutineRunning = false;
  std::vector<ReceivedBuff> activeBuffList;

  // Received buffs (always zeroed together) and ability buff totals.
  float damageBuffMul = 0;
  float cooldownBuffMul = 0;
  float rangeBuffMul = 0;
  float criticalBuffMod = 0;
  float hitBuffMod = 0;
  float dodgeBuffMod = 0;
  float regenHPBuff = 0;
  float dmgABMul = 0;
  float rangeABMul = 0;
  float cdABMul = 0;

  engine::Ref<UnitAnimation> uAnimation;

  // Engine hooks. Towers and creeps call the base creation and fixed-step hooks from theirs.
  void OnCreate() override;
  void OnFixedStep() override;

  // Targeting (the turret code replaces these).
  virtual void IterateTargetPriority(int i);
  virtual void ChangeScanAngle(float angle);
  /// Marks the unit destroyed, spawns its effect, lifts its buffs and returns it to the pool
  /// after delay seconds.
  virtual void Destroyed(float delay);
  /// Distance left to the destination (creeps); 0 for others.
  virtual float GetDistFromDestination();
  /// A tower still being built or sold.
  virtual bool IsInConstruction();
  /// Turret aiming of the fixed step (the turret code fills it in); the base does nothing.
  virtual void AimTurret();

  /// Resets the unit for play each time it is taken into play.
  void Init();

  // Stats of the current level, with buffs, ability buffs and tower perks folded in.
  const UnitStat& CurrentStat() const;
  float GetDamageMin();
  float GetDamageMax();
  float GetCooldown();
  float GetRange();
  float GetRangeMin();
  float GetAOERadius();
  float GetHit();
  float GetDodge();
  float GetCritChance();
  float GetCritMultiplier();
  float GetShieldBreak();
  float GetShieldPierce();
  bool DamageShieldOnly();
  Stun GetStun();
  Slow GetSlow();
  Dot GetDot();
  InstantKill GetInstantKill();
  float GetFullHP();
  float GetFullShield();
  float GetHPRegenRate();
  float GetShieldRegenRate();
  float GetHPStaggerDuration();
  float GetShieldStaggerDuration();

  // The bare tower perk bonus of each kind (0 for creeps and without a perk manager).
  float GetPerkMulHP();
  float GetPerkMulHPRegen();
  float GetPerkMulHPStagger();
  float GetPerkMulShield();
  float GetPerkMulShieldRegen();
  float GetPerkMulShieldStagger();
  float GetPerkMulDamage();
  float GetPerkMulCooldown();
  float GetPerkMulClipSize();
  float GetPerkMulReloadDuration();
  float GetPerkMulRange();
  float GetPerkMulAOERadius();
  float GetPerkModHit();
  float GetPerkModDodge();
  float GetPerkModCritChance();
  float GetPerkModCritMul();
  float GetPerkModShieldBreak();
  float GetPerkModShieldPierce();

  int GetShootPointCount();
  ShootObject* GetShootObject();
  engine::SceneObject* GetEffectObject();
  const std::vector<int>& GetResourceGain();
  const game::Buff& GetBuff();
  const UnitStat& GetBaseStats();
  Unit* GetTarget();
  engine::LayerMask GetTargetMask();
  bool IsCreep();
  bool IsTower();
  bool IsStun();
  bool IsDestroyed();
  /// The speed factor (1 = not slowed).
  float IsSlow();
  /// The aim point: targetPoint when set, else the unit itself.
  engine::Transform* GetTargetT();
  engine::Vec3 GetTextOverlayPos();
  std::string GetDespGeneral();

  // Damage and healing.
  /// Hit points down by dmg and, at 0 or below, destroyed (abilities).
  void ApplyDamage(float dmg);
  /// Hit points down by dmg (not clamped, the shield untouched), a white number, the damage
  /// event and both regeneration pauses restarted; never destroys.
  void DamageHP(float dmg);
  /// A green number, then hit points up by value, at most to full.
  void RestoreHP(float value);
  /// Applies a processed attack: shield and hit points down, the number, the pauses, then
  /// destruction or the shield break and the effects.
  void ApplyEffect(const AttackInstance& attInstance);

  // Status effects.
  /// Stuns for duration seconds from now, replacing what is left of a running stun.
  void ApplyStun(float duration);
  void ApplySlow(Slow slow);
  void ApplyDot(Dot dot);
  void ResetSlow();
  /// Lowers the factor to the strongest listed slow (never raises it while slows last).
  void ResetSlowMultiplier();
  /// Starts the support unit's buff passes (towers and creeps that give buffs).
  void StartSupportRoutine();
  engine::Routine SupportRoutine();
  engine::Routine SupportEffectRoutine();
  /// Receives a support unit's buff (its own record, known by address).
  void Buff(const game::Buff& buff);
  void UnBuff(const game::Buff& buff);
  /// Each received total is the largest single buff's value, never below 0.
  void UpdateBuffStat();
  /// Lifts this support unit's buff from every unit it buffs (the list stays as it is).
  void UnbuffAll();
  void ClearBuffStats();
  void SpawnEffectObject();
  /// Prepares pools (ObjectPoolManager::Prepare) for the effects this unit spawns: its destroyed
  /// effect and each level's effect object. A level's set-up calls it.
  void PrepareEffectPools() const;
  void ABBuffDamage(float value, float duration);
  void ABBuffRange(float value, float duration);
  void ABBuffCooldown(float value, float duration);

  // Animation hooks; each does nothing (and returns 0) without an animation component.
  void SetUnitAnimation(UnitAnimation* uAnim);
  void PlayAnimMove(float speed);
  void PlayAnimSpawn();
  void PlayAnimHit();
  float PlayAnimDestroyed();
  float PlayAnimDestination();
  void PlayAnimConstruct();
  void PlayAnimDeconstruct();
  float PlayAnimAttack();

  /// The live units with a collider reaching the sphere around center on the mask's layers, in
  /// query order, each once (into out, cleared first).
  static void UnitsInRange(engine::Vec3 center, float radius, engine::LayerMask mask,
                           std::vector<Unit*>& out);

 private:
  engine::Routine StunRoutine();
  engine::Routine SlowRoutine(Slow slow);
  engine::Routine DotRoutine(Dot dot);
  engine::Routine ABBuffRoutine(float* total, float value, float duration);
  engine::Routine DestroyedRoutine(float delay);
  float TowerPerk(float (*query)(int)) const;

  std::vector<Unit*> inRange_;  // the support pass's scratch list, kept warm
};

}  // namespace game
