#include "game/combat/shoot_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/display/line_strip.h"
#include "engine/math/rotation.h"
#include "game/combat/target_query.h"
#include "game/combat/unit.h"
#include "game/core/garn.h"
#include "game/core/object_pool_manager.h"

namespace game {

using engine::Quat;
using engine::Vec3;

namespace {

// A direction this short has no facing.
constexpr float kNoDirection = 1e-5f;
// Projectiles stop steering toward a level line and simply face the target after this long.
constexpr double kSteerSeconds = 3.5;
// An effect shot lands this long after it is fired.
constexpr double kEffectDelay = 0.125;

// Splash lists are reused. A hit can set off another (a destroyed creep's own blast), so each
// nesting depth has its list.
std::vector<std::vector<Unit*>> splashBuffers;
int splashDepth = 0;

}  // namespace

GARRISON_REGISTER(ShootObject) {
  r.Field("type", &ShootObject::type);
  r.Field("speed", &ShootObject::speed);
  r.Field("beamDuration", &ShootObject::beamDuration);
  r.Field("shootPoint", &ShootObject::shootPoint);
  r.Field("hit", &ShootObject::hit);
  r.Field("autoSearchLineRenderer", &ShootObject::autoSearchLineRenderer);
  r.Field("lineList", &ShootObject::lineList);
  r.Field("shootEffect", &ShootObject::shootEffect);
  r.Field("destroyShootEffect", &ShootObject::destroyShootEffect);
  r.Field("destroyShootDuration", &ShootObject::destroyShootDuration);
  r.Field("hitEffect", &ShootObject::hitEffect);
  r.Field("destroyHitEffect", &ShootObject::destroyHitEffect);
  r.Field("destroyHitDuration", &ShootObject::destroyHitDuration);
  r.Field("destroyEffect", &ShootObject::destroyEffect);
  r.Field("destroyDestroyEffect", &ShootObject::destroyDestroyEffect);
  r.Field("destroyDestroyDuration", &ShootObject::destroyDestroyDuration);
  r.Field("attInstance", &ShootObject::attInstance);
  r.Field("thisObj", &ShootObject::thisObj);
  r.Field("hitRadius", &ShootObject::hitRadius);
  r.Field("target", &ShootObject::target);
  r.Field("targetPos", &ShootObject::targetPos);
  r.Field("maxShootAngle", &ShootObject::maxShootAngle);
  r.Field("maxShootRange", &ShootObject::maxShootRange);
  r.Field("hitThreshold", &ShootObject::hitThreshold);
  r.Field("shootAngleY", &ShootObject::shootAngleY);
  r.Field("missileSpeedModifier", &ShootObject::missileSpeedModifier);
  r.Field("beamStart", &ShootObject::beamStart);
  r.Field("beamEnd", &ShootObject::beamEnd);
  r.Op("Hit", &ShootObject::Hit);
  r.Op("GetMaxShootRange", &ShootObject::GetMaxShootRange);
  r.Op("GetMaxShootAngle", &ShootObject::GetMaxShootAngle);
  r.Op("TargetLost", &ShootObject::TargetLost);
}

void ShootObject::OnCreate() {
  thisObj = &Object();
  thisT = &GetTransform();
  Object().SetLayer(GARN::GetLayerShootObject());
  if (autoSearchLineRenderer) {
    for (engine::LineStrip* line : Object().GetAllInChildren<engine::LineStrip>(true)) {
      const bool listed =
          std::any_of(lineList.begin(), lineList.end(),
                      [line](const engine::Ref<engine::LineStrip>& l) { return l.Get() == line; });
      if (!listed) lineList.emplace_back(line);
    }
  }
  // The effect pools are filled at the first shot, not here: this hook runs while the pool is
  // handing the object out, and a new pool made now would move the pool list under its feet.
  effectsPrepared_ = false;
}

void ShootObject::PrepareEffects() {
  effectsPrepared_ = true;
  // Two of each effect wait in the pool, so the first volleys create nothing.
  for (engine::SceneObject* effect : {shootEffect.Get(), hitEffect.Get(), destroyEffect.Get()}) {
    if (effect) ObjectPoolManager::New(effect, kEffectCopies);
  }
}

float ShootObject::GetMaxShootRange() const {
  return type == ShootObjectType_::Projectile || type == ShootObjectType_::Missile ? maxShootRange : 1.0f;
}

float ShootObject::GetMaxShootAngle() const {
  return type == ShootObjectType_::Projectile || type == ShootObjectType_::Missile ? maxShootAngle : 0.0f;
}

void ShootObject::Shoot(const AttackInstance& attInst, engine::SceneObject* sp) {
  Unit* tgt = attInst.tgtUnit.Get();
  engine::Transform* aim = tgt ? tgt->GetTargetT() : nullptr;
  if (!aim) {
    ObjectPoolManager::Unspawn(&Object());
    return;
  }
  if (!effectsPrepared_) PrepareEffects();
  attInstance = attInst;
  target = tgt;
  targetLost_ = false;
  targetPos = aim->Position();
  shootPoint = sp;
  hitThreshold = std::max(0.1f, tgt->hitThreshold);
  // A target already gone when the shot leaves still gets the shot, but nothing on arrival.
  RefreshTargetPos();

  if (sp) GetTransform().SetRotation(sp->GetTransform().Rotation());
  ShootEffect();
  hit = false;
  shotLive_ = true;

  switch (type) {
    case ShootObjectType_::Projectile:
      StartRoutine(ProjectileRoutine());
      break;
    case ShootObjectType_::Missile:
      StartRoutine(MissileRoutine());
      break;
    case ShootObjectType_::Beam:
      StartRoutine(BeamRoutine());
      break;
    case ShootObjectType_::Effect:
      StartRoutine(EffectRoutine());
      break;
    default:
      break;  // first-person shots are fired by the weapon code
  }
}

void ShootObject::RefreshTargetPos() {
  if (targetLost_) return;
  Unit* tgt = target.Get();
  if (!tgt || tgt->destroyed || !tgt->Object().ActiveInHierarchy()) {
    // Seen gone once, gone for good: a parked creep may come back as a new one.
    targetLost_ = true;
    target.Reset();
    return;
  }
  if (engine::Transform* aim = tgt->GetTargetT()) targetPos = aim->Position();
}

engine::Routine ShootObject::ProjectileRoutine() {
  engine::Transform& t = GetTransform();
  double shotTime = engine::Time::GameTime();
  Vec3 start = t.Position();
  t.LookAt(targetPos);
  float startDist = glm::distance(start, targetPos);
  float tilt = std::min(maxShootRange > 0 ? startDist / maxShootRange : 1.0f, 1.0f) * maxShootAngle;
  t.SetRotation(t.Rotation() * engine::Euler(-tilt, 0, 0));
  float launchPitch = engine::EulerAngles(t.Rotation()).x;
  float floorHeight = std::min(start.y, targetPos.y);

  // Flight keeps the fixed step's rhythm: the first move comes with the next fixed step.
  while (true) {
    co_await engine::NextFixedStep();
    if (hit) co_return;
    RefreshTargetPos();
    Vec3 pos = t.Position();
    float dist = glm::distance(pos, targetPos);
    if (dist < hitThreshold) {
      Hit();
      co_return;
    }

    bool turned = false;
    Quat heading;
    if (engine::Time::GameTime() - shotTime < kSteerSeconds) {
      Vec3 dir = targetPos - pos;
      if (glm::length(dir) > kNoDirection) {
        Vec3 wanted = engine::EulerAngles(engine::LookRotation(dir));
        // Level off from the launch angle toward the direct line as the shot closes in.
        Vec3 level(pos.x, floorHeight, pos.z);
        float progress =
            startDist > 0 ? 1.0f - std::min(glm::distance(level, targetPos) / startDist, 1.0f) : 1.0f;
        float delta = engine::WrapAngle180(engine::WrapAngle360(wanted.x - launchPitch));
        float pitch = launchPitch + std::clamp(progress, 0.0f, 1.0f) * delta;
        heading = engine::Euler(pitch, wanted.y, wanted.z);
        turned = true;
      }
    } else {
      heading = engine::LookRotation(targetPos - pos);
      turned = true;
    }

    float step = std::min(speed * static_cast<float>(engine::Time::DeltaTime()), dist);
    if (!t.Parent()) {
      // A shot at the root (as the pool hands them out) turns and moves in one pose change, with
      // the values turning and then moving would leave (each stores its rotation normalised).
      Quat rotation = turned ? glm::normalize(heading) : t.Rotation();
      t.SetPositionAndRotation(pos + rotation * Vec3(0, 0, 1) * step, rotation);
    } else {
      if (turned) t.SetRotation(heading);
      t.SetPosition(pos + t.Forward() * step);
    }
    if (glm::distance(t.Position(), targetPos) < hitThreshold) {
      Hit();
      co_return;
    }
  }
}

engine::Routine ShootObject::MissileSpeedRoutine() {
  double tau = 0;
  while (tau < 1) {
    missileSpeedModifier =
        static_cast<float>(std::sin(std::numbers::pi / 2 * std::sin(std::numbers::pi / 2 * tau)));
    co_await engine::NextFrame();
    tau += engine::Time::DeltaTime();
  }
  missileSpeedModifier = 1;
}

engine::Routine ShootObject::MissileRoutine() {
  engine::Transform& t = GetTransform();
  StartRoutine(MissileSpeedRoutine());

  float pitch = engine::Random::Range(maxShootAngle * 0.5f, maxShootAngle);
  float side = engine::Random::Range(shootAngleY * 0.5f, shootAngleY);
  if (engine::Random::Value() > 0.5f) side = -side;
  t.LookAt(targetPos);
  Quat swerve = t.Rotation() * engine::Euler(-pitch, side, 0);
  float turnRate = engine::Random::Range(4.0f, 10.0f);

  Vec3 start = t.Position();
  float startDist = glm::distance(start, targetPos);
  float flightEstimate = speed > 0 ? startDist / speed : 0;
  double shotTime = engine::Time::GameTime();
  float fixedStep = static_cast<float>(engine::Time::FixedStep());

  while (true) {
    co_await engine::NextFixedStep();
    if (hit) co_return;
    RefreshTargetPos();
    // The estimate shrinks when the target has come toward the launch point.
    float estimate = speed > 0 ? flightEstimate - (startDist - glm::distance(start, targetPos)) / speed : 0;
    Vec3 pos = t.Position();
    float dist = glm::distance(pos, targetPos);
    float elapsed = static_cast<float>(engine::Time::GameTime() - shotTime);

    if (elapsed > estimate) {
      Vec3 dir = targetPos - pos;
      if (glm::length(dir) > kNoDirection) swerve = engine::LookRotation(dir);
      float fraction = (elapsed - estimate) / (dist * estimate);
      if (!std::isfinite(fraction)) fraction = 1;
      t.SetRotation(engine::Slerp(t.Rotation(), swerve, fraction));
    } else {
      t.SetRotation(engine::Slerp(t.Rotation(), swerve, turnRate * fixedStep));
    }

    if (dist < hitThreshold) {
      Hit();
      co_return;
    }
    float step = std::min(speed * fixedStep * missileSpeedModifier, dist);
    t.SetPosition(pos + t.Forward() * step);
    if (glm::distance(t.Position(), targetPos) < hitThreshold) {
      Hit();
      co_return;
    }
  }
}

engine::Routine ShootObject::BeamRoutine() {
  double shotTime = engine::Time::GameTime();
  Vec3 muzzle = shootPoint ? shootPoint->GetTransform().Position() : GetTransform().Position();
  while (true) {
    if (hit) co_return;
    RefreshTargetPos();
    if (shootPoint) muzzle = shootPoint->GetTransform().Position();
    Vec3 toTarget = targetPos - muzzle;
    float length = glm::length(toTarget);
    beamStart = muzzle;
    beamEnd = length > kNoDirection ? muzzle + toTarget * ((length - hitThreshold) / length) : muzzle;
    for (const auto& line : lineList) {
      if (!line) continue;
      line->SetPosition(0, beamStart);
      line->SetPosition(1, beamEnd);
    }
    if (engine::Time::GameTime() - shotTime > beamDuration) {
      Hit();
      co_return;
    }
    co_await engine::NextFrame();
  }
}

engine::Routine ShootObject::EffectRoutine() {
  co_await engine::Seconds(kEffectDelay);
  Hit();
}

void ShootObject::Hit() {
  if (!shotLive_) return;  // parked already: a second arrival would apply twice
  hit = true;
  RefreshTargetPos();
  HitEffect(targetPos);
  attInstance.impactPoint = targetPos;

  Unit* src = attInstance.srcUnit.Get();
  float aoeRadius = src ? src->GetAOERadius() : 0;
  if (aoeRadius > 0) {
    if (splashBuffers.size() <= static_cast<std::size_t>(splashDepth)) splashBuffers.resize(splashDepth + 1);
    std::vector<Unit*> buffer = std::move(splashBuffers[splashDepth]);
    ++splashDepth;
    GetUnitInSphere(targetPos, aoeRadius, src->maskTarget, buffer);
    for (std::size_t i = 0; i < buffer.size(); ++i) {
      Unit* unit = buffer[i];
      // A unit destroyed earlier in this splash takes nothing more.
      if (unit->destroyed) continue;
      if (unit == target.Get()) {
        unit->ApplyEffect(attInstance);
        if (attInstance.destroy) DestroyEffect(targetPos);
      } else {
        // Everyone else in the splash takes an attack of their own, rolled on its own.
        AttackInstance splash(src, unit);
        splash.impactPoint = targetPos;
        splash.Process();
        unit->ApplyEffect(splash);
        if (splash.destroy) DestroyEffect(unit->GetTransform().Position());
      }
    }
    --splashDepth;
    splashBuffers[splashDepth] = std::move(buffer);
  } else if (Unit* tgt = target.Get()) {
    tgt->ApplyEffect(attInstance);
    if (attInstance.destroy) DestroyEffect(targetPos);
  }

  shotLive_ = false;
  ObjectPoolManager::Unspawn(&Object());
}

void ShootObject::SpawnEffect(engine::SceneObject* effect, Vec3 pos, bool timed, float duration) {
  if (!effect) return;
  ObjectPoolManager::Spawn(effect, pos, GetTransform().Rotation(), timed ? duration : -1.0f);
}

void ShootObject::ShootEffect() {
  SpawnEffect(shootEffect.Get(), GetTransform().Position(), destroyShootEffect, destroyShootDuration);
}

void ShootObject::HitEffect(Vec3 pos) {
  SpawnEffect(hitEffect.Get(), pos, destroyHitEffect, destroyHitDuration);
}

void ShootObject::DestroyEffect(Vec3 pos) {
  SpawnEffect(destroyEffect.Get(), pos, destroyDestroyEffect, destroyDestroyDuration);
}

}  // namespace game
