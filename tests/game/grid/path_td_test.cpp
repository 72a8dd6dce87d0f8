/*
 * Tests PathTD from its waypoint list to the finished path: its sections, the distance along them,
 * the line drawn for it and the indicator that runs along it. Plain waypoints and chains give
 * fixed points, whereas a platform section takes its points from the platform's current crossing.
 * Building a tower therefore changes what the path returns, how long it is and where the indicator
 * goes next.
 */
#include <gtest/gtest.h>

#include "engine/display/line_strip.h"
#include "engine/math/vector_math.h"
#include "game/build/platform_scene.h"
#include "game/grid/grid_fixture.h"
#include "game/grid/path_indicator.h"
#include "game/grid/path_line.h"

namespace game::testing {
namespace {

using engine::Vec3;
using Route = std::vector<Vec3>;

// The null entry is dropped at set-up, which moves C to index 2, and the loop point of 10 lies
// beyond the last waypoint. B carries a chain of two points.
const char* kPlainPath = R"({"objects": [
  {"name": "A", "position": [0, 0, 0]},
  {"name": "B", "position": [3, 0, 0], "components": [{"class": "WPSubPath", "posList": [[3, 0, 0], [3, 0, 4]]}]},
  {"name": "C", "position": [6, 0, 4]},
  {"name": "D", "position": [6, 0, 8]},
  {"name": "E", "position": [9, 0, 8]},
  {"name": "Path", "components": [{"class": "PathTD", "createPathLine": false, "loop": true, "loopPoint": 10,
    "wpList": [{"ref": "A"}, {"ref": "B"}, null, {"ref": "C"}, {"ref": "D"}, {"ref": "E"}]}]}
]})";

class PlainPath : public engine::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    ASSERT_TRUE(LoadScene("plain", kPlainPath));
    path = engine::Scene::Find<PathTD>();
    path->Init();
  }
  PathTD* path = nullptr;
};

TEST_F(PlainPath, SetUpDropsEmptyEntriesStaysLinearAndClampsTheLoopPoint) {
  EXPECT_EQ(path->GetPathWPCount(), 5);
  EXPECT_EQ(path->wpSectionList.size(), 5u);
  EXPECT_TRUE(path->IsLinearPath());
  EXPECT_EQ(path->GetLoopPoint(), 4);
  EXPECT_EQ(path->GetSpawnPoint(), Vec3(0, 0, 0));
  // Sections are numbered 0 to 4, so the end is reached one past the last index.
  EXPECT_TRUE(path->ReachEndOfPath(5));
  EXPECT_FALSE(path->ReachEndOfPath(4));
}

TEST_F(PlainPath, ChainsWalkTheirPointsAndEverySectionPathIsANewList) {
  EXPECT_EQ(path->GetWPSectionPath(1), (Route{{3, 0, 0}, {3, 0, 4}}));
  // A waypoint without a chain gives a list holding just its own position.
  EXPECT_EQ(path->GetWPSectionPath(2), (Route{{6, 0, 4}}));
  Route copy = path->GetWPSectionPath(1);
  copy.push_back({99, 0, 0});
  EXPECT_EQ(path->GetWPSectionPath(1).size(), 2u);
  // An index past the last section gives an empty list instead of failing.
  EXPECT_TRUE(path->GetWPSectionPath(7).empty());
}

TEST_F(PlainPath, DistanceWalksEverySectionToTheDestination) {
  // 3 to B, 4 along its chain, 3 to C, 4 to D, 3 to E.
  EXPECT_FLOAT_EQ(path->GetPathDistance(), 17.0f);
  // The leg leading into the given section counts: 4 from C to D plus 3 from D to E.
  EXPECT_FLOAT_EQ(path->GetPathDistance(3), 7.0f);
  EXPECT_FLOAT_EQ(path->GetPathDistance(5), 0.0f);
}

TEST_F(PlatformFixture, PlatformWaypointMakesThePathNonLinearAndItsSectionTheLiveRoute) {
  Level(5, 3);
  EXPECT_FALSE(path->IsLinearPath());
  const WPSection& section = path->wpSectionList[1];
  EXPECT_TRUE(section.isPlatform);
  EXPECT_EQ(section.pathIDOnPlatform, 0);
  EXPECT_EQ(path->GetWPSectionPath(1), Crossing().path);
  EXPECT_EQ(section.GetStartPos(), Crossing().path.front());
  platform->BuildTower(Tile(2, 1));
  // Nothing refreshes the section by hand after the build; the same call now returns the detour.
  EXPECT_EQ(path->GetWPSectionPath(1), Crossing().path);
  // Start (-4.5) to the entry node (-2), four steps and a detour of two, exit (2) to End (4.5).
  EXPECT_FLOAT_EQ(path->GetPathDistance(), 2.5f + 6.0f + 2.5f);
}

using PathEdges = engine::SceneFixture;

TEST_F(PathEdges, PlatformAsFirstWaypointIsWalkedAsAPlainPoint) {
  ASSERT_TRUE(LoadScene("edge", R"({"objects": [
    {"name": "Platform", "layer": 27, "components": [{"class": "PlatformTD"}]},
    {"name": "End", "position": [5, 0, 0]},
    {"name": "Path", "components": [{"class": "PathTD", "wpList": [{"ref": "Platform"}, {"ref": "End"}]}]}]})"));
  auto* path = engine::Scene::Find<PathTD>();
  path->Init();
  // The platform is waypoint 0, so it gets no crossing: the path stays linear, the platform is not
  // marked walkable and the log names both objects.
  EXPECT_TRUE(path->IsLinearPath());
  EXPECT_FALSE(path->wpSectionList[0].isPlatform);
  EXPECT_FALSE(engine::Scene::Find<PlatformTD>()->IsWalkable());
  EXPECT_TRUE(log.Contains(
      "path Path: platform Platform is the first or last waypoint; it is walked as a plain point"));
}

