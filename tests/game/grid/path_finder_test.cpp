/*
 * Exercises the path finder on grids drawn as text: the immediate ForceSearch, the callback search
 * GetPath that can pause at a per-frame node budget, the smoothing pass and the nearest-node
 * lookup. Callback searches share one PathFinder, whose searching flag and queue the tests watch
 * while world.Frames moves paused and queued work along. Several tests switch smoothing off first,
 * because it shifts the inner points of a route away from the tile centres they compare with.
 */
#include <gtest/gtest.h>

#include "game/grid/grid_fixture.h"

namespace game::testing {
namespace {

using engine::Vec3;
using Route = std::vector<Vec3>;

// Start and end are (column, row) pairs. The block pointer, when given, names a node of the same
// graph that this one search must treat as closed.
Route Search(const NodeGraph& g, int columns, int c0, int r0, int c1, int r1, const NodeTD* block = nullptr) {
  return PathFinder::ForceSearch(At(g, columns, c0, r0), At(g, columns, c1, r1), block, g);
}

TEST_F(GridFixture, StraightRouteRunsAlongTheRow) {
  SmoothingOff();
  NodeGraph g = DrawGrid({".....", ".....", "....."});
  EXPECT_EQ(Search(g, 5, 0, 1, 4, 1),
            (Route{Centre(0, 1), Centre(1, 1), Centre(2, 1), Centre(3, 1), Centre(4, 1)}));
}

TEST_F(GridFixture, RouteDetoursThroughTheOnlyGapInAWall) {
  SmoothingOff();
  // The first string is row 0, so the gap in column 2 lies in row 2 and "up" means toward higher
  // rows.
  NodeGraph g = DrawGrid({"..#..", "..#..", ".....", "..#.."});
  const Route route = Search(g, 5, 0, 0, 4, 0);
  ASSERT_FALSE(route.empty());
  EXPECT_EQ(route.front(), Centre(0, 0));
  EXPECT_EQ(route.back(), Centre(4, 0));
  EXPECT_NE(std::find(route.begin(), route.end(), Centre(2, 2)), route.end());
  // Shortest: two up, four across, two down.
  EXPECT_EQ(route.size(), 9u);
}

TEST_F(GridFixture, DiagonalNeighboursShortenTheRoute) {
  SmoothingOff();
  NodeGraph g = DrawGrid({"...", "...", "..."}, true);
  EXPECT_EQ(Search(g, 3, 0, 0, 2, 2), (Route{Centre(0, 0), Centre(1, 1), Centre(2, 2)}));
}

TEST_F(GridFixture, NoRouteGivesAnEmptyListBothWays) {
  NodeGraph g = DrawGrid({"..#..", "..#..", "..#.."});
  EXPECT_TRUE(Search(g, 5, 0, 0, 4, 0).empty());
  bool called = false;
  // Starts out non-empty, so an empty list at the end can only have come from the callback.
  Route got{{9, 9, 9}};
  PathFinder::GetPath(At(g, 5, 0, 0), At(g, 5, 4, 0), &g, [&](const Route& r) {
    called = true;
    got = r;
  });
  world.Frames(1);
  EXPECT_TRUE(called);
  EXPECT_TRUE(got.empty());
  EXPECT_FALSE(Finder().searching);
}

TEST_F(GridFixture, ClosedEndNodeAndNullNodes) {
  NodeGraph g = DrawGrid({"....#"});
  EXPECT_TRUE(Search(g, 5, 0, 0, 4, 0).empty());
  bool called = false;
  // A null start gives no callback at all, unlike a failed search, which calls back with an empty
  // list.
  PathFinder::GetPath(nullptr, At(g, 5, 4, 0), &g, [&](const Route&) { called = true; });
  EXPECT_FALSE(called);  // nothing to search from: the caller keeps its route
  EXPECT_TRUE(PathFinder::ForceSearch(nullptr, At(g, 5, 1, 0), nullptr, g).empty());
}

TEST_F(GridFixture, StartEqualToEndIsARouteOfOnePoint) {
  NodeGraph g = DrawGrid({"..."});
  // Smoothing can stay on here, since a route of one point has no inner points to move.
  EXPECT_EQ(Search(g, 3, 1, 0, 1, 0), (Route{Centre(1, 0)}));
}

TEST_F(GridFixture, EqualScoresGoToTheLowerOpenSlot) {
  SmoothingOff();
  // From the corner, the right neighbour takes slot 0 and the one above slot 1; both score the
  // same, so the route turns right first.
  NodeGraph g = DrawGrid({"..", ".."});
  EXPECT_EQ(Search(g, 2, 0, 0, 1, 1), (Route{Centre(0, 0), Centre(1, 0), Centre(1, 1)}));
}

TEST_F(GridFixture, ForceSearchTreatsTheBlockedNodeAsClosedAndLeavesTheGridAlone) {
  SmoothingOff();
  NodeGraph g = DrawGrid({".....", "....."});
  // Kept for comparison: the blocked node must be avoided without its walkable flag, or anything
  // else in the graph, being changed.
  const NodeGraph before = g;
  const Route route = Search(g, 5, 0, 0, 4, 0, At(g, 5, 2, 0));
  EXPECT_EQ(std::find(route.begin(), route.end(), Centre(2, 0)), route.end());
  // Four steps along, one into row 1 and one back make six steps, hence seven points.
  EXPECT_EQ(route.size(), 7u);
  EXPECT_EQ(g, before);
}

TEST_F(GridFixture, WarmSearchesRepeatTheirResult) {
  NodeGraph g = DrawGrid({"........", ".######.", "........", ".######.", "........"});
  const Route first = Search(g, 8, 0, 0, 7, 4);
  // Repeating the same search shows up any state that an earlier run leaves behind.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Search(g, 8, 0, 0, 7, 4), first);
}

TEST_F(GridFixture, FrameBudgetSpreadsASearchOverFrames) {
  SmoothingOff();
  Finder().ScanNodeLimitPerFrame = 3;
  NodeGraph g = DrawGrid({"............"});
  int calls = 0;
  Route got;
  // Eleven picks: four before each pause, so the route comes in the second frame after the call.
  PathFinder::GetPath(At(g, 12, 0, 0), At(g, 12, 11, 0), &g, [&](const Route& r) {
    ++calls;
    got = r;
  });
  // The call itself makes the first four picks, the first frame the next four and the second frame
  // the last three.
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(Finder().searching);
  world.Frames(1);
  EXPECT_EQ(calls, 0);
  world.Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(got.size(), 12u);
  EXPECT_FALSE(Finder().searching);
}

TEST_F(GridFixture, SmallSearchCallsBackBeforeGetPathReturns) {
  NodeGraph g = DrawGrid({"...."});
  int calls = 0;
  // The callback can run inside GetPath, so whatever it captures must be ready before the call is
  // made.
  PathFinder::GetPath(At(g, 4, 0, 0), At(g, 4, 3, 0), &g, [&](const Route&) { ++calls; });
  EXPECT_EQ(calls, 1);
}

TEST_F(GridFixture, QueuedRequestsRunInOrderOnePerFrameAfterTheRunningOne) {
  // The small budget makes the first search pause, which is what leaves the other two waiting in
  // the queue.
  Finder().ScanNodeLimitPerFrame = 2;
  NodeGraph g = DrawGrid({"..........", ".........."});
  std::vector<std::pair<char, std::int64_t>> calls;
  auto record = [&](char tag) {
    // The tag is copied because record has returned by the time the callback runs; the list is
    // captured by reference and outlives the searches.
    return [&calls, tag](const Route&) { calls.emplace_back(tag, engine::Time::FrameCount()); };
  };
  PathFinder::GetPath(At(g, 10, 0, 0), At(g, 10, 9, 0), &g, record('a'));
  PathFinder::GetPath(At(g, 10, 0, 1), At(g, 10, 1, 1), &g, record('b'));
  PathFinder::GetPath(At(g, 10, 0, 0), At(g, 10, 1, 0), &g, record('c'));
  EXPECT_EQ(Finder().searchQueueList.size(), 2u);
  world.Frames(10);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].first, 'a');
  EXPECT_EQ(calls[1].first, 'b');
  EXPECT_EQ(calls[2].first, 'c');
  // The two queued searches are a single step long, yet each must finish in a later frame than the
  // one before it.
  EXPECT_GT(calls[1].second, calls[0].second);
  EXPECT_GT(calls[2].second, calls[1].second);
}

