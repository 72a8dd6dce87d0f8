/*
 * Covers PlatformTD on small grids: fitting the platform to whole tiles, generating its nodes,
 * routing the crossing and changing that route as towers come and go. CheckForBlock tries a tile
 * as closed and, if a way round exists, stores it as the alternative path; BuildTower on the same
 * tile then takes that over, while an unchecked build on the route searches again. Tests compare
 * paths and nodes before and after, and read the finder's TotalClosed count to tell whether a
 * search ran.
 */
#include <gtest/gtest.h>

#include "engine/display/model.h"
#include "engine/math/rotation.h"
#include "engine/math/vector_math.h"
#include "game/build/build_manager.h"
#include "game/build/platform_scene.h"
#include "game/build/unit_tower.h"
#include "game/grid/grid_fixture.h"
#include "game/grid/node_probe.h"

namespace game::testing {
namespace {

using engine::Vec3;
using Route = std::vector<Vec3>;

// Compares by distance instead of equality, so small rounding differences in the points do not
// matter.
bool Passes(const Route& route, Vec3 p) {
  for (const Vec3& q : route)
    if (engine::Distance(q, p) < 1e-4f) return true;
  return false;
}

TEST_F(PlatformFixture, SetUpFormatsTheGridAndRoutesTheCrossingStraightAcross) {
  Level(5, 3);
  EXPECT_EQ(platform->Object().Layer(), 27);
  EXPECT_TRUE(platform->IsWalkable());
  EXPECT_EQ(platform->size, engine::Vec2(5, 3));
  EXPECT_EQ(platform->availableTowerIDList, (std::vector<int>{0, 2}));
  ASSERT_EQ(platform->nodeGraph.size(), 15u);
  EXPECT_EQ(Crossing().startN, 5);  // the middle row's first node
  // Node IDs are row * columns + column, so row 1 of a grid five wide runs from 5 to 9.
  EXPECT_EQ(Crossing().endN, 9);
  EXPECT_EQ(Crossing().path, (Route{Tile(0, 1), Tile(1, 1), Tile(2, 1), Tile(3, 1), Tile(4, 1)}));
  EXPECT_EQ(BuildManager::GetInstance()->buildPlatforms.size(), 1u);
}

TEST_F(PlatformFixture, FormatRoundsToWholeTilesHalvesToEvenAndKeepsOnlyTheYaw) {
  struct Case {
    Vec3 scale;
    float grid;
    engine::Vec2 tiles;
  };
  // 4 / 1.5 is 2.67 and becomes 3. 2.25 / 1.5 = 1.5 and 3.75 / 1.5 = 2.5 are both halves and both
  // go to the even 2. 0.2 / 1.5 would round to 0, but a side never has less than one tile.
  const std::vector<Case> cases = {
      {{4, 1, 3}, 1.5f, {3, 2}},
      {{2.25f, 1, 3.75f}, 1.5f, {2, 2}},
      {{0.2f, 1, 1}, 1.5f, {1, 1}},
  };
  Level(3, 3);
  for (const Case& c : cases) {
    engine::Transform& t = platform->GetTransform();
    // Set again for every case, because Format writes its rounded scale and levelled rotation back
    // to the transform.
    t.SetLocalScale(c.scale);
    t.SetRotation(engine::Euler(10, 30, 20));
    platform->Format(c.grid, true);
    EXPECT_EQ(platform->size, c.tiles);
    // The scale is snapped to the tile count: 2.25 by 3.75 becomes 3 by 3.
    EXPECT_EQ(t.LocalScale(), Vec3(c.tiles.x * c.grid, 1, c.tiles.y * c.grid));
    EXPECT_NEAR(engine::Angle(t.Rotation(), engine::Euler(0, 30, 0)), 0, 1e-3);
  }
  // One texture repeat per tile, when the platform has a model.
  auto* model = platform->Object().Add<engine::Model>();
  platform->GetTransform().SetLocalScale({4, 1, 3});
  platform->Format(1.5f, true);
  EXPECT_EQ(model->GetMaterial(0).GetTextureScale("_MainTex"), engine::Vec2(3, 2));
  EXPECT_EQ(model->GetMaterial(0).GetTextureOffset("_MainTex"), engine::Vec2(0.5f, 0.5f));
}

TEST_F(PlatformFixture, GridSizeIsRaisedToAQuarter) {
  ASSERT_TRUE(LoadScene(
      "tiny", R"({"objects": [{"name": "B", "components": [{"class": "BuildManager", "gridSize": 0.1}]}]})"));
  BuildManager::Init();
  EXPECT_FLOAT_EQ(BuildManager::GetGridSize(), 0.25f);
}

TEST_F(PlatformFixture, CheckForBlockRefusesACutAndChangesNothing) {
  Level(3, 1);
  const Route before = Crossing().path;
  const NodeGraph nodes = platform->nodeGraph;
  // True means the tile may not be built on. With a single row there is no way round the middle
  // tile.
  EXPECT_TRUE(platform->CheckForBlock(Tile(1, 0)));
  EXPECT_EQ(Crossing().path, before);
  EXPECT_TRUE(Crossing().altPath.empty());
  EXPECT_EQ(platform->nodeGraph, nodes);
  // -1 means that no accepted tile is waiting to be built on.
  EXPECT_EQ(platform->nextBuildNode, -1);
}

TEST_F(PlatformFixture, CheckForBlockNearTheEntryOrExitIsRefusedEvenWithADetour) {
  Level(5, 5);
  EXPECT_TRUE(platform->CheckForBlock(Tile(0, 2)));
  // A point 0.2 off the centre still counts as the exit tile, so callers need not snap positions
  // first.
  EXPECT_TRUE(platform->CheckForBlock(Tile(4, 2) + Vec3(0.2f, 0, 0.2f)));
  EXPECT_FALSE(platform->CheckForBlock(Tile(2, 2)));
  EXPECT_FALSE(platform->CheckForBlock(Tile(2, 0)));  // off the route: no detour needed
}

// The event gets a plain function, which cannot capture anything, so the changes are recorded in
// this shared list. A test has to clear it before use.
std::vector<SubPath*> changed;
void RecordChange(SubPath* sub) { changed.push_back(sub); }

TEST_F(PlatformFixture, BuildingOnTheCheckedTileTakesTheStoredDetourWithoutASearch) {
  Level(5, 3);
  ASSERT_FALSE(platform->CheckForBlock(Tile(2, 1)));
  const Route detour = Crossing().altPath;
  ASSERT_FALSE(detour.empty());
  EXPECT_FALSE(Passes(detour, Tile(2, 1)));
  // The count grows when a search runs, so an unchanged value after the build shows that the
  // stored detour was used.
  const long long closed = PathFinder::Instance()->TotalClosed();
  changed.clear();
  SubPath::onPathChangedE.Subscribe(&RecordChange);
  EXPECT_EQ(platform->BuildTower(Tile(2, 1)), 7);
  EXPECT_FALSE(platform->nodeGraph[7].walkable);
  EXPECT_EQ(Crossing().path, detour);
  // The detour moves from altPath to path and altPath is emptied, so it cannot be taken a second
  // time.
  EXPECT_TRUE(Crossing().altPath.empty());
  EXPECT_EQ(PathFinder::Instance()->TotalClosed(), closed);
  // One change of route sends one notice, carrying the crossing that changed.
  EXPECT_EQ(changed, (std::vector<SubPath*>{&Crossing()}));
}

TEST_F(PlatformFixture, BuildingWithoutACheckSearchesAnew) {
  Level(5, 3);
  const long long closed = PathFinder::Instance()->TotalClosed();
  EXPECT_EQ(platform->BuildTower(Tile(2, 1)), 7);
  EXPECT_GT(PathFinder::Instance()->TotalClosed(), closed);
  EXPECT_FALSE(Passes(Crossing().path, Tile(2, 1)));
  // The new route keeps the same entry and exit and differs only in between.
  EXPECT_EQ(Crossing().path.front(), Tile(0, 1));
  EXPECT_EQ(Crossing().path.back(), Tile(4, 1));
}

TEST_F(PlatformFixture, BuildingOffTheRouteLeavesItAlone) {
  Level(5, 3);
  const Route before = Crossing().path;
  const long long closed = PathFinder::Instance()->TotalClosed();
  // Tile (2, 0) lies a full tile from the middle row, so the route does not pass it and no search
  // is needed.
  platform->BuildTower(Tile(2, 0));
  EXPECT_EQ(Crossing().path, before);
  EXPECT_EQ(PathFinder::Instance()->TotalClosed(), closed);
}

TEST_F(PlatformFixture, AMineLeavesEveryNodeWalkable) {
  Level(5, 3);
  // The second argument marks a mine. It closes no node, so -1 is returned in place of a node ID.
  EXPECT_EQ(platform->BuildTower(Tile(2, 1), true), -1);
  for (const NodeTD& n : platform->nodeGraph) EXPECT_TRUE(n.walkable);
}

TEST_F(PlatformFixture, UnbuildingReopensTheNodeAndTheStraightRouteReturns) {
  Level(5, 3);
  const Route straight = Crossing().path;
  const int node = platform->BuildTower(Tile(2, 1));
  // Without a changed route here, the comparison after unbuilding would pass without proving
  // anything.
  ASSERT_NE(Crossing().path, straight);
  // Unbuilding takes the node ID that BuildTower returned, not a position.
  platform->UnbuildTower(node);
  EXPECT_TRUE(platform->nodeGraph[node].walkable);
  EXPECT_EQ(Crossing().path, straight);
}

TEST_F(PlatformFixture, ACutWithNoRouteLeftKeepsTheOldRoute) {
  Level(3, 1);
  const Route before = Crossing().path;
  platform->BuildTower(Tile(1, 0));  // unchecked: a build the check would have refused
  // The search after the build finds nothing, and its empty result does not replace the route.
  EXPECT_EQ(Crossing().path, before);
  EXPECT_TRUE(log.Contains("no route across platform Platform, keeping the last one"));
}

/// A rock on the platform's middle column.
class RockInTheMiddle : public FlatNodeProbe {
 public:
  // On three unit columns centred on the origin the centres are at -1, 0 and 1, so only the middle
  // one is hit.
  bool Obstructed(Vec3 centre, float) override { return std::abs(centre.x) < 0.1f; }
};

TEST_F(PlatformFixture, ACrossingThatNeverHadARouteStandsByOnTheMidpoint) {
  RockInTheMiddle rock;
  // The probe must be in place before Level, which generates the grid, and is removed right after,
  // as the rock is a local object.
  NodeProbe::Install(&rock);
  Level(3, 1);
  NodeProbe::Install(nullptr);
  EXPECT_FALSE(platform->nodeGraph[1].walkable);
  // There is no earlier route to keep, so the crossing holds one point in the middle of the
  // platform.
  EXPECT_EQ(Crossing().path, (Route{Vec3(0, 0, 0)}));
  EXPECT_TRUE(log.Contains("no route across platform Platform, keeping the last one"));
}

TEST_F(PlatformFixture, NearbyTileIsOnTheRouteWithinThreeQuartersOfATile) {
  Level(5, 3);
  EXPECT_TRUE(Crossing().IsNodeInPath(platform->nodeGraph[7]));
  // Node 2 is in row 0, one full tile from the route and so outside the three-quarter limit.
  EXPECT_FALSE(Crossing().IsNodeInPath(platform->nodeGraph[2]));
}

TEST_F(PlatformFixture, LongSearchOnABigPlatformArrivesOverFrames) {
  ASSERT_TRUE(LoadScene("level", PlatformScene(40, 40)));
  path = engine::Scene::Find<PathTD>();
  platform = engine::Scene::Find<PlatformTD>();
  // Lowered before either Init, so that the search started during set-up already meets the small
  // budget and pauses.
  PathFinder::Instance()->ScanNodeLimitPerFrame = 5;
  path->Init();
  BuildManager::Init();
  EXPECT_EQ(Crossing().path.size(), 1u);  // the stand-by midpoint
  EXPECT_TRUE(PathFinder::Instance()->searching);
  // The limit of 100 frames keeps an endless search from hanging the test; the check after the
  // loop would then fail.
  for (int i = 0; i < 100 && PathFinder::Instance()->searching; ++i) world.Frames(1);
  EXPECT_FALSE(PathFinder::Instance()->searching);
  // A straight crossing of 40 columns has one point for each column.
  EXPECT_EQ(Crossing().path.size(), 40u);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(PlatformFixture, TowerTypesExcludedOnThePlatformAreNotBuildableThere) {
  Level(3, 3);
  std::vector<engine::Ref<UnitTower>> towers;
  // The IDs are out of order on purpose: the result keeps the order of the list and drops only 1,
  // the type this platform excludes.
  for (int id : {4, 1, 7}) {
    auto* tower = engine::SceneObject::Create("Tower")->Add<UnitTower>();
    tower->prefabID = id;
    towers.emplace_back(tower);
  }
  towers.emplace_back(nullptr);  // a type gone from the list is skipped
  platform->VerifyTowers(BuildManager::PrefabIDs(towers));
  EXPECT_EQ(platform->availableTowerIDList, (std::vector<int>{4, 7}));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(PlatformFixture, CollidersShapeTheGridARockClosesItsTileTerrainDoesNot) {
  // Both colliders overlap the grid: the rock stands on the centre tile, node 7, and the hill on
  // column 3, row 2, node 13. Only the hill is on layer 26.
  Level(5, 3, R"(,
    {"name": "Rock", "position": [0, 0.5, 0], "components": [{"class": "BoxCollider", "size": [0.5, 1, 0.5]}]},
    {"name": "Hill", "layer": 26, "position": [1, 0.1, 1], "components": [{"class": "SphereCollider", "radius": 0.3}]})");
  EXPECT_FALSE(platform->nodeGraph[7].walkable);  // under the rock
  EXPECT_TRUE(platform->nodeGraph[13].walkable);  // under the hill: terrain is ground, not an obstacle
  EXPECT_FALSE(Passes(Crossing().path, Tile(2, 1)));
  // The straight crossing has five points, and stepping into the next row and back adds two.
  EXPECT_EQ(Crossing().path.size(), 7u);
  EXPECT_FLOAT_EQ(platform->nodeGraph[0].pos.y, 0.0f);
}

TEST_F(PlatformFixture, TilesOffTheEdgeOfTheGroundAreClosed) {
  // A platform with no collider of its own has no ground under its grid.
  ASSERT_TRUE(LoadScene("bare", R"({"objects": [
    {"name": "A", "position": [-3, 0, 0]},
    {"name": "Platform", "layer": 27, "scale": [3, 1, 1], "components": [{"class": "PlatformTD"}]},
    {"name": "B", "position": [3, 0, 0]},
    {"name": "Path", "components": [{"class": "PathTD", "wpList": [{"ref": "A"}, {"ref": "Platform"}, {"ref": "B"}]}]}]})"));
  engine::Scene::Find<PathTD>()->Init();
  auto* bare = engine::Scene::Find<PlatformTD>();
  bare->Init(1, false, std::vector<int>{});
  ASSERT_EQ(bare->nodeGraph.size(), 3u);
  for (const NodeTD& n : bare->nodeGraph) EXPECT_FALSE(n.walkable);
  // With every node closed there is none to start from, so startN is -1 and the path is the single
  // midpoint.
  EXPECT_EQ(bare->subPathList[0].startN, -1);
  EXPECT_EQ(bare->subPathList[0].path, (Route{Vec3(0, 0, 0)}));
}

}  // namespace
}  // namespace game::testing
