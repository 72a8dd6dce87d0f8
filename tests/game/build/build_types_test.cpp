/*
 * Checks how BuildManager and PlatformTD put together their lists of buildable types. The fixture
 * writes tower prefabs and databases as resources and loads them with GARN::InitDB; Level then
 * adds a scene with its own exclusions and perks and starts the managers. The tests read the
 * merged list as prefab IDs, in order, so both the filtering and the order of the sources count.
 * One test follows a perk's discount through to the gold spent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "game/build/build_manager.h"
#include "game/build/unit_tower.h"
#include "game/core/garn.h"
#include "game/game_fixture.h"
#include "game/grid/platform_td.h"
#include "game/resources/resource_manager.h"

namespace game {
namespace {

using Ints = std::vector<int>;

// Where a level's buildable types come from: the tower database, less what the level and the
// database leave out, then the types the player unlocked with perks.
class BuildTypesTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    WriteTower("Gun", 3, R"(, "stats": [{"cost": [40]}])");
    WriteTower("Hidden", 4, R"(, "disableInBuildManager": true)");
    WriteTower("Banned", 5, "");
    WriteTower("Mine", 6, R"(, "type": "Mine")");
    WriteResource("DB_GARN/ResourceDB",
                  R"({"object": {"name": "ResourceDB", "components": [{"class": "ResourceDB",
      "rscList": [{"ID": 0, "name": "Gold"}]}]}})");
    // The null entry stands for an empty slot in the list. It must be skipped without leaving a
    // gap among the types.
    WriteResource("DB_GARN/TowerDB", R"({"object": {"name": "TowerDB", "components": [{"class": "TowerDB",
      "towerList": [{"resource": "Towers/Gun", "component": "UnitTower"}, null,
                    {"resource": "Towers/Hidden", "component": "UnitTower"},
                    {"resource": "Towers/Banned", "component": "UnitTower"},
                    {"resource": "Towers/Mine", "component": "UnitTower"}]}]}})");
    // Runs after the resources are written, since the databases refer to the tower prefabs by
    // path.
    GARN::InitDB();
  }

  // The extra text is pasted right after the prefab ID, so it must be empty or start with a comma.
  void WriteTower(const std::string& name, int prefabID, const std::string& extra) {
    WriteResource(
        "Towers/" + name,
        R"({"object": {"name": ")" + name +
            R"(", "components": [{"class": "SphereCollider"}, {"class": "UnitTower", "prefabID": )" +
            std::to_string(prefabID) + extra + "}]}}");
  }

  // A level with one platform (excluding the mine) and a perk-unlocked type of its own.
  void Level(const std::string& buildManagerExtra) {
    // The level shuts out type 5 for the whole level and type 6 for this platform alone. The extra
    // text lands inside the BuildManager component and needs a leading comma too.
    ASSERT_TRUE(LoadObjects(R"([
      {"name": "Resources", "components": [{"class": "ResourceManager", "startingValueList": [100]}]},
      {"name": "Perks", "components": [{"class": "PerkManager", "unlockedTowerList": [{"ref": "Unlocked"}],
                                        "globalTowerModifier": {"buildCost": 0.25}}]},
      {"name": "Build", "components": [{"class": "BuildManager", "gridSize": 1, "unavailableTowerIDList": [5])" +
                            buildManagerExtra + R"(}]},
      {"name": "Platform", "layer": 27, "position": [0, -0.5, 0], "scale": [3, 1, 3],
       "components": [{"class": "BoxCollider"}, {"class": "PlatformTD", "unavailableTowerIDList": [6]}]},
      {"name": "Unlocked", "active": false, "components": [{"class": "UnitTower", "prefabID": 8}]},
      {"name": "Own", "active": false, "components": [{"class": "UnitTower", "prefabID": 11}]}])"));
    ResourceManager::Init();
    BuildManager::Init();
  }

  static Ints PrefabIDs() {
    Ints ids;
    for (auto& t : BuildManager::GetTowerList()) ids.push_back(t->prefabID);
    return ids;
  }
};

TEST_F(BuildTypesTest, TypesComeFromTheDatabaseThenThePerks) {
  Level("");
  // Type 4 drops out by its own flag and type 5 by the level's list; 8 comes last, from the perk.
  EXPECT_EQ(PrefabIDs(), (Ints{3, 6, 8}));
  EXPECT_EQ(BuildManager::GetInstance()->availableTowerIDList, (Ints{3, 6}))
      << "perk types are not listed here";
  EXPECT_EQ(BuildManager::GetTowerPrefab(3), engine::Assets::Load<UnitTower>("Towers/Gun"));
  // The platform takes the perk type as well, but leaves out 6 by its own list.
  EXPECT_EQ(engine::Scene::Find<PlatformTD>()->availableTowerIDList, (Ints{3, 8}));

  // The preview's price carries the perk's build-cost reduction: 40 x 0.75.
  world.Frames(1);
  UnitTower* gun = BuildManager::GetSampleTower(0);
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->GetCost(0), (Ints{30}));
  BuildInfo tile = BuildManager::CheckBuildPointAt({0, 0, 0}, 3);
  ASSERT_EQ(BuildManager::BuildTower(0, &tile), "");
  // The build charges the reduced price shown by the preview: 100 - 30.
  EXPECT_EQ(ResourceManager::GetResourceList()[0].value, 70);
}

TEST_F(BuildTypesTest, ALevelsOwnListWinsOverTheDatabase) {
  // With a list of its own the level ignores the database types, though they are loaded. Type 8 is
  // both listed and unlocked, which tests that it is not added twice.
  Level(R"(, "towerList": [{"ref": "Own"}, {"ref": "Unlocked"}])");
  EXPECT_EQ(PrefabIDs(), (Ints{11, 8})) << "an unlocked type already listed comes once";
  EXPECT_EQ(engine::Scene::Find<PlatformTD>()->availableTowerIDList, (Ints{11, 8}));
}

}  // namespace
}  // namespace game
