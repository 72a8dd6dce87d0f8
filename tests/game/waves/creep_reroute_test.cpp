#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/math/vector_math.h"
#include "game/build/platform_scene.h"
#include "game/grid/sub_path.h"
#include "game/waves/unit_creep.h"

namespace game::testing {
namespace {

using engine::Vec3;
using Route = std::vector<Vec3>;

// A walker and a flyer at the start of a path across a 5 x 3 platform; 0.5 a step each.
const char* kCreeps = R"(,
    {"name": "Walker", "position": [-4.5, 0, 0], "components": [{"class": "UnitCreep", "moveSpeed": 25}]},
    {"name": "Flyer", "position": [-4.5, 0, 0], "components": [{"class": "UnitCreep", "moveSpeed": 25, "flying": true}]})";

class CreepReroute : public PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    Level(5, 3, kCreeps);
    engine::Time::SetFixedStep(0.02);
    path->dynamicOffset = 0;
    for (UnitCreep* c : engine::Scene::FindAll<UnitCreep>()) {
      (c->flying ? flyer : walker) = c;
      c->Init(path, 0, 0);
    }
    ASSERT_TRUE(walker && flyer);
  }
  void Step(int n = 1) { world.Frames(n, 0.02); }

  UnitCreep* walker = nullptr;
  UnitCreep* flyer = nullptr;
};

TEST_F(CreepReroute, ACreepOnThePlatformTakesTheNewRouteFromJustAheadAndAFlyerIgnoresIt) {
  const Route flyerRoute = flyer->subPath;
  EXPECT_EQ(flyerRoute, (Route{Tile(0, 1), Tile(4, 1)}));
  Step(7);  // the walker is half-way from the entry node to the next one
  ASSERT_EQ(walker->waypointID, 1);
  ASSERT_EQ(walker->subWaypointID, 1);

  ASSERT_EQ(platform->BuildTower(Tile(2, 1)), 7);
  Step();  // the search may answer in the path finder's routine
  EXPECT_EQ(walker->subPath.front(), Tile(1, 1)) << "starts from the node just ahead, not behind";
  EXPECT_EQ(walker->subPath.back(), Tile(4, 1));
  EXPECT_EQ(std::find(walker->subPath.begin(), walker->subPath.end(), Tile(2, 1)), walker->subPath.end());
  EXPECT_EQ(flyer->subPath, flyerRoute);

  // It walks round the tower and on to the end; the distance follows the new route.
  float closest = 100;
  for (int i = 0; i < 60 && !walker->destroyed; ++i) {
    Step();
    if (walker->destroyed) break;
    closest = std::min(closest, engine::Distance(walker->GetTransform().Position(), Tile(2, 1)));
    EXPECT_NEAR(walker->GetDistFromDestination(), walker->CalculateDistFromDestination(), 0.5f);
  }
  EXPECT_TRUE(walker->destroyed);
  EXPECT_GT(closest, 0.9f);
}

TEST_F(CreepReroute, OnlyACreepOnThatCrossingNowReactsAndAFailedSearchKeepsTheRoute) {
  const Route before = walker->subPath;
  walker->PathFinderCallback({});
  EXPECT_EQ(walker->subPath, before) << "no route found: walk the old one";

  // Not yet on the platform: it takes the route current when it gets there.
  walker->waypointID = 2;
  walker->subPath = {Vec3(4.5f, 0, 0)};
  platform->BuildTower(Tile(2, 1));
  Step();
  EXPECT_EQ(walker->subPath, (Route{Vec3(4.5f, 0, 0)}));
}

}  // namespace
}  // namespace game::testing
