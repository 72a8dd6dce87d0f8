// Queries that go through the engine's camera, physics and input: picking a tower on screen,
// units in a range band, and touches by finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/build/unit_tower.h"
#include "game/combat/unit.h"
#include "game/core/game_control.h"
#include "game/core/garn.h"
#include "game/game_fixture.h"

namespace game {

// A unit with the destroyed flag the unit code gives every unit.
class RangeTestUnit : public Unit {
  GARRISON_CLASS(RangeTestUnit, Unit)
};

// Registering the class is what lets the scene text below name it in a component's "class" entry.
GARRISON_REGISTER(RangeTestUnit) {}

namespace {

using engine::Vec3;

// Builds the scene text for one object: a unit of the given class and a sphere collider of radius
// 0.5 around the same centre. The result carries no brackets or trailing comma, so each caller
// joins the pieces into an array itself.
std::string Body(const char* name, int layer, Vec3 at, const char* unitClass = "UnitTower") {
  return std::string(R"({"name": ")") + name + R"(", "layer": )" + std::to_string(layer) +
         R"(, "position": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
         std::to_string(at.z) + R"(], "components": [{"class": ")" + unitClass +
         R"("}, {"class": "SphereCollider", "radius": 0.5}]})";
}

// The order of the units is kept, so comparing the names also checks the order in which a query
// returns them.
std::vector<std::string> Names(const std::vector<Unit*>& units) {
  std::vector<std::string> names;
  for (Unit* u : units) names.push_back(u->Object().Name());
  return names;
}

class GameControlQueries : public test::GameFixture {};

TEST_F(GameControlQueries, SelectPicksTheTowerUnderThePointerThroughOtherLayers) {
  // The camera looks straight down on the middle of the screen.
  ASSERT_TRUE(LoadObjects("[" + std::string(R"({"name": "Level", "components": [{"class": "GameControl"}]},
    {"name": "Eye", "position": [0, 20, 0], "rotation": [90, 0, 0], "components": [{"class": "Camera", "main": true}]},)") +
                          Body("Flyer", 30, {0, 10, 0}, "UnitCreep") + "," + Body("Tower", 29, {0, 0, 0}) +
                          "," + Body("Platform", 27, {8, 0, 0}) + "]"));
  world.Frames(1);
  // The pointer is at mid-screen, so the line of sight runs down through x = 0, z = 0 and meets
  // Flyer at height 10 before Tower at height 0. Platform stands 8 units aside and must not be
  // picked.
  UnitTower* picked = GameControl::Select({640, 360});
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(picked->Object().Name(), "Tower") << "the flying creep in front is not on the tower layer";
  EXPECT_EQ(GameControl::Select({5, 5}), nullptr) << "nothing under the corner";
}

TEST_F(GameControlQueries, SelectWithoutACameraFindsNothing) {
  // A tower is in the scene, so the null answer comes from the absent camera and not from an empty
  // level.
  ASSERT_TRUE(LoadObjects("[" + Body("Tower", 29, {0, 0, 0}) + "]"));
  EXPECT_EQ(GameControl::Select({640, 360}), nullptr);
}

TEST_F(GameControlQueries, ShotsStopCollidingWithShotsWhenTheLevelStarts) {
  ASSERT_TRUE(LoadObjects(R"([{"name": "Level", "components": [{"class": "GameControl"}]}])"));
  // Loading alone leaves the layer pair colliding. The first frame switches it off, and 28 against
  // 31 is checked afterwards to show that layer 28 still meets other layers.
  EXPECT_TRUE(engine::Physics::GetLayerCollision(28, 28));
  world.Frames(1);
  EXPECT_FALSE(engine::Physics::GetLayerCollision(28, 28));
  EXPECT_TRUE(engine::Physics::GetLayerCollision(28, 31));
}

