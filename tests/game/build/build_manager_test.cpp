/*
 * Checks building on a platform through BuildManager, from choosing a tile to paying for the
 * tower. A CheckBuildPoint call turns a world or screen point into a BuildInfo with the tile, its
 * status and the types that fit; BuildTower takes that answer, tests it again and returns an empty
 * string or the reason for refusal. Each test follows three things together: the gold, the closed
 * nodes of the platform's graph and the tower count. The manager is reached through static calls,
 * so the fixture sets up a level before every test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/physics/colliders.h"
#include "game/build/build_manager.h"
#include "game/build/platform_scene.h"
#include "game/build/unit_tower.h"
#include "game/resources/resource_manager.h"

namespace game {
namespace {

using Ints = std::vector<int>;

// A 4 x 3 platform the path crosses along its middle row, 100 gold, and the scene's three
// buildable types (a turret, a wall the platform excludes and a mine).
class BuildManagerTest : public testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    Level(
        4, 3,
        std::string(testing::kTopCamera) +
            R"(, {"name": "Resources", "components": [{"class": "ResourceManager", "startingValueList": [100]}]},
                 {"name": "Ledge", "layer": 27, "position": [10, -0.5, 0], "components": [{"class": "BoxCollider"}]})");
    // Comes after Level, which puts the ResourceManager with its 100 gold into the scene.
    ResourceManager::Init();
    turret = BuildManager::GetTowerPrefab(0);
    excluded = BuildManager::GetTowerPrefab(1);
    mine = BuildManager::GetTowerPrefab(2);
  }

  // Makes an inactive object to serve as a type to build from. It is parked far below the level,
  // at a height of its own: prefab ID 7 goes to y -170.
  UnitTower* MakeTemplate(int prefabID, TowerType_ type, int cost) {
    engine::SceneObject* obj = engine::SceneObject::Create("Type" + std::to_string(prefabID));
    obj->GetTransform().SetPosition({0, -100 - 10.0f * prefabID, 0});
    obj->Add<engine::SphereCollider>();
    UnitTower* t = obj->Add<UnitTower>();
    t->prefabID = prefabID;
    t->type = type;
    t->stats[0].cost = {cost};
    obj->SetActive(false);
    return t;
  }

  static int Gold() { return ResourceManager::GetResourceList().at(0).value; }
  // Counts the nodes that cannot be walked on, whatever closed them.
  int ClosedNodes() const {
    int n = 0;
    for (const NodeTD& node : platform->nodeGraph) n += node.walkable ? 0 : 1;
    return n;
  }
  // The type is an index into the tower list, while the check wants a prefab ID, so the index is
  // translated first. The tile is checked right before building, and the result is empty on
  // success.
  std::string Build(int type, engine::Vec3 at) {
    BuildInfo info = BuildManager::CheckBuildPointAt(at, BuildManager::GetTowerList()[type]->prefabID);
    return BuildManager::BuildTower(type, &info);
  }

  UnitTower* turret = nullptr;
  UnitTower* excluded = nullptr;
  UnitTower* mine = nullptr;
};

TEST_F(BuildManagerTest, BuildingChargesTheTypeAndBlocksTheTileNode) {
  // Off the tile's centre on purpose: the answer must carry the centre and not the point asked
  // for.
  const engine::Vec3 at = Tile(1, 0) + engine::Vec3{0.3f, 0, -0.2f};
  BuildInfo info = BuildManager::CheckBuildPointAt(at, 0);
  EXPECT_EQ(info.status, TileStatus_::Available);
  EXPECT_EQ(info.platform, platform);
  EXPECT_NEAR(info.position.x, Tile(1, 0).x, 1e-5);
  EXPECT_NEAR(info.position.z, Tile(1, 0).z, 1e-5);
  EXPECT_EQ(info.availableTowerIDList, (Ints{0, 2})) << "indices of the types the platform takes";

  ASSERT_EQ(BuildManager::BuildTower(0, &info), "");
  EXPECT_EQ(Gold(), 70);
  EXPECT_EQ(BuildManager::GetTowerCount(), 1);
  EXPECT_EQ(ClosedNodes(), 1);
  UnitTower* built = nullptr;
  // The template has prefab ID 0 as well, so it is told apart by its address.
  for (UnitTower* t : engine::Scene::FindAll<UnitTower>())
    if (t != turret && t->prefabID == 0) built = t;
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->instanceID, 1);
  EXPECT_TRUE(built->IsInConstruction());
  EXPECT_GE(built->occupiedNode, 0);

  EXPECT_EQ(BuildManager::CheckBuildPointAt(at, 0).status, TileStatus_::NoPlatform) << "the tile is taken";
  built->Sell();
  // One and a half seconds of game time, enough for the sale to finish before the node and the
  // gold are read.
  world.Frames(150, 0.01);
  EXPECT_EQ(ClosedNodes(), 0) << "selling opens the node again";
  // The sale returns 15, half of the 30 paid, on top of the 70 left.
  EXPECT_EQ(Gold(), 85);
}

TEST_F(BuildManagerTest, RefusedBuildsSpendNothingAndBlockNothing) {
  // Answers kept from before the level changed: the tile taken since, the path narrowed since.
  BuildInfo takenSince = BuildManager::CheckBuildPointAt(Tile(1, 0), 0);
  // Still available now because column 1 is open in the rows on either side. The two builds below
  // close those, leaving this tile as the only way through.
  BuildInfo wouldCutNow = BuildManager::CheckBuildPointAt(Tile(1, 1), 0);
  ASSERT_EQ(wouldCutNow.status, TileStatus_::Available);
  ASSERT_EQ(Build(0, Tile(1, 0)), "");
  ASSERT_EQ(Build(0, Tile(1, 2)), "");
  ASSERT_EQ(Gold(), 40);
  const int closed = ClosedNodes();
  struct Case {
    std::string name;
    std::string expected;
    std::string got;
  };
  turret->stats[0].cost = {30};
  std::vector<Case> cases;
  // Each build runs while its case is being added, so the order of these lines matters: the mine's
  // price is raised after the others have run.
  cases.push_back({"no tile chosen", "Select a Build Point First", BuildManager::BuildTower(0, nullptr)});
  cases.push_back({"off the platform", "Invalid build position", Build(0, {20, 0, 20})});
  cases.push_back({"excluded type", "Invalid build position", Build(1, Tile(2, 0))});
  cases.push_back({"cuts the path", "Invalid build position", Build(0, Tile(1, 1))});
  cases.push_back({"tile taken since it was checked", "Invalid build position",
                   BuildManager::BuildTower(0, &takenSince)});
  cases.push_back(
      {"would cut the path now", "Invalid build position", BuildManager::BuildTower(0, &wouldCutNow)});
  // A mine is allowed on this tile, so with 40 gold left the price is the sole ground for refusal.
  mine->stats[0].cost = {500};
  cases.push_back({"too dear", "Insufficient Resource", Build(2, Tile(1, 1))});
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
  // Two turrets at 30 each came off the 100; the refused builds took nothing.
  EXPECT_EQ(Gold(), 40);
  EXPECT_EQ(ClosedNodes(), closed);
  EXPECT_EQ(BuildManager::GetTowerCount(), 2);
}

TEST_F(BuildManagerTest, AMineMayStandWhereATowerWouldCutThePath) {
  ASSERT_EQ(Build(0, Tile(1, 0)), "");
  ASSERT_EQ(Build(0, Tile(1, 2)), "");
  // Both other tiles of column 1 are taken, so a tower here would close the last way across.
  EXPECT_EQ(BuildManager::CheckBuildPointAt(Tile(1, 1), 0).status, TileStatus_::Blocked);
  EXPECT_EQ(BuildManager::CheckBuildPointAt(Tile(1, 1), 2).status, TileStatus_::Available);
  // With -1 no type is named: the tile counts as available when at least one type fits, and the
  // list tells which.
  BuildInfo any = BuildManager::CheckBuildPointAt(Tile(1, 1), -1);
  EXPECT_EQ(any.status, TileStatus_::Available);
  EXPECT_EQ(any.availableTowerIDList, (Ints{2})) << "only the mine is offered";
  EXPECT_EQ(BuildManager::CheckBuildPointAt(Tile(2, 0), 1).status, TileStatus_::Unavailable);

  const int closed = ClosedNodes();
  ASSERT_EQ(Build(2, Tile(1, 1)), "");
  EXPECT_EQ(ClosedNodes(), closed) << "a mine leaves the path open";
  // 100 - 30 - 30 - 10 for the mine.
  EXPECT_EQ(Gold(), 30);
}

TEST_F(BuildManagerTest, ScreenPointerChecksTheTileTheCameraSeesAndBuildsThere) {
  const engine::Vec3 at = Tile(2, 2) + engine::Vec3{0.3f, 0, 0.2f};
  BuildInfo info = BuildManager::CheckBuildPoint(ScreenAt(at), 0);
  // The same point asked for without the camera, to compare the offered types.
  BuildInfo direct = BuildManager::CheckBuildPointAt(at, 0);
  EXPECT_EQ(info.status, TileStatus_::Available);
  EXPECT_EQ(info.platform, platform);
  EXPECT_NEAR(info.position.x, Tile(2, 2).x, 1e-4);
  EXPECT_NEAR(info.position.z, Tile(2, 2).z, 1e-4);
  EXPECT_EQ(info.availableTowerIDList, direct.availableTowerIDList);
  ASSERT_EQ(BuildManager::BuildTower(0, &info), "");
  EXPECT_EQ(Gold(), 70);
  EXPECT_EQ(BuildManager::CheckBuildPoint(ScreenAt(at), 0).status, TileStatus_::NoPlatform) << "taken";

  // Off every platform, on a platform-layer object that is no build platform, and with no camera
  // to look through, there is no tile.
  EXPECT_EQ(BuildManager::CheckBuildPoint(ScreenAt({-6, 0, 6}), 0).status, TileStatus_::NoPlatform);
  // The Ledge object stands here on layer 27 with a collider but no platform component, so hitting
  // it must not count as finding a tile.
  EXPECT_EQ(BuildManager::CheckBuildPoint(ScreenAt({10, 0, 0}), 0).status, TileStatus_::NoPlatform);
  // Taken while the camera is still active. The tile itself is free, so the answer below comes
  // from the missing camera.
  const engine::Vec2 free = ScreenAt(Tile(0, 0));
  engine::Camera::Main()->Object().SetActive(false);
  EXPECT_EQ(BuildManager::CheckBuildPoint(free, 0).status, TileStatus_::NoPlatform);
}

TEST_F(BuildManagerTest, PrePlacedTowerSnapsToItsTileAndBlocksIt) {
  engine::SceneObject* obj = engine::SceneObject::Create("Placed");
  obj->GetTransform().SetPosition(Tile(3, 0) + engine::Vec3{0.2f, 0.4f, 0.1f});
  UnitTower* t = obj->Add<UnitTower>();
  // Takes the tower where it stands: no BuildInfo is passed, and the nearest tile is found from
  // its position.
  BuildManager::PreBuildTower(t);
  EXPECT_NEAR(t->GetTransform().Position().x, Tile(3, 0).x, 1e-5);
  EXPECT_NEAR(t->GetTransform().Position().z, Tile(3, 0).z, 1e-5);
  EXPECT_EQ(t->instanceID, 1);
  EXPECT_EQ(ClosedNodes(), 1);

  engine::SceneObject* lost = engine::SceneObject::Create("Lost");
  lost->GetTransform().SetPosition({50, 0, 50});
  UnitTower* l = lost->Add<UnitTower>();
  // No platform lies near this point, so no node closes, yet the tower still gets the next
  // instance ID.
  BuildManager::PreBuildTower(l);
  EXPECT_EQ(l->instanceID, 2) << "set up even without a platform";
  EXPECT_EQ(ClosedNodes(), 1);
}

TEST_F(BuildManagerTest, NewTypeBecomesBuildableOnceOnEveryPlatform) {
  UnitTower* extra = MakeTemplate(7, TowerType_::Block, 5);
  BuildManager::AddNewTower(extra);
  // Adding the same type again must change nothing: three types plus one gives the 4 below.
  BuildManager::AddNewTower(extra);
  EXPECT_EQ(BuildManager::GetTowerListCount(), 4);
  EXPECT_EQ(BuildManager::GetTowerPrefab(7), extra);
  // The platform was set up before the type was added, so AddNewTower has to reach existing
  // platforms too.
  EXPECT_EQ(BuildManager::CheckBuildPointAt(Tile(2, 0), 7).status, TileStatus_::Available);
}

}  // namespace
}  // namespace game
