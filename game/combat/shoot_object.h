#pragma once
// The visible carrier of one attack: a projectile that flies in an arc, a missile that swerves
// out and then homes in, a beam drawn from the muzzle to the target, or an instant effect. The
// turret hands each muzzle's copy an already resolved attack; on arrival the shot applies it
// (or, for an attacker with an area radius, a fresh attack to every unit around the point),
// spawns its hit and destroy effects and goes back to the pool.
//
// A target that is seen destroyed or parked once stays gone for this shot: a pooled creep comes
// back as someone else, so the shot flies on to the last point it knew and applies nothing there.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/math/types.h"
#include "game/combat/attack_instance.h"

namespace engine {
class LineStrip;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class Unit;

/// How a shot travels.
enum class ShootObjectType_ {
  Projectile = 0,
  Missile = 1,
  Beam = 2,
  Effect = 3,
  FPSProjectile = 4,
  FPSBeam = 5,
  FPSEffect = 6,
};
GARRISON_ENUM(ShootObjectType_, Projectile, Missile, Beam, Effect, FPSProjectile, FPSBeam, FPSEffect)

/// An object a unit fires; pooled and reused.
class ShootObject : public engine::Component {
  GARRISON_CLASS(ShootObject, engine::Component)
 public:
  ShootObjectType_ type = ShootObjectType_::Projectile;
  float speed = 5;                                       // units per second
  float beamDuration = 0.5f;                             // seconds a beam lasts before it deals its attack
  engine::Ref<engine::SceneObject> shootPoint;           // the muzzle it was fired from
  bool hit = false;                                      // arrived; ends the flight
  bool autoSearchLineRenderer = true;                    // collect the object's line strips on creation
  std::vector<engine::Ref<engine::LineStrip>> lineList;  // the lines a beam draws, muzzle to target

  engine::Ref<engine::SceneObject> shootEffect;  // spawned at the muzzle when fired
  bool destroyShootEffect = true;                // park it again after destroyShootDuration
  float destroyShootDuration = 1.5f;
  engine::Ref<engine::SceneObject> hitEffect;  // spawned at the point of impact
  bool destroyHitEffect = true;
  float destroyHitDuration = 1.5f;
  engine::Ref<engine::SceneObject> destroyEffect;  // spawned where this attack destroys a unit
  bool destroyDestroyEffect = true;
  float destroyDestroyDuration = 1.5f;

  AttackInstance attInstance;  // this muzzle's copy of the attack (every copy has the same rolls)
  engine::Ref<engine::SceneObject> thisObj;  // its own object, cached on creation
  engine::Transform* thisT = nullptr;        // its own transform, cached on creation
  float hitRadius = 0.1f;                    // radius of the first-person hit tests
  engine::Ref<Unit> target;                  // the attacked unit; cleared once seen gone
  engine::Vec3 targetPos{0, 0, 0};           // where it flies; follows the target while it lives

  float maxShootAngle = 30;        // projectile: launch angle at full range; missile: largest upward swerve
  float maxShootRange = 0.5f;      // distance at which the full launch angle applies
  float hitThreshold = 0.15f;      // arrival distance; taken from the target on each shot
  float shootAngleY = 20;          // missile: largest sideways swerve, degrees
  float missileSpeedModifier = 1;  // missile speed factor, easing up from 0 over the first second

  // The beam's current line, muzzle to just short of the target; every strip of lineList shows it.
  engine::Vec3 beamStart{0, 0, 0};
  engine::Vec3 beamEnd{0, 0, 0};

  /// Copies of each effect the pool keeps ready for a shot.
  static constexpr int kEffectCopies = 2;

  void OnCreate() override;
  /// Fills the pools of the three effects (done at the first shot; a turret does it for its
  /// templates when it starts, outside any pool call).
  void PrepareEffects();

  /// Fires at attInst's target from muzzle sp (none: from where the object stands). A shot with
  /// no target to aim at goes straight back to the pool.
  void Shoot(const AttackInstance& attInst, engine::SceneObject* sp);
  /// Resolves the arrival: effects, the attack on the target or on every unit in the splash,
  /// then back to the pool.
  void Hit();

  void ShootEffect();
  void HitEffect(engine::Vec3 pos);
  void DestroyEffect(engine::Vec3 pos);

  /// Range at which the full launch angle applies (1 for beams and effects).
  float GetMaxShootRange() const;
  /// Upward launch angle at full range (0 for beams and effects).
  float GetMaxShootAngle() const;

  /// The target was seen destroyed or parked during this shot.
  bool TargetLost() const { return targetLost_; }

 private:
  engine::Routine ProjectileRoutine();
  engine::Routine MissileRoutine();
  engine::Routine MissileSpeedRoutine();
  engine::Routine BeamRoutine();
  engine::Routine EffectRoutine();
  /// Follows the target's aim point while it lives; latches it as gone otherwise.
  void RefreshTargetPos();
  void SpawnEffect(engine::SceneObject* effect, engine::Vec3 pos, bool timed, float duration);

  bool effectsPrepared_ = false;
  bool targetLost_ = false;
  bool shotLive_ = false;  // between Shoot and the return to the pool
};

}  // namespace game