TEST_F(GameControlQueries, UnitsInRangeAreJudgedByTheirCentreAndTheMinimumRange) {
  // Each case differs in one respect. BodyOnlyReaches has its centre at 5.3 and its sphere starts
  // at 4.8, so it overlaps a range of 5 without counting. Flyer is on another layer, and Rock has
  // a collider but no unit.
  ASSERT_TRUE(LoadObjects("[" + Body("OnTheSpot", 31, {0, 0, 0}, "RangeTestUnit") + "," +
                          Body("AtTwo", 31, {2, 0, 0}, "RangeTestUnit") + "," +
                          Body("JustPastTwo", 31, {0, 0, 2.01f}, "RangeTestUnit") + "," +
                          Body("AtRange", 31, {-5, 0, 0}, "RangeTestUnit") + "," +
                          Body("BodyOnlyReaches", 31, {0, 0, 5.3f}, "RangeTestUnit") + "," +
                          Body("Flyer", 30, {0, 1, 0}, "RangeTestUnit") + "," +
                          Body("Gone", 31, {1, 0, 0}, "RangeTestUnit") + "," +
                          R"({"name": "Rock", "layer": 31, "components": [{"class": "SphereCollider"}]}])"));
  // Only the flag is set; the object and its collider stay in the scene at distance 1. Its absence
  // from the results below therefore comes from the flag.
  engine::World::Current().ActiveScene()->FindPath("Gone")->Get<RangeTestUnit>()->destroyed = true;
  engine::LayerMask walking{engine::LayerBit(31)};
  using Strings = std::vector<std::string>;
  // AtRange lies at exactly 5 and is included, so the outer limit belongs to the range.
  EXPECT_EQ(Names(GARN::GetUnitInRange({0, 0, 0}, 5, walking)),
            (Strings{"OnTheSpot", "AtTwo", "JustPastTwo", "AtRange"}));
  // With a minimum range of 2, AtTwo at exactly 2 is left out and JustPastTwo at 2.01 is kept: the
  // inner limit is exclusive, the outer one inclusive.
  EXPECT_EQ(Names(GARN::GetUnitInRange({0, 0, 0}, 5, 2, walking)), (Strings{"JustPastTwo", "AtRange"}));
  engine::LayerMask both{engine::LayerBit(31) | engine::LayerBit(30)};
  // Flyer is at distance 1 and now passes the mask. AtTwo has its centre at 2, past the 1.5 limit,
  // although its sphere starts at 1.5.
  EXPECT_EQ(Names(GARN::GetUnitInRange({0, 0, 0}, 1.5f, both)), (Strings{"OnTheSpot", "Flyer"}));
}

TEST_F(GameControlQueries, TouchesAreFoundByFingerAndAnAbsentFingerIsBelowTheScreen) {
  ASSERT_TRUE(LoadObjects(R"([{"name": "Level"}])"));
  // An event is only queued here, so a test has to run a frame before asking about it.
  auto touch = [](engine::InputEvent::Type type, std::int64_t device, engine::Vec2 at) {
    engine::InputEvent e;
    e.type = type;
    e.touch = device;
    e.position = at;
    engine::Input::Queue(e);
  };
  using T = engine::InputEvent::Type;
  EXPECT_EQ(GARN::GetTouchPosition(0), Vec3(0, -50, 0));
  touch(T::TouchDown, 40, {100, 200});
  touch(T::TouchDown, 41, {300, 50});
  world.Frames(1);
  // Fingers are numbered from 0 in the order they went down, not by device id: device 41 came
  // second and is finger 1.
  EXPECT_EQ(GARN::GetTouchPosition(1), Vec3(300, 50, 0));
  EXPECT_TRUE(GARN::IsTouchStarting(0));
  EXPECT_FALSE(GARN::IsTouchEnding(0));
  world.Frames(1);
  EXPECT_FALSE(GARN::IsTouchStarting(0)) << "a touch begins for one frame";
  touch(T::TouchUp, 40, {100, 200});
  touch(T::TouchCancel, 41, {300, 50});
  world.Frames(1);
  EXPECT_TRUE(GARN::IsTouchEnding(0));
  EXPECT_FALSE(GARN::IsTouchEnding(1)) << "a cancelled touch is not an ending";
  EXPECT_FALSE(GARN::IsTouchStarting(2));
  // Ended touches can still be asked about in the frame that reports them. One frame later they
  // are gone and finger 0 gets the position for an absent finger again.
  world.Frames(1);
  EXPECT_EQ(GARN::GetTouchPosition(0), Vec3(0, -50, 0));
}

}  // namespace
}  // namespace game