TEST_F(GridFixture, ForceSearchDuringAPausedSearchNeitherDisturbsItNorIsDisturbed) {
  NodeGraph g = DrawGrid({"..........", ".########.", "..........", ".########.", ".........."});
  // Both reference routes are taken with no other search under way and before the budget is
  // lowered.
  const Route alone = Search(g, 10, 0, 0, 9, 4);
  const Route checkAlone = Search(g, 10, 9, 0, 0, 2, At(g, 10, 5, 0));

  Finder().ScanNodeLimitPerFrame = 4;
  Route async;
  PathFinder::GetPath(At(g, 10, 0, 0), At(g, 10, 9, 4), &g, [&](const Route& r) { async = r; });
  // If the search had already finished, the loop below would not run and the test would prove
  // nothing.
  ASSERT_TRUE(Finder().searching);
  // The frame limit turns a search that never ends into a failed check after the loop instead of a
  // hang.
  for (int frame = 0; frame < 50 && Finder().searching; ++frame) {
    // This runs between two slices of the paused search, so working data shared by the two would
    // spoil one of the results.
    EXPECT_EQ(Search(g, 10, 9, 0, 0, 2, At(g, 10, 5, 0)), checkAlone);
    world.Frames(1);
  }
  EXPECT_FALSE(Finder().searching);
  EXPECT_EQ(async, alone);
}

