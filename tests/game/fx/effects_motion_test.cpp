// Idle wobble, spin, pump and flyer shadow: motion driven frame by frame.

#include <gtest/gtest.h>

#include <cmath>

#include "effects_fixture.h"
#include "engine/core/transform.h"
#include "engine/math/rotation.h"
#include "game/fx/random_rotate.h"
#include "game/fx/rotate_y_axis.h"
#include "game/fx/rsc_tower_pump.h"
#include "game/fx/shadow_creep.h"

namespace game {
namespace {

using engine::Quat;
using engine::Random;
using engine::Vec3;

class EffectsMotion : public test::EffectsFixture {};

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Rotations compared by where they send two axes (Angle reads anything under 0.16 degrees as 0).
void ExpectSameRotation(Quat a, Quat b, float tolerance = 1e-3f) {
  // Where forward and up end fixes a whole rotation. Comparing quaternion components instead would
  // fail on q and -q, which are the same rotation.
  ExpectNear(engine::Forward(a), engine::Forward(b), tolerance);
  ExpectNear(engine::Up(a), engine::Up(b), tolerance);
}

TEST_F(EffectsMotion, WobbleWaitsAtLeastASecondThenTurnsEveryThreeSecondsAtTheShortestDraws) {
  ASSERT_TRUE(LoadObjects(R"([{"name": "Dish", "components": [{"class": "RandomRotate"}]}])"));
  auto* wobble = FindComponent<RandomRotate>("Dish");
  engine::Transform& t = Find("Dish")->GetTransform();
  // First wait 1 s (the shortest); speed 4, angle 30; next wait 3 s (the shortest); speed 5,
  // angle -30; wait 5 s.
  Random::Script({0.0, 0.5, 1.0, 0.0, 1.0, 0.0, 1.0});
  // Counting starts here, so the totals below show which decisions were made: 1 for the first
  // wait, then 3 more per turn (speed, angle, next wait), giving 4 and 7.
  Random::ResetDrawCount();

  // 0.95 s and then 1.05 s bracket the first turn at one second.
  Seconds(0.95);
  EXPECT_EQ(wobble->rotateSpeed, 0) << "no turn within the first second";
  ExpectSameRotation(t.LocalRotation(), engine::kIdentity);
  EXPECT_EQ(Random::DrawCount(), 1u);

  Seconds(0.1);
  EXPECT_EQ(wobble->rotateSpeed, 4);
  ExpectSameRotation(wobble->targetRot, engine::Euler(30, 0, 0));
  // Only about 0.05 s after the turn began, the object must be between its old and new rotation.
  float partWay = engine::Angle(t.LocalRotation(), engine::kIdentity);
  EXPECT_GT(partWay, 0);
  EXPECT_LT(partWay, 30) << "eased, not snapped";

  // Brings the clock to about 3.9 s. The second turn is due near 4 s, one second of waiting plus
  // three, and the next call passes it.
  Seconds(2.85);  // just short of three seconds after the turn
  EXPECT_EQ(wobble->rotateSpeed, 4);
  ExpectSameRotation(t.LocalRotation(), engine::Euler(30, 0, 0));  // has arrived
  EXPECT_EQ(Random::DrawCount(), 4u);

  Seconds(0.15);
  EXPECT_EQ(wobble->rotateSpeed, 5);
  ExpectSameRotation(wobble->targetRot, engine::Euler(-30, 0, 0));
  EXPECT_EQ(Random::DrawCount(), 7u);
}

TEST_F(EffectsMotion, WobbleTurnsAboutItsAxisWithinItsLimitsAndOnlyFromItsFirstStart) {
  struct Case {
    Axis_ axis;
    double draw;
    float angle;
    Vec3 axisVector;
  };
  // The angle runs evenly from min to max, here -10 + draw x 60: a draw of 0 gives -10, 1 gives 50
  // and 0.25 gives 5.
  const Case cases[] = {
      {Axis_::X, 0.0, -10, {1, 0, 0}}, {Axis_::Y, 1.0, 50, {0, 1, 0}}, {Axis_::Z, 0.25, 5, {0, 0, 1}}};
  ASSERT_TRUE(
      LoadObjects(R"([{"name": "Rock", "components": [{"class": "RandomRotate", "min": -10, "max": 50}]}])"));
  auto* wobble = FindComponent<RandomRotate>("Rock");
  for (const Case& c : cases) {
    wobble->rotateAxis = c.axis;
    Random::Script({0.99, c.draw});
    // Called directly, before the first frame, so it consumes just the two scripted draws: speed
    // first, then angle.
    wobble->PickTarget();
    EXPECT_EQ(wobble->rotateSpeed, 5);
    ExpectSameRotation(wobble->targetRot, engine::AngleAxis(c.angle, c.axisVector));
  }

  // Brought back after being hidden, it keeps still: the turns come from its first start only.
  Random::Script({0.0});
  // This frame starts the component, which draws its first wait. Hiding it right after drops that
  // wait, and showing it must not begin another, so ten seconds pass without a draw.
  world.Frames(1);
  Find("Rock")->SetActive(false);
  Find("Rock")->SetActive(true);
  Random::ResetDrawCount();
  Seconds(10);
  EXPECT_EQ(Random::DrawCount(), 0u);
}

TEST_F(EffectsMotion, SpinTurnsAboutTheWorldUpAxisWhateverTheParentsTilt) {
  ASSERT_TRUE(LoadObjects(R"([{"name": "Tilted", "rotation": [90, 0, 0], "children": [
      {"name": "Rotor", "rotation": [0, 0, 20], "components": [{"class": "RotateYaxis", "speed": 2}]}]}])"));
  engine::Transform& rotor = Find("Tilted/Rotor")->GetTransform();
  Quat before = rotor.Rotation();
  Seconds(1);  // 2 x 35 degrees a second
  // Multiplying from the left applies the turn in world space. With the parent tilted by 90
  // degrees, a turn about the rotor's own up axis would end elsewhere.
  ExpectSameRotation(rotor.Rotation(), engine::AngleAxis(70, {0, 1, 0}) * before);

