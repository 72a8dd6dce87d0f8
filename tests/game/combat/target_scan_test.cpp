/*
 * Places creeps round a tower at the origin, runs ScanForTarget and checks by name which unit the
 * tower holds afterwards. A scan either judges the target already held or looks for a new one, so
 * many tests set or clear tower->target between calls to choose which path runs. The random source
 * can be scripted and its draws counted, which makes the choices repeatable. One test runs the
 * same scan through its routine and game time, and the last covers the helpers for stepping
 * through priorities and setting the scan angle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/math/rotation.h"
#include "game/combat/shoot_fixture.h"
#include "game/combat/target_query.h"
#include "game/combat/targeting.h"

namespace game {
namespace {

using engine::Random;
using engine::Vec3;
using test::TestUnit;

class TargetScan : public test::Battlefield {
 protected:
  void SetUp() override {
    Battlefield::SetUp();
    tower = MakeTower("Tower", Vec3(0, 0, 0));
  }

  // A creep at distance d, angle degrees off +Z about the vertical.
  TestUnit* CreepAt(const std::string& name, float d, float degrees = 0, float hp = 10) {
    // Sine goes to x and cosine to z, so 0 degrees lies on +Z and 90 on +X: a distance of 5 at 90
    // degrees gives (5, 0, 0).
    float rad = degrees * 3.14159265f / 180;
    return MakeUnit(name, Vec3(std::sin(rad) * d, 0, std::cos(rad) * d), kCreepLayer, hp);
  }

  // Comparing names makes a failed check print which unit was picked. No unit may be called
  // "none", as that stands for an empty target.
  std::string TargetName() { return tower->target ? tower->target->unitName : "none"; }

  TestUnit* tower = nullptr;
};

TEST_F(TargetScan, EachPriorityPicksItsCandidateAndTheEarliestWinsTies) {
  struct Creep {
    float distance, hp, toDestination;
  };
  // The draws are fed to the random source in order, and the number taken is checked too, so a
  // priority that should not use chance cannot do so unnoticed.
  struct Case {
    TargetPriority_ priority;
    std::vector<Creep> creeps;
    std::vector<double> draws;
    std::string expected;
    std::uint64_t drawsTaken;
  };
  constexpr float kUnknown = std::numeric_limits<float>::infinity();
  // Creeps are named by index, so "c1" is the second in the list. First takes its draw even when a
  // distance decides: a draw of 0.0 would point to c0, yet c1 at 4 wins over c0 at 9. With
  // infinite distances no creep is ahead and the draw decides. Toughest finds nobody among hit
  // points of 0 and -3.
  const std::vector<Case> cases = {
      {TargetPriority_::Nearest, {{3, 5, 0}, {2, 5, 0}, {2, 5, 0}}, {}, "c1", 0},
      {TargetPriority_::Weakest, {{1, 5, 0}, {2, 3, 0}, {3, 3, 0}}, {}, "c1", 0},
      {TargetPriority_::Toughest, {{1, 4, 0}, {2, 7, 0}, {3, 7, 0}}, {}, "c1", 0},
      {TargetPriority_::Toughest, {{1, 0, 0}, {2, -3, 0}}, {}, "none", 0},
      {TargetPriority_::First, {{1, 5, 9}, {2, 5, 4}, {3, 5, 4}}, {0.0}, "c1", 1},
      {TargetPriority_::First, {{1, 5, kUnknown}, {2, 5, kUnknown}, {3, 5, kUnknown}}, {0.99}, "c1", 1},
      {TargetPriority_::Random, {{1, 5, 0}, {2, 5, 0}}, {1.0}, "c0", 1},
      {TargetPriority_::Random, {{1, 5, 0}, {2, 5, 0}, {3, 5, 0}}, {1.0}, "c1", 1},
      {TargetPriority_::Random, {{1, 5, 0}, {2, 5, 0}, {3, 5, 0}}, {0.0}, "c0", 1},
      {TargetPriority_::Random, {{1, 5, 0}}, {0.7}, "c0", 1},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    std::vector<TestUnit*> made;
    for (std::size_t k = 0; k < c.creeps.size(); ++k) {
      TestUnit* creep = CreepAt("c" + std::to_string(k), c.creeps[k].distance, 0, c.creeps[k].hp);
      creep->distFromDestination = c.creeps[k].toDestination;
      made.push_back(creep);
    }
    // A target kept from the previous case would be judged for keeping instead of being chosen by
    // the new priority.
    tower->target.Reset();
    tower->targetPriority = c.priority;
    // Cleared after the creeps are made, so that only the scan adds to the count.
    Random::ResetDrawCount();
    Random::Script(c.draws);
    ScanForTarget(*tower);
    EXPECT_EQ(TargetName(), c.expected);
    EXPECT_EQ(Random::DrawCount(), c.drawsTaken);
    // These creeps must not be candidates in the next case, so they are destroyed and a frame is
    // run before it starts.
    for (TestUnit* creep : made) engine::SceneObject::Destroy(&creep->Object());
    Frames(1);
  }
}

TEST_F(TargetScan, AcquiringRespectsRangeAndMinimumRangeButATargetInsideTheMinimumIsKept) {
  // With the minimum at 2 and the range at 10, the nearest creep, at exactly 2, has to be passed
  // over for the one at exactly 10.
  tower->stats[0].minRange = 2;
  tower->targetPriority = TargetPriority_::Nearest;
  TestUnit* atMin = CreepAt("atMin", 2);
  TestUnit* beyond = CreepAt("beyond", 10.01f);
  TestUnit* edge = CreepAt("edge", 10);
  ScanForTarget(*tower);
  EXPECT_EQ(TargetName(), "edge") << "a unit exactly at the minimum is too close; exactly at range is in";
  (void)atMin, (void)beyond;

  TestUnit* walker = CreepAt("walker", 3);
  // Set by hand, since a scan from an empty target could not pick a unit that is then moved inside
  // the minimum.
  tower->target = walker;
  walker->GetTransform().SetPosition(Vec3(0, 0, 1));
  ScanForTarget(*tower);
  EXPECT_EQ(TargetName(), "walker") << "the minimum range does not drop a target";
  walker->GetTransform().SetPosition(Vec3(0, 0, 10.5f));
  ScanForTarget(*tower);
  // The creep at 10 is still in range, so "none" also shows that the scan which drops a target
  // does not look for another in the same call.
  EXPECT_EQ(TargetName(), "none");
  (void)edge;
}

TEST_F(TargetScan, ACurrentTargetIsDroppedWhenDestroyedParkedOrBehindATower) {
  TestUnit* creep = CreepAt("creep", 5);
  ScanForTarget(*tower);
  ASSERT_EQ(TargetName(), "creep");
  // Set by hand to see that judging a held target leaves the flag alone.
  tower->targetInLOS = true;
  ScanForTarget(*tower);
  EXPECT_EQ(TargetName(), "creep");
  EXPECT_TRUE(tower->targetInLOS) << "a check keeps the aim";

  creep->destroyed = true;
  ScanForTarget(*tower);
  EXPECT_EQ(TargetName(), "none");

  creep->destroyed = false;
  // The previous scan emptied the target, so it is put back to test the next reason on its own.
  tower->target = creep;
  creep->Object().SetActive(false);  // parked in the pool
  ScanForTarget(*tower);
  EXPECT_EQ(TargetName(), "none");

  creep->Object().SetActive(true);
  tower->target = creep;
  // The line of sight runs along x = 0 from the tower to the creep at z = 5. Halfway along it, a
  // tower 0.3 to the side leaves the line free, while one at 0.05 blocks it.
  TestUnit* wall = MakeUnit("wall", Vec3(0.3f, 0, 2.5f), kTowerLayer);
  ScanForTarget(*tower);
  EXPECT_EQ(TargetName(), "creep") << "a tower beside the line is no obstacle";
  wall->GetTransform().SetPosition(Vec3(0.05f, 0, 2.5f));
  ScanForTarget(*tower);
  EXPECT_EQ(TargetName(), "none");
}

TEST_F(TargetScan, ACreepKeepsATowerTargetThatNothingStandsBefore) {
  TestUnit* creep = CreepAt("creep", 5);
  // The mask holds one bit per layer, so this makes the creep look for towers. The tower's stats
  // give it a range that covers the 5 units between them.
  creep->maskTarget.bits = 1u << kTowerLayer;
  creep->stats = tower->stats;
  ScanForTarget(*creep);
  ASSERT_EQ(creep->target.Get(), tower);
  // The first scan acquired the tower; this one takes the path that judges a held target.
  ScanForTarget(*creep);
  EXPECT_EQ(creep->target.Get(), tower) << "the line ends inside the target tower, which does not block";
}

TEST_F(TargetScan, TheConeTakesATargetWithinHalfItsWidthAndLetsItGoOnlyAtSixTenths) {
  tower->directionalTargeting = true;
  // A new target must be within 60 / 2 = 30 degrees of the middle, while a held one is kept up to
  // 60 * 0.6 = 36. The gap stops a unit at the rim from being taken and lost by turns.
  tower->dirScanFOV = 60;
  tower->dirScanAngle = 90;  // the cone looks along +X
  tower->targetPriority = TargetPriority_::Nearest;
  engine::SceneObject* marker = engine::SceneObject::Create("Cone");
  tower->scanDirT = marker;

  TestUnit* outside = MakeUnit(
      "outside", Vec3(5 * std::cos(32 * 3.14159265f / 180), 0, 5 * std::sin(32 * 3.14159265f / 180)));
  ScanForTarget(*tower);
  EXPECT_EQ(TargetName(), "none") << "first seen at 32 degrees";
  EXPECT_NEAR(engine::EulerAngles(marker->GetTransform().Rotation()).y, 90, 1e-3)
      << "the marker shows the cone";

  // Angles here are measured from +X, the middle of the cone, and not from +Z as in CreepAt.
  auto placeAt = [](TestUnit* u, float degrees) {
    float rad = degrees * 3.14159265f / 180;
    u->GetTransform().SetPosition(Vec3(5 * std::cos(rad), 0, 5 * std::sin(rad)));
  };
  placeAt(outside, 28);
  ScanForTarget(*tower);
  EXPECT_EQ(TargetName(), "outside");
  // Both angles lie between 30 and 36, where the same unit was refused at first sight but is now
  // kept.
  for (float degrees : {32.f, 35.9f}) {
    placeAt(outside, degrees);
    ScanForTarget(*tower);
    EXPECT_EQ(TargetName(), "outside") << degrees;
  }
  placeAt(outside, 36.1f);
  ScanForTarget(*tower);
  EXPECT_EQ(TargetName(), "none");
}

TEST_F(TargetScan, AStunnedDestroyedOrBuildingUnitDoesNotScan) {
  CreepAt("creep", 5);
  Random::ResetDrawCount();
  for (int state = 0; state < 3; ++state) {
    // Each pass sets one flag and clears the other two, so each state has to stop the scan by
    // itself.
    tower->stunned = state == 0;
    tower->destroyed = state == 1;
    tower->inConstruction = state == 2;
    ScanForTarget(*tower);
    EXPECT_EQ(TargetName(), "none") << state;
  }
  EXPECT_EQ(Random::DrawCount(), 0u);
}

TEST_F(TargetScan, TheRoutineScansEveryTenthOfASecondAndWaitsOutACooldownWhenTargetsReset) {
  tower->targetPriority = TargetPriority_::Nearest;
  tower->StartRoutine(ScanForTargetRoutine(*tower));
  // Made after the routine has started, so a scan at the very start cannot have seen it.
  TestUnit* creep = CreepAt("creep", 5);
  EXPECT_EQ(TargetName(), "none");
  Frames(7);  // just past 0.1 s
  EXPECT_EQ(TargetName(), "creep");

  // No level controller: targets reset after every attack.
  tower->turretOnCooldown = true;
  tower->target.Reset();
  // Long enough for about three scans at the usual interval, had the cooldown not held them back.
  Frames(20);
  EXPECT_EQ(TargetName(), "none") << "no scan while the turret cools down";
  // One frame is enough for a new target, so the wait for the cooldown is checked each frame and
  // not only every 0.1 s.
  tower->turretOnCooldown = false;
  Frames(1);
  EXPECT_EQ(TargetName(), "creep");
  (void)creep;
}

TEST_F(TargetScan, PrioritiesWrapBothWaysAndTheScanAngleTurnsAnIdleTurret) {
  EXPECT_EQ(IteratedTargetPriority(TargetPriority_::Random, 1), TargetPriority_::Nearest);
  EXPECT_EQ(IteratedTargetPriority(TargetPriority_::Nearest, -1), TargetPriority_::Random);
  EXPECT_EQ(IteratedTargetPriority(TargetPriority_::Weakest, 1), TargetPriority_::Toughest);

  engine::SceneObject* turret = engine::SceneObject::Create("Turret", &tower->Object());
  tower->turretObject = turret;
  // The scan angle is relative to the tower: a yaw of 10 plus 45 gives a world direction of 55,
  // while the turret, a child of the tower, gets 45 as its local yaw.
  tower->GetTransform().SetRotation(engine::Euler(0, 10, 0));
  ApplyScanAngle(*tower, 45);
  EXPECT_FLOAT_EQ(tower->dirScanAngle, 45);
  EXPECT_NEAR(engine::EulerAngles(tower->dirScanRot).y, 55, 1e-3);
  EXPECT_NEAR(engine::EulerAngles(turret->GetTransform().LocalRotation()).y, 45, 1e-3);

  tower->target = CreepAt("creep", 5);
  ApplyScanAngle(*tower, 90);
  EXPECT_NEAR(engine::EulerAngles(turret->GetTransform().LocalRotation()).y, 45, 1e-3) << "busy turrets stay";
}

}  // namespace
}  // namespace game