TEST_F(GridFixture, SearchIsDroppedWhenTheGraphsHolderGoes) {
  Finder().ScanNodeLimitPerFrame = 1;
  NodeGraph g = DrawGrid({"........"});
  engine::SceneObject* holder = engine::SceneObject::Create("Holder");
  // The generator serves only as the owner handed to GetPath; the graph itself was drawn
  // separately and stays alive.
  auto* owner = holder->Add<NodeGenerator>();
  int calls = 0;
  PathFinder::GetPath(
      At(g, 8, 0, 0), At(g, 8, 7, 0), &g, [&](const Route&) { ++calls; }, owner);
  engine::SceneObject::Destroy(holder);
  world.Frames(10);
  // A dropped search does not call back even with an empty list, and it must also clear the
  // searching flag.
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(Finder().searching);
}

TEST(MeanSmoothing, InnerPointsTakeTheMeanWithTheSmoothedPrevious) {
  struct Case {
    Route in;
    Route out;
  };
  // Each inner point becomes the mean of the smoothed previous point, itself and the next point,
  // while both ends stay put. In the first case x is (0 + 3 + 3) / 3 = 2 and z is (0 + 0 + 3) / 3
  // = 1.
  const std::vector<Case> cases = {
      {{{0, 0, 0}, {3, 0, 0}, {3, 0, 3}}, {{0, 0, 0}, {2, 0, 1}, {3, 0, 3}}},
      {{{0, 0, 0}, {3, 0, 0}}, {{0, 0, 0}, {3, 0, 0}}},
      {{}, {}},
      // The second inner point averages the already smoothed first one.
      {{{0, 0, 0}, {3, 0, 0}, {3, 0, 3}, {3, 0, 6}},
       {{0, 0, 0}, {2, 0, 1}, {8.0f / 3, 0, 10.0f / 3}, {3, 0, 6}}},
  };
  for (const Case& c : cases) {
    Route p = c.in;
    PathFinder::MeanSmoothPath(p);
    // The lengths must match before the loop, which uses one index for both lists.
    ASSERT_EQ(p.size(), c.out.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
      EXPECT_NEAR(p[i].x, c.out[i].x, 1e-5);
      EXPECT_NEAR(p[i].z, c.out[i].z, 1e-5);
    }
  }
}