  engine::Time::SetTimeScale(0);
  Quat paused = rotor.Rotation();
  // Frames still run at time scale 0 but no game time passes, so a spin by a fixed amount per
  // frame would show here.
  Seconds(1);
  ExpectSameRotation(rotor.Rotation(), paused);
}

TEST_F(EffectsMotion, PumpDipsFromItsStartPositionByTheSineOfTheGameClock) {
  ASSERT_TRUE(LoadObjects(R"([{"name": "Tower", "position": [9, 9, 9], "children": [
      {"name": "Pump", "position": [1, 2, 3], "components": [{"class": "RscTowerPump", "speed": 3, "mag": 0.5}]}]}])"));
  engine::Transform& pump = Find("Tower/Pump")->GetTransform();
  // Uneven frame counts sample the wave at different points, after 1, 18, 58 and 91 frames in all.
  for (int frames : {1, 17, 40, 33}) {
    world.Frames(frames);
    // The absolute value keeps the pump at or below its start height. At a clock of 0.58 s,
    // sin(1.74) is about 0.986, the dip 0.493 and y about 1.507.
    float dip = 0.5f * static_cast<float>(std::fabs(std::sin(Now() * 3)));
    ExpectNear(pump.LocalPosition(), {1, 2 - dip, 3});
  }
  // The dip is taken from this stored local position; measuring from the current one would let the
  // dips add up. The tower at (9, 9, 9) shows that it is local, not world.
  EXPECT_EQ(FindComponent<RscTowerPump>("Tower/Pump")->origin, Vec3(1, 2, 3));
}

TEST_F(EffectsMotion, FlyerShadowFollowsItsFlyerOffsetByTheFlyingHeightInDepth) {
  ASSERT_TRUE(LoadObjects(R"([
      {"name": "Flyer", "position": [1, 5, 2]},
      {"name": "Shadow", "components": [{"class": "ShadowCreep", "FatherShadow": {"ref": "Flyer"}, "FlyHight": 3}]},
      {"name": "Orphan", "position": [4, 4, 4], "components": [{"class": "ShadowCreep"}]}])"));
  world.Frames(1);
  // Only z is shifted: 2 - 3 = -1, while x and y copy the flyer.
  ExpectNear(Find("Shadow")->GetTransform().Position(), {1, 5, -1});
  Find("Flyer")->GetTransform().SetPosition({-2, 7, 0});
  world.Frames(1);
  ExpectNear(Find("Shadow")->GetTransform().Position(), {-2, 7, -3});
  ExpectNear(Find("Orphan")->GetTransform().Position(), {4, 4, 4});  // no flyer: stays put
}

}  // namespace
}  // namespace game