TEST_F(PlatformFixture, PathLineJoinsTheSectionsAndMarksThePlatformsEntryAndExit) {
  Level(5, 3);
  path->CreatePathLine();
  engine::SceneObject* line = path->Object().FindChild("PathLine");
  ASSERT_NE(line, nullptr);
  std::vector<std::pair<Vec3, Vec3>> pieces;
  std::vector<Vec3> markers;
  for (std::size_t i = 0; i < line->ChildCount(); ++i) {
    engine::SceneObject* child = line->Child(i);
    // The line's children are told apart by component: those with a LineStrip are pieces, and the
    // rest are taken as markers.
    if (auto* piece = child->Get<engine::LineStrip>()) {
      ASSERT_EQ(piece->PositionCount(), 2);
      pieces.emplace_back(piece->GetPosition(0), piece->GetPosition(1));
    } else {
      markers.push_back(child->GetTransform().Position());
    }
  }
  EXPECT_EQ(markers, (std::vector<Vec3>{Tile(0, 1), Tile(4, 1)}));
  // Only the stretches outside the platform are drawn, from the start to the entry and from the
  // exit to the end.
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0], std::make_pair(Vec3(-4.5f, 0, 0), Tile(0, 1)));
  EXPECT_EQ(pieces[1], std::make_pair(Tile(4, 1), Vec3(4.5f, 0, 0)));
}

TEST_F(PlatformFixture, PathLineIsDrawnWhenThePathStartsAfterItsSetUp) {
  ASSERT_TRUE(LoadScene("level", R"({"objects": [
    {"name": "A"}, {"name": "B", "position": [2, 0, 0]}, {"name": "C", "position": [2, 0, 2]},
    {"name": "Path", "components": [{"class": "PathTD", "wpList": [{"ref": "A"}, {"ref": "B"}, {"ref": "C"}]}]}]})"));
  engine::Scene::Find<PathTD>()->Init();
  // The line is not looked for straight after Init, because it is drawn when the path starts, in
  // the frame that follows.
  world.Frames(1);
  engine::SceneObject* line = engine::Scene::Find<PathTD>()->Object().FindChild("PathLine");
  ASSERT_NE(line, nullptr);
  // Three plain points need two pieces, and without a platform there are no markers.
  EXPECT_EQ(line->ChildCount(), 2u);
}

class Indicator : public PlatformFixture {
 protected:
  // The timings in the tests follow from these values: after a delay of 0.5 seconds, a straight
  // path of 9 units at speed 10 takes 0.9 seconds. The particle lifetime of 10 outlasts the run,
  // so emitted particles can still be counted.
  void Start(int columns, int rows) {
    Level(columns, rows,
          R"(, {"name": "Trail", "components": [{"class": "ParticleEmitter", "startLifetime": 10},
               {"class": "PathIndicator", "path": {"ref": "Path", "component": "PathTD"},
                "pSystem": {"ref": "Trail", "component": "ParticleEmitter"},
                "delayBeforeStart": 0.5, "speed": 10, "updateRate": 0.1}]})");
    indicator = engine::Scene::Find<PathIndicator>();
  }
  Vec3 At() const { return indicator->GetTransform().Position(); }
  PathIndicator* indicator = nullptr;
};

TEST_F(Indicator, WaitsThenRunsTheWholePathEmittingAsItGoes) {
  Start(5, 3);
  world.Frames(1);
  EXPECT_EQ(At(), Vec3(-4.5f, 0, 0));
  EXPECT_FALSE(indicator->moving);
  world.RealSeconds(0.5);
  EXPECT_TRUE(indicator->moving);
  EXPECT_EQ(indicator->waypointID, 1);
  world.RealSeconds(0.5);  // 5 of the 9 units to the destination
  auto* emitter = indicator->pSystem.Get();
  // The emitter's own rate is zero, so the particles come from the indicator, about one per
  // 0.1-second update, or roughly five in half a second.
  EXPECT_EQ(emitter->emissionRate, 0.0f);
  EXPECT_GE(emitter->ParticleCount(), 4);
  EXPECT_LE(emitter->ParticleCount(), 6);
  EXPECT_GT(At().x, -1.0f);
  world.RealSeconds(0.6);  // past the destination: back to the spawn point
  // 1.1 seconds of travel is 11 units, more than the 9-unit path, so it has started over and is
  // heading for waypoint 1 again.
  EXPECT_EQ(indicator->waypointID, 1);
  EXPECT_LT(At().x, 0.0f);
}

TEST_F(Indicator, FollowsTheNewRouteOfTheSectionItIsOn) {
  Start(5, 3);
  // 0.35 seconds of travel is 3.5 units, which is 1 unit past the entry node.
  world.RealSeconds(0.5 + 0.35);  // onto the platform
  ASSERT_EQ(indicator->waypointID, 1);
  const int before = indicator->subWaypointID;
  platform->BuildTower(Tile(2, 1));
  EXPECT_EQ(indicator->subPath, Crossing().path);
  // On the new route the indicator may aim at an earlier point but must not skip ahead.
  EXPECT_LE(indicator->subWaypointID, before);
  // 15 units of travel exceed the whole 11-unit path, so this also covers running past the end
  // after the change.
  world.RealSeconds(1.5);
  EXPECT_TRUE(indicator->moving);
}

}  // namespace
}  // namespace game::testing