TEST_F(GridFixture, SmoothPathFollowsTheSmoothingSwitch) {
  const Route bent{{0, 0, 0}, {3, 0, 0}, {3, 0, 3}};
  EXPECT_TRUE(PathFinder::IsPathSmoothingOn());
  // It is enough here that the inner point moved; the MeanSmoothing cases pin the exact values.
  EXPECT_NE(PathFinder::SmoothPath(bent), bent);
  SmoothingOff();
  EXPECT_FALSE(PathFinder::IsPathSmoothingOn());
  EXPECT_EQ(PathFinder::SmoothPath(bent), bent);
}

TEST_F(GridFixture, NearestNodeByModeWithTheFirstWinningTies) {
  NodeGraph g = DrawGrid({".#", ".."});
  struct Case {
    Vec3 point;
    int mode;
    int expected;  // node ID, -1 for none
  };
  // Mode 0 takes any node, mode 1 only walkable ones and mode 2 only closed ones. Node 1 is the
  // one closed node here. From its centre, nodes 0 and 3 are both 1 unit away, so mode 1 returns
  // node 0, the first. A point far off the grid still gets its nearest node.
  const std::vector<Case> cases = {
      {{1.5f, 0, 0.5f}, 0, 1}, {{1.5f, 0, 0.5f}, 1, 0},
      {{0.5f, 0, 0.5f}, 2, 1}, {{1.0f, 0, 0.5f}, 0, 0},  // halfway between nodes 0 and 1: the first wins
      {{9, 0, 9}, 1, 3},
  };
  for (const Case& c : cases) {
    NodeTD* n = PathFinder::GetNearestNode(c.point, g, c.mode);
    EXPECT_EQ(n ? n->ID : -1, c.expected) << c.point.x << "," << c.point.z << " mode " << c.mode;
  }
  NodeGraph empty;
  EXPECT_EQ(PathFinder::GetNearestNode({0, 0, 0}, empty), nullptr);
  NodeGraph closed = DrawGrid({"##"});
  // When no node fits the mode the result is null; the lookup does not fall back to a closed node.
  EXPECT_EQ(PathFinder::GetNearestNode({0, 0, 0}, closed, 1), nullptr);
}

TEST_F(GridFixture, FinderIsMadeOnFirstUseAndASceneOneRegistersItself) {
  PathFinder* made = PathFinder::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Object().Name(), "PathFinder");
  EXPECT_EQ(PathFinder::Instance(), made);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(GridFixture, ASearchCutShortByDeactivationDoesNotHoldUpLaterRequests) {
  Finder().ScanNodeLimitPerFrame = 1;
  NodeGraph g = DrawGrid({"........"});
  int calls = 0;
  PathFinder::GetPath(At(g, 8, 0, 0), At(g, 8, 7, 0), &g, [&](const Route&) { ++calls; });
  Finder().Object().SetActive(false);
  Finder().Object().SetActive(true);
  // If the flag stayed set, the next request would queue behind a search that no longer advances.
  EXPECT_FALSE(Finder().searching);
  PathFinder::GetPath(At(g, 8, 0, 0), At(g, 8, 1, 0), &g, [&](const Route&) { ++calls; });
  // Only the second request has answered: its single step fits the budget, so it finishes inside
  // the call.
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

using SceneInstances = engine::SceneFixture;

TEST_F(SceneInstances, TheScenesOwnFinderAndGeneratorAreTheInstancesAndAreNotReplaced) {
  ASSERT_TRUE(LoadScene("own", R"({"objects": [
    {"name": "Finder", "components": [{"class": "PathFinder", "ScanNodeLimitPerFrame": 50}]},
    {"name": "Grids", "components": [{"class": "NodeGenerator", "connectDiagonalNeighbour": true}]},
    {"name": "Other", "components": [{"class": "PathFinder"}]}]})"));
  auto* other = engine::Scene::FindAll<PathFinder>().back();
  // Setting up a second finder must not take the instance over from the first, and both stay in
  // the scene.
  other->Init();
  EXPECT_EQ(PathFinder::Instance()->Object().Name(), "Finder");
  EXPECT_EQ(PathFinder::Instance()->ScanNodeLimitPerFrame, 50);
  EXPECT_TRUE(NodeGenerator::Instance()->connectDiagonalNeighbour);
  EXPECT_EQ(engine::Scene::FindAll<PathFinder>().size(), 2u);
}

}  // namespace
}  // namespace game::testing
