/*
 * Covers the cycle of attack and cooldown and the aiming of turrets, one frame at a time. Start
 * runs the scan routine and the turret routine side by side; they work through the tower's own
 * fields, with the scan filling the target and the turret routine firing at it. Shots are not
 * watched directly: HitTimes reads them from changes in the creep's hit points. The tests that
 * only aim set the target by hand and start no routine, since aiming goes on with the frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/math/rotation.h"
#include "game/combat/shoot_fixture.h"
#include "game/combat/targeting.h"
#include "game/combat/turret.h"
#include "game/core/game_control.h"
#include "game/core/object_pool_manager.h"

namespace game {
namespace {

using engine::Vec3;
using test::TestUnit;

class Turret : public test::Battlefield {
 protected:
  void SetUp() override {
    Battlefield::SetUp();
    tower = MakeTower("Tower", Vec3(0, 0, 0));
    // Nearest takes no random draw, so the choice of target is the same in each run.
    tower->targetPriority = TargetPriority_::Nearest;
    shot = MakeShotTemplate("Zap", ShootObjectType_::Effect);
    tower->stats[0].shootObject = shot;
    tower->stats[0].cooldown = 1;
  }

  void AddMuzzles(int n) {
    // Emptied first because the first test calls this once per pass on the same tower; otherwise
    // the second pass would fire from four muzzles.
    tower->shootPoints.clear();
    for (int i = 0; i < n; ++i) {
      engine::SceneObject* muzzle =
          engine::SceneObject::Create("Muzzle" + std::to_string(i), &tower->Object());
      muzzle->GetTransform().SetLocalPosition(Vec3(0.2f * i, 1, 0));
      tower->shootPoints.push_back(muzzle);
    }
  }

  // Set up the muzzles before calling this, as TurretRoutine fills in a missing muzzle as soon as
  // it starts.
  void Start() {
    tower->StartRoutine(ScanForTargetRoutine(*tower));
    tower->StartRoutine(TurretRoutine(*tower));
  }

  // Game times at which the creep lost hit points, over the given frames.
  std::vector<double> HitTimes(TestUnit* creep, int frames) {
    std::vector<double> times;
    float hp = creep->HP;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      // Hits that land in the same frame count as one entry, so the size of the result is the
      // number of frames with a change and not always the number of shots.
      if (creep->HP != hp) times.push_back(Now()), hp = creep->HP;
    }
    return times;
  }

  TestUnit* tower = nullptr;
  ShootObject* shot = nullptr;
};

TEST_F(Turret, TwoMuzzlesFireApartSplitTheDamageAndTheNextAttackWaitsForTheCooldown) {
  // The level controller holds the setting.
  GameControl* level = engine::SceneObject::Create("Level")->Add<GameControl>();
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset);
    level->resetTargetAfterShoot = reset;
    TestUnit* creep = MakeUnit("Creep", Vec3(0, 0, 5), kCreepLayer, 100);
    AddMuzzles(2);
    tower->delayBetweenShootPoint = 0.2f;
    Start();
    // 120 frames are 1.875 s, room for two attacks of two shots each, which the checks below
    // index.
    std::vector<double> hits = HitTimes(creep, 120);
    ASSERT_GE(hits.size(), 4u);
    // Waits end on the first frame that reaches them (frames of 1/64 s).
    EXPECT_NEAR(hits[1] - hits[0], 13 * kFrame, 1e-9) << "the second muzzle 0.2 s after the first";
    // The cooldown wait is 1 - 0.4 after the second gap: the next attack starts 1 s after the
    // first, at once when the target is kept, after a fresh scan and re-aim when it is reset.
    EXPECT_NEAR(hits[2] - hits[0], (reset ? 67 : 65) * kFrame, 1e-9);
    EXPECT_FLOAT_EQ(creep->HP, 100 - 2.0f * hits.size()) << "4 damage split over two muzzles";
    // Without this, Start in the second pass would leave two pairs of routines running on one
    // tower.
    tower->Object().SetActive(false);  // both routines end
    tower->Object().SetActive(true);
    tower->target.Reset();
    engine::SceneObject::Destroy(&creep->Object());
    Frames(1);
  }
}

TEST_F(Turret, TheTurretPreparesItsShotsAndWarnsOnceWhenNoMuzzleIsLeft) {
  engine::SceneObject* gone = engine::SceneObject::Create("Muzzle", &tower->Object());
  // The list is not empty but holds a muzzle that is about to be destroyed, so the routine has to
  // notice the dead entry.
  tower->shootPoints = {gone};
  engine::SceneObject::Destroy(gone);
  Frames(1);
  tower->StartRoutine(TurretRoutine(*tower));
  EXPECT_EQ(log.Count("ShootPoint not assigned for unit - Tower, auto assigned"), 1);
  ASSERT_EQ(tower->shootPoints.size(), 1u);
  EXPECT_EQ(tower->shootPoints[0].Get(), &tower->Object()) << "the unit itself is the muzzle";
  ObjectPoolManager* pools = ObjectPoolManager::Instance();
  // The shot's pool is already filled before there is any target to fire at.
  EXPECT_EQ(pools->poolList.at(pools->GetPoolID(&shot->Object())).GetTotalObjectCount(), 3);

  TestUnit* creep = MakeUnit("Creep", Vec3(0, 0, 5), kCreepLayer, 100);
  // Only the scan is started here, because the turret routine is running already and Start would
  // add a second one.
  tower->StartRoutine(ScanForTargetRoutine(*tower));
  // 20 frames are about 0.31 s, well within the cooldown of 1 s, so there is time for a single
  // attack.
  EXPECT_EQ(HitTimes(creep, 20).size(), 1u) << "fires from its own position";
  EXPECT_EQ(log.Count("ShootPoint not assigned for unit - Tower, auto assigned"), 1);
}

TEST_F(Turret, AStunnedTowerStartsNoAttackButFinishesTheCooldownItIsIn) {
  TestUnit* creep = MakeUnit("Creep", Vec3(0, 0, 5), kCreepLayer, 100);
  AddMuzzles(1);
  Start();
  // Long enough for the attack to begin and set the cooldown, but its hit is only counted below,
  // after the stun.
  Frames(5);
  ASSERT_TRUE(tower->turretOnCooldown);
  tower->stunned = true;
  // 100 frames are about 1.56 s, so the cooldown of 1 s ends inside them and a second hit would
  // show up if the stun did not hold the attack back.
  std::vector<double> hits = HitTimes(creep, 100);
  EXPECT_EQ(hits.size(), 1u) << "the shot already fired lands";
  EXPECT_FALSE(tower->turretOnCooldown) << "the cooldown ran out during the stun";
  tower->stunned = false;
  EXPECT_EQ(HitTimes(creep, 20).size(), 1u);
}

TEST_F(Turret, ALevelTurretTurnsBySpeedTimesStepAndCountsAsAimedWithinTheTolerance) {
  engine::SceneObject* head = engine::SceneObject::Create("Turret", &tower->Object());
  tower->turretObject = head;
  tower->rotateTurretAimInXAxis = false;
  tower->turretRotateSpeed = 32;  // half the remaining turn each 1/64 s step
  // The turret starts along +Z, so a target along +X is 90 degrees away. The height of 3 would
  // tilt the turret if it were not kept level.
  tower->target = MakeUnit("Creep", Vec3(5, 3, 0));
  std::vector<bool> aimed;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    aimed.push_back(tower->targetInLOS);
  }
  // 32 / 64 halves the angle each frame. The fourth step leaves 5.6 degrees and the fifth 2.8, so
  // the tolerance lies between these two.
  EXPECT_EQ(aimed, (std::vector<bool>{false, false, false, false, true})) << "90, 45, 22.5, 11.25, 5.6, 2.8";
  EXPECT_NEAR(engine::EulerAngles(head->GetTransform().Rotation()).x, 0, 1e-3) << "stays level";
}

TEST_F(Turret, AnArcingBarrelRaisesByTheLaunchAngleWhileTheTurretOnlyYaws) {
  shot->type = ShootObjectType_::Projectile;  // launch angle 30 at 0.5 and beyond
  engine::SceneObject* head = engine::SceneObject::Create("Turret", &tower->Object());
  engine::SceneObject* barrel = engine::SceneObject::Create("Barrel", head);
  tower->turretObject = head;
  tower->barrelObject = barrel;
  // Directly behind the turret, which therefore has to yaw by 180 degrees.
  tower->target = MakeUnit("Creep", Vec3(0, 0, -6));
  Frames(40);
  EXPECT_TRUE(tower->targetInLOS);
  engine::Vec3 turret = engine::EulerAngles(head->GetTransform().Rotation());
  engine::Vec3 tilt = engine::EulerAngles(barrel->GetTransform().Rotation());
  EXPECT_NEAR(turret.x, 0, 1e-3);
  EXPECT_NEAR(turret.y, 180, 1e-2);
  // An upward pitch of 30 may be read back as 330, so it is wrapped before the comparison.
  EXPECT_NEAR(engine::WrapAngle180(tilt.x), -30, 1e-2) << "pitch upward is negative";
  EXPECT_NEAR(tilt.y, 180, 1e-2);
}

TEST_F(Turret, AnIdleCreepTurretDriftsBackWhileAnIdleTowerTurretStays) {
  TestUnit* creep = MakeUnit("Creep", Vec3(0, 0, 5));
  for (TestUnit* unit : {tower, creep}) {
    engine::SceneObject* head = engine::SceneObject::Create("Turret", &unit->Object());
    head->GetTransform().SetLocalRotation(engine::Euler(0, 80, 0));
    unit->turretObject = head;
    unit->turretRotateSpeed = 32;  // an eighth of the way back each step
  }
  Frames(1);
  EXPECT_NEAR(engine::EulerAngles(tower->turretObject->GetTransform().LocalRotation()).y, 80, 1e-3);
  // The drift uses a quarter of the aiming step: 32 / 64 / 4 = 0.125, which takes the creep's
  // turret from 80 to 70 degrees in one frame.
  EXPECT_NEAR(engine::EulerAngles(creep->turretObject->GetTransform().LocalRotation()).y, 80 * (1 - 0.125),
              1e-2);
}

TEST_F(Turret, WithoutATurretObjectTheUnitIsAimedAssoonAsItHasATarget) {
  tower->target = MakeUnit("Creep", Vec3(0, 0, 5));
  // Setting a target does not by itself mark the unit as aimed; that happens in the next frame.
  EXPECT_FALSE(tower->targetInLOS);
  Frames(1);
  EXPECT_TRUE(tower->targetInLOS);
  tower->target.Reset();
  // Cleared by hand, or the value left from the first half would hide whether the stunned unit
  // aimed.
  tower->targetInLOS = false;
  tower->stunned = true;
  tower->target = MakeUnit("Creep2", Vec3(0, 0, 5));
  Frames(1);
  EXPECT_FALSE(tower->targetInLOS) << "a stunned unit does not aim";
}

}  // namespace
}  // namespace game
