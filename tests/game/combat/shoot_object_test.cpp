/*
 * Fires each kind of shot at creeps and checks its flight, its moment of impact and what the hit
 * does. A typical test parks a template, spawns a copy from the pool, passes a processed attack to
 * Shoot and runs frames until the shot's hit flag is set. The tower hits for a fixed 4, so a creep
 * at 6 HP was hit once and one at 10 was spared. Times are counted in frames of 1/64 s with one
 * fixed step each, which lets tests name the exact frame of an event.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/math/rotation.h"
#include "game/combat/shoot_fixture.h"
#include "game/core/garn.h"
#include "game/core/object_pool_manager.h"

namespace game {
namespace {

using engine::Vec3;
using test::TestUnit;

// Adds one tower at the origin as the attacker. Tests change its first stat level to give its
// shots a splash radius.
class ShootObjects : public test::Battlefield {
 protected:
  void SetUp() override {
    Battlefield::SetUp();
    tower = MakeTower("Tower", Vec3(0, 0, 0));
  }

  // Pitch of a rotation in (-180, 180]; negative is upward.
  static float Pitch(engine::Quat q) { return engine::WrapAngle180(engine::EulerAngles(q).x); }

  // A shot that went back to the pool is inactive, and that is how tests tell it from one in
  // flight.
  bool Parked(ShootObject* shot) { return !shot->Object().ActiveInHierarchy(); }

  TestUnit* tower = nullptr;
};

// The launch angle grows with distance up to the maximum shoot range, 0.5 by default, and then
// stays at 30 degrees. A target at 0.2 gives 0.2 / 0.5 * 30 = 12. Upward pitch is negative, hence
// the minus sign in the check.
TEST_F(ShootObjects, AProjectileLaunchesSteeperTheFartherItsTargetUpToTheFullAngle) {
  struct Case {
    float distance;
    float launchUp;
  };
  for (Case c : {Case{0.2f, 12}, Case{0.5f, 30}, Case{1.0f, 30}, Case{4.0f, 30}}) {
    SCOPED_TRACE(c.distance);
    ShootObject* shotTemplate = MakeShotTemplate("Shell", ShootObjectType_::Projectile);
    TestUnit* creep = MakeUnit("Creep", Vec3(0, 0, c.distance));
    ShootObject* shot = SpawnShot(shotTemplate, Vec3(0));
    shot->Shoot(Attack(tower, creep), nullptr);
    EXPECT_NEAR(Pitch(shot->GetTransform().Rotation()), -c.launchUp, 1e-3);
    EXPECT_NEAR(engine::EulerAngles(shot->GetTransform().Rotation()).y, 0, 1e-3);
  }
}

TEST_F(ShootObjects, AStraightProjectileArrivesOnTheFixedStepThatBringsItWithinTheThreshold) {
  // With no launch angle the path is a straight line, so the distance flown is simply 0.1 times
  // the number of steps.
  ShootObject* shotTemplate = MakeShotTemplate("Shell", ShootObjectType_::Projectile);
  shotTemplate->maxShootAngle = 0;
  shotTemplate->speed = 6.4f;                              // 0.1 per fixed step of 1/64 s
  TestUnit* creep = MakeUnit("Creep", Vec3(0, 0, 2.05f));  // closer than 0.1 after 20 steps
  ShootObject* shot = SpawnShot(shotTemplate, Vec3(0));
  shot->Shoot(Attack(tower, creep), nullptr);
  // MakeUnit gives the creep a threshold of 0.05, which is why the raised value shows here.
  EXPECT_FLOAT_EQ(shot->hitThreshold, 0.1f) << "a target's threshold below 0.1 is raised";
  EXPECT_FLOAT_EQ(shot->GetTransform().Position().z, 0) << "the first move waits for a fixed step";

  // After 19 steps the shot is at 1.9 with 0.15 to go, outside the threshold of 0.1. The 20th step
  // leaves 0.05. The odd distance of 2.05 keeps both steps well away from the limit, so float
  // rounding can't shift the hit.
  Frames(19);
  EXPECT_FALSE(shot->hit);
  EXPECT_FLOAT_EQ(creep->HP, 10);
  EXPECT_NEAR(shot->GetTransform().Position().z, 1.9f, 1e-4);
  Frames(1);
  EXPECT_TRUE(shot->hit);
  EXPECT_FLOAT_EQ(creep->HP, 6);
  EXPECT_TRUE(Parked(shot)) << "back in the pool on arrival";
  // The impact point is the target's position, not the 2.0 where the shot itself stopped.
  EXPECT_NEAR(shot->attInstance.impactPoint.z, 2.05f, 1e-5);
}

TEST_F(ShootObjects, AProjectileFollowsAMovingTargetAndFacesItOnceItHasFlownLong) {
  ShootObject* shotTemplate = MakeShotTemplate("Shell", ShootObjectType_::Projectile);
  shotTemplate->speed = 1;
  TestUnit* creep = MakeUnit("Creep", Vec3(0, 0, 20));
  ShootObject* shot = SpawnShot(shotTemplate, Vec3(0));
  shot->Shoot(Attack(tower, creep), nullptr);
  // Moved after firing, so the shot has to pick up the new position in flight. From near the
  // origin, (20, 20) lies at a yaw of 45 degrees.
  creep->GetTransform().SetPosition(Vec3(20, 0, 20));
  Frames(1);
  EXPECT_NEAR(engine::EulerAngles(shot->GetTransform().Rotation()).y, 45, 1e-2) << "yaw follows at once";
  EXPECT_NEAR(shot->targetPos.x, 20, 1e-5);
  EXPECT_LT(Pitch(shot->GetTransform().Rotation()), -20) << "still near its launch angle";

  // At speed 1 the shot has covered about 3.6 of some 28 units, so it is still in flight when its
  // direction is checked.
  Frames(230);  // 3.6 s: steering is over, the shot looks straight at the target
  Vec3 toTarget = glm::normalize(creep->GetTransform().Position() - shot->GetTransform().Position());
  // A dot product above 0.9999 means the two directions are less than one degree apart.
  EXPECT_GT(glm::dot(shot->GetTransform().Forward(), toTarget), 0.9999f);
}

TEST_F(ShootObjects, AMissileStandsStillOnItsFirstStepAndFliesAtFullSpeedAfterASecond) {
  ShootObject* shotTemplate = MakeShotTemplate("Rocket", ShootObjectType_::Missile);
  shotTemplate->speed = 2;
  TestUnit* creep = MakeUnit("Creep", Vec3(0, 0, 100));
  ShootObject* shot = SpawnShot(shotTemplate, Vec3(0));
  AttackInstance attack = Attack(tower, creep);
  // Scripted after the attack is processed, so rolls made there can't use up the values meant for
  // the launch. The order of the four values must follow the order in which Shoot draws them.
  engine::Random::Script({0.0, 1.0, 0.9, 0.5});  // pitch 15, sideways 20, to the left, turn rate 7
  shot->Shoot(attack, nullptr);
  EXPECT_EQ(engine::Random::ScriptedLeft(), 0u);

  Frames(1);
  EXPECT_FLOAT_EQ(glm::length(shot->GetTransform().Position()), 0) << "speed factor 0 on the first step";
  // Together with the first frame this makes 71 frames, about 1.1 s, just past the end of the
  // acceleration.
  Frames(70);
  EXPECT_FLOAT_EQ(shot->missileSpeedModifier, 1);
  Vec3 before = shot->GetTransform().Position();
  Frames(1);
  // At full speed one step covers 2 / 64, or about 0.031.
  EXPECT_NEAR(glm::distance(before, shot->GetTransform().Position()), 2 * kFrame, 1e-5);
  EXPECT_LT(shot->GetTransform().Position().x, 0) << "a coin above 0.5 swerves it the other way";
}

TEST_F(ShootObjects, AMissileHomesInAndHits) {
  ShootObject* shotTemplate = MakeShotTemplate("Rocket", ShootObjectType_::Missile);
  shotTemplate->speed = 6;
  TestUnit* creep = MakeUnit("Creep", Vec3(3, 0, 8));
  ShootObject* shot = SpawnShot(shotTemplate, Vec3(0));
  shot->Shoot(Attack(tower, creep), nullptr);
  // The swerve is left random here, so the test asks only for a hit within 500 frames. FramesUntil
  // returns -1 when they run out, and that fails the check.
  EXPECT_GE(FramesUntil([&] { return shot->hit; }, 500), 0);
  EXPECT_FLOAT_EQ(creep->HP, 6);
}

TEST_F(ShootObjects, ABeamDealsItsAttackOnceAtTheEndOfItsDurationOrNothingIfTheTargetDiedMeanwhile) {
  ShootObject* shotTemplate = MakeShotTemplate("Ray", ShootObjectType_::Beam);
  engine::SceneObject* muzzle = engine::SceneObject::Create("Muzzle");
  muzzle->GetTransform().SetPosition(Vec3(0, 1, 0));
  // Both passes use the same template; the only difference is whether the target dies while the
  // beam is on.
  for (bool dies : {false, true}) {
    SCOPED_TRACE(dies);
    TestUnit* creep = MakeUnit("Creep", Vec3(0, 1, 4));
    ShootObject* shot = SpawnShot(shotTemplate, Vec3(0));
    double fired = Now();
    shot->Shoot(Attack(tower, creep), muzzle);
    Frames(1);
    // The shot was spawned at height 0, so a start at height 1 shows that the beam leaves from the
    // muzzle.
    EXPECT_NEAR(shot->beamStart.y, 1, 1e-6);
    EXPECT_NEAR(shot->beamEnd.z, 4 - 0.1f, 1e-5) << "the line stops just short of the target";
    // Marked after the first frame, so the beam is already running when its target dies.
    if (dies) creep->destroyed = true;
    FramesUntil([&] { return shot->hit; });
    // The half second may end up to one frame off, hence the tolerance of a frame.
    EXPECT_NEAR(Now() - fired, 0.5, kFrame + 1e-6) << "the frame the duration runs out";
    EXPECT_FLOAT_EQ(creep->HP, dies ? 10 : 6);
    Frames(30);
    EXPECT_FLOAT_EQ(creep->HP, dies ? 10 : 6) << "once only";
  }
}

TEST_F(ShootObjects, AnEffectLandsAnEighthOfASecondAfterItIsFired) {
  ShootObject* shotTemplate = MakeShotTemplate("Zap", ShootObjectType_::Effect);
  TestUnit* creep = MakeUnit("Creep", Vec3(0, 0, 5));
  ShootObject* shot = SpawnShot(shotTemplate, Vec3(0));
  double fired = Now();
  shot->Shoot(Attack(tower, creep), nullptr);
  FramesUntil([&] { return shot->hit; });
  // 0.125 s is exactly 8 frames, so the tolerance can be tiny.
  EXPECT_NEAR(Now() - fired, 0.125, 1e-9);
  EXPECT_FLOAT_EQ(creep->HP, 6);
}

TEST_F(ShootObjects, ATargetSeenGoneStaysGoneEvenWhenItsObjectComesBackIntoPlay) {
  ShootObject* shotTemplate = MakeShotTemplate("Shell", ShootObjectType_::Projectile);
  shotTemplate->maxShootAngle = 0;
  shotTemplate->speed = 5;
  TestUnit* creep = MakeUnit("Creep", Vec3(0, 0, 2));
  ShootObject* shot = SpawnShot(shotTemplate, Vec3(0));
  AttackInstance attack = Attack(tower, creep);
  attack.destroy = true;  // a kill shot: on a recycled creep it would kill a fresh one
  shot->Shoot(attack, nullptr);
  // At speed 5 the shot has flown about 0.4 of the 2 units, so it is still on its way when the
  // creep disappears.
  Frames(5);
  // The creep is killed and parked, then comes back as a new creep further down the road.
  creep->Object().SetActive(false);
  // This frame is essential: the shot has to run once while the creep is inactive to notice the
  // loss. Without it the creep would be back before the shot looked.
  Frames(1);
  creep->Object().SetActive(true);
  creep->destroyed = false;
  creep->GetTransform().SetPosition(Vec3(5, 0, 5));
  EXPECT_TRUE(shot->TargetLost());
  FramesUntil([&] { return shot->hit; });
  EXPECT_NEAR(shot->GetTransform().Position().z, 2, 0.1f) << "flew on to the last point it knew";
  EXPECT_NEAR(shot->GetTransform().Position().x, 0, 1e-4);
  // The carried attack would have destroyed the creep, so full HP and an unset flag show that
  // nothing was delivered.
  EXPECT_FLOAT_EQ(creep->HP, 10);
  EXPECT_FALSE(creep->destroyed);
}

// The sphere has radius 2 around (0, 0, 5). First, Last, the dead unit and the other tower stand
// inside it, at 1, 1.5, 1 and 0.5, while Far is 3 away. So the last two inside are spared for
// their state and layer, not their distance.
TEST_F(ShootObjects, ASplashHitsEveryLiveUnitAroundThePointInQueryOrderEachWithItsOwnAttack) {
  tower->stats[0].aoeRadius = 2;
  ShootObject* shotTemplate = MakeShotTemplate("Shell", ShootObjectType_::Effect);
  TestUnit* first = MakeUnit("First", Vec3(1, 0, 5));
  TestUnit* target = MakeUnit("Target", Vec3(0, 0, 5));
  TestUnit* far = MakeUnit("Far", Vec3(0, 0, 8));
  TestUnit* dead = MakeUnit("Dead", Vec3(0, 0, 6));
  dead->destroyed = true;
  TestUnit* last = MakeUnit("Last", Vec3(-1.5f, 0, 5));
  TestUnit* tower2 = MakeUnit("Other tower", Vec3(0, 0, 5.5f), kTowerLayer);

  // Static because the subscriber is a plain function pointer and can't capture a local. It
  // outlives the test body, so it is cleared before use.
  static std::vector<std::string> damaged;
  damaged.clear();
  GARN::onUnitDamagedE.Subscribe(+[](Unit* u) { damaged.push_back(u->unitName); });

  ShootObject* shot = SpawnShot(shotTemplate, Vec3(0));
  AttackInstance attack = Attack(tower, target);
  attack.missed = true;  // the carried attack missed; the others roll their own
  attack.damageHP = 0;
  shot->Shoot(attack, nullptr);
  FramesUntil([&] { return shot->hit; });

  // The target stands in the middle of the splash but gets the carried attack, which missed, and
  // no second roll.
  EXPECT_FLOAT_EQ(target->HP, 10);
  EXPECT_FLOAT_EQ(first->HP, 6);
  EXPECT_FLOAT_EQ(last->HP, 6);
  EXPECT_FLOAT_EQ(far->HP, 10);
  EXPECT_FLOAT_EQ(dead->HP, 10);
  EXPECT_FLOAT_EQ(tower2->HP, 10) << "only the attacker's target layers";
  EXPECT_EQ(damaged, (std::vector<std::string>{"First", "Last"}));
}

TEST_F(ShootObjects, ASplashGivesTheOwnTargetNothingOnceItHasLeftTheSphere) {
  tower->stats[0].aoeRadius = 1;
  ShootObject* shotTemplate = MakeShotTemplate("Shell", ShootObjectType_::Effect);
  TestUnit* target = MakeUnit("Target", Vec3(0, 0, 5));
  TestUnit* near = MakeUnit("Near", Vec3(0.5f, 0, 5));
  ShootObject* shot = SpawnShot(shotTemplate, Vec3(0));
  shot->Shoot(Attack(tower, target), nullptr);
  // The shot follows its target, so move the target's aim point away from the body instead.
  engine::SceneObject* aim = engine::SceneObject::Create("Aim", &target->Object());
  // The aim point is a child of the target, so moving the target drags it along. That is why it is
  // placed again after the move, leaving the impact at (0.5, 0, 5) and the body 2.5 away, outside
  // the radius of 1.
  aim->GetTransform().SetPosition(Vec3(0.5f, 0, 5));
  target->targetPoint = aim;
  target->GetTransform().SetPosition(Vec3(3, 0, 5));
  aim->GetTransform().SetPosition(Vec3(0.5f, 0, 5));
  FramesUntil([&] { return shot->hit; });
  EXPECT_FLOAT_EQ(target->HP, 10);
  EXPECT_FLOAT_EQ(near->HP, 6);
}

TEST_F(ShootObjects, EffectsComeFromThePoolAndGoBackAfterTheirDurationsWhenAskedTo) {
  ShootObject* shotTemplate = MakeShotTemplate("Shell", ShootObjectType_::Effect);
  engine::SceneObject* flash = MakeEffectTemplate("Flash");
  engine::SceneObject* spark = MakeEffectTemplate("Spark");
  engine::SceneObject* wreck = MakeEffectTemplate("Wreck");
  shotTemplate->shootEffect = flash;
  shotTemplate->hitEffect = spark;
  shotTemplate->destroyEffect = wreck;
  shotTemplate->destroyHitDuration = 0.5f;
  shotTemplate->destroyDestroyEffect = false;  // stays where the unit fell
  // With 3 HP the creep dies from a hit of 4, which brings the destroy effect into play as well.
  TestUnit* creep = MakeUnit("Creep", Vec3(0, 0, 5), kCreepLayer, 3);

  ShootObject* shot = SpawnShot(shotTemplate, Vec3(0, 0, 1));
  shot->Shoot(Attack(tower, creep), nullptr);
  ObjectPoolManager* pools = ObjectPoolManager::Instance();
  // Looks the pool up again on each call instead of holding a reference while shots and effects
  // may change the list.
  auto pool = [&](engine::SceneObject* t) -> Pool& { return pools->poolList.at(pools->GetPoolID(t)); };
  EXPECT_EQ(pool(spark).GetTotalObjectCount(), 2) << "two of each effect wait from the first shot";
  ASSERT_EQ(pool(flash).activeList.size(), 1u);
  EXPECT_NEAR(pool(flash).activeList[0]->GetTransform().Position().z, 1, 1e-6) << "at the muzzle";
  // A checked reference is used because the creep may be removed when it dies; the raw pointer
  // must not be used after the hit.
  engine::Ref<Unit> victim = creep;
  FramesUntil([&] { return shot->hit; });
  EXPECT_TRUE(!victim || victim->destroyed) << "destroyed (a unit no pool owns is removed)";
  ASSERT_EQ(pool(spark).activeList.size(), 1u);
  EXPECT_NEAR(pool(spark).activeList[0]->GetTransform().Position().z, 5, 1e-6);
  ASSERT_EQ(pool(wreck).activeList.size(), 1u);

  // The spark lasts 0.5 s, which is 32 frames, so one more takes it safely past the end. The flash
  // started 8 frames earlier and is at about 0.64 s of its 1.5.
  Frames(33);  // 0.52 s
  EXPECT_EQ(pool(spark).activeList.size(), 0u);
  EXPECT_EQ(pool(flash).activeList.size(), 1u) << "1.5 s by default";
  // Brings the flash to about 2.2 s, while the wreck stays active because its destroy flag is off.
  Frames(100);
  EXPECT_EQ(pool(flash).activeList.size(), 0u);
  EXPECT_EQ(pool(wreck).activeList.size(), 1u);
}

TEST_F(ShootObjects, AShotWithoutATargetGoesStraightBackAndMaxRangeAndAngleDependOnTheKind) {
  ShootObject* shotTemplate = MakeShotTemplate("Shell", ShootObjectType_::Projectile);
  ShootObject* shot = SpawnShot(shotTemplate, Vec3(0));
  // This attack is built directly and not processed, as it has no target to roll against.
  shot->Shoot(AttackInstance(tower, nullptr), nullptr);
  EXPECT_TRUE(Parked(shot));
  EXPECT_EQ(shot->Object().Layer(), GARN::GetLayerShootObject());

  struct Case {
    ShootObjectType_ type;
    float range, angle;
  };
  for (Case c : {Case{ShootObjectType_::Projectile, 0.5f, 30}, Case{ShootObjectType_::Missile, 0.5f, 30},
                 Case{ShootObjectType_::Beam, 1, 0}, Case{ShootObjectType_::Effect, 1, 0}}) {
    // The kind alone changes the answer: the same template reports its own 0.5 and 30 as a
    // projectile or missile, but 1 and 0 as a beam or effect.
    shotTemplate->type = c.type;
    EXPECT_FLOAT_EQ(shotTemplate->GetMaxShootRange(), c.range);
    EXPECT_FLOAT_EQ(shotTemplate->GetMaxShootAngle(), c.angle);
  }
}

}  // namespace
}  // namespace game
