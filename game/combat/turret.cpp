/*
 * Runs the attack cycle of a shooting unit and turns its turret. The two halves meet in flags on
 * the unit: AimTurret sets targetInLOS, which TurretRoutine waits for, and TurretRoutine holds
 * turretOnCooldown, which the scan routine may wait on. Each attack is resolved once and then
 * handed to a pooled shoot object per muzzle.
 */
#include "game/combat/turret.h"
#include "game/core/game_control.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/rotation.h"
#include "game/combat/attack_instance.h"
#include "game/combat/shoot_object.h"
#include "game/combat/targeting.h"
#include "game/core/object_pool_manager.h"

namespace game {

using engine::Quat;
using engine::Vec3;

float GetSOMaxRange(Unit& unit) {
  ShootObject* so = unit.GetShootObject();
  return so ? so->GetMaxShootRange() : 1.0f;
}

float GetSOMaxAngle(Unit& unit) {
  ShootObject* so = unit.GetShootObject();
  return so ? so->GetMaxShootAngle() : 0.0f;
}

namespace {

void FireMuzzle(Unit& unit, const AttackInstance& attack, engine::SceneObject* muzzle) {
  ShootObject* so = unit.GetShootObject();
  if (!so) return;  // the template must give one; without it the unit cannot fire
  // A muzzle that no longer exists falls back to the unit's own position and rotation, and Shoot
  // then receives null for it.
  engine::Transform& from = muzzle ? muzzle->GetTransform() : unit.GetTransform();
  engine::SceneObject* copy = ObjectPoolManager::Spawn(&so->Object(), from.Position(), from.Rotation(), -1);
  if (!copy) return;
  if (ShootObject* shot = copy->Get<ShootObject>()) shot->Shoot(attack, muzzle);
}

}  // namespace

engine::Routine TurretRoutine(Unit& unit) {
  unit.turretOnCooldown = false;
  std::erase_if(unit.shootPoints, [](const engine::Ref<engine::SceneObject>& sp) { return !sp; });
  if (unit.shootPoints.empty()) {
    engine::Log::Warning("ShootPoint not assigned for unit - " + unit.unitName + ", auto assigned");
    unit.shootPoints.push_back(&unit.Object());
  }
  for (const UnitStat& stat : unit.stats) {
    if (!stat.shootObject) continue;
    stat.shootObject->PrepareEffects();
    ObjectPoolManager::New(&stat.shootObject->Object(), kTurretPoolCopies);
  }
  co_await engine::NextFrame();

  while (true) {
    if (!unit.target || unit.stunned || unit.IsInConstruction() || !unit.targetInLOS) {
      co_await engine::NextFrame();
      continue;
    }

    unit.turretOnCooldown = true;
    // Remembered here because a scan may change or clear unit.target during the animation delay.
    engine::Ref<Unit> attacked = unit.target;
    float animDelay = unit.PlayAnimAttack();
    if (animDelay > 0) co_await engine::Seconds(animDelay);

    // One resolved attack on the target the attack began with, carried by every muzzle.
    AttackInstance attack(&unit, attacked.Get());
    attack.Process();
    std::size_t muzzles = unit.shootPoints.size();
    for (std::size_t i = 0; i < unit.shootPoints.size(); ++i) {
      FireMuzzle(unit, attack, unit.shootPoints[i].Get());
      if (unit.delayBetweenShootPoint > 0) co_await engine::Seconds(unit.delayBetweenShootPoint);
    }

    // The delays already spent count toward the cooldown. With a cooldown of 1 s, an animation
    // delay of 0.2 and three muzzles 0.1 apart, 0.5 s remain, so a cycle still takes 1 s. The
    // pause also follows the last muzzle, hence three pauses and not two.
    co_await engine::Seconds(unit.GetCooldown() - animDelay -
                             unit.delayBetweenShootPoint * static_cast<float>(muzzles));

    if (GameControl::ResetTargetAfterShoot()) unit.target.Reset();
    unit.turretOnCooldown = false;
  }
}

void AimTurret(Unit& unit, float dt) {
  if (unit.stunned) return;
  Unit* tgt = unit.target.Get();
  if (!tgt) {
    // A creep's idle turret drifts back; a tower's stays where it was left.
    if (unit.turretObject && unit.IsCreep()) {
      engine::Transform& t = unit.turretObject->GetTransform();
      // A quarter of the aiming rate: with a rotate speed of 10 and a dt of 0.02, each step covers
      // 0.05 of the remaining turn.
      t.SetLocalRotation(
          engine::Slerp(t.LocalRotation(), engine::kIdentity, unit.turretRotateSpeed * dt * 0.25f));
    }
    return;
  }
  if (unit.IsInConstruction()) return;
  if (!unit.turretObject) {
    // With nothing to turn, the unit counts as aimed as soon as it has a target.
    unit.targetInLOS = true;
    return;
  }

  engine::Transform* aim = tgt->GetTargetT();
  Vec3 a = aim ? aim->Position() : tgt->GetTransform().Position();
  engine::Transform& turret = unit.turretObject->GetTransform();
  Vec3 t = turret.Position();
  float step = unit.turretRotateSpeed * dt;
  float maxRange = GetSOMaxRange(unit);
  float dist = glm::distance(t, a);
  // Example: at distance 5 of a maximum 10, reach is 0.5, and a launch angle of 40 gives a lift of
  // 20. Beyond the maximum the lift stays at 40; a maximum of 0 also gives the full lift.
  float reach = maxRange > 0 ? std::min(dist / maxRange, 1.0f) : 1.0f;
  float lift = GetSOMaxAngle(unit) * reach;  // arcing shots raise the muzzle more at range

  if (unit.rotateTurretAimInXAxis && unit.barrelObject) {
    // The turret only turns about the vertical; the barrel tilts.
    Quat yaw = engine::LookRotation(Vec3(a.x - t.x, 0, a.z - t.z));
    turret.SetRotation(engine::Slerp(turret.Rotation(), yaw, step));
    engine::Transform& barrel = unit.barrelObject->GetTransform();
    float pitch = engine::EulerAngles(engine::LookRotation(a - barrel.Position())).x;
    // Built on the turret's rotation after its step above, so the barrel follows the turn and adds
    // only the tilt.
    Quat wanted = turret.Rotation() * engine::Euler(pitch - lift, 0, 0);
    barrel.SetRotation(engine::Slerp(barrel.Rotation(), wanted, step));
    unit.targetInLOS = engine::Angle(barrel.Rotation(), wanted) < unit.aimTolerance;
    return;
  }

  // Without tilting, the height difference becomes 0 and the turret stays level. With tilting but
  // no barrel, the turret itself pitches and takes the lift.
  float h = unit.rotateTurretAimInXAxis ? a.y : t.y;
  Quat wanted = engine::LookRotation(Vec3(a.x - t.x, h - t.y, a.z - t.z));
  if (unit.rotateTurretAimInXAxis) wanted = wanted * engine::Euler(-lift, 0, 0);
  turret.SetRotation(engine::Slerp(turret.Rotation(), wanted, step));
  unit.targetInLOS = engine::Angle(turret.Rotation(), wanted) < unit.aimTolerance;
}

}  // namespace game
