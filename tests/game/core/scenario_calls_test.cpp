#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/scenario/scenario_runner.h"
#include "engine/core/reflection.h"

namespace game {
namespace {

using engine::Json;

// Designers and testers reach this code through scenario steps: fields by path, operations by
// "Class.Operation", events and log lines by their exact names.
class ScenarioCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ::testing::TempDir() + "garrison_game_scenario_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ + "/level.json") << R"json({"objects": [
      {"name": "Level", "components": [{"class": "DamageTable"}]},
      {"name": "Runner", "components": [{"class": "UnitCreep", "unitName": "Runner", "instanceID": 2}]},
      {"name": "Spark", "active": false, "components": [{"class": "ShootObject"}]},
      {"name": "Smoke", "active": false}]})json";
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void Run(const std::string& steps) {
    Json scenario = Json::parse(R"({"name": "calls", "sceneFile": "level.json", "steps": )" + steps + "}");
    garrison::ScenarioOutcome outcome = garrison::RunScenario(scenario, dir_, "calls");
    for (const std::string& failure : outcome.failures) ADD_FAILURE() << failure;
    EXPECT_TRUE(outcome.passed);
  }

 private:
  std::string dir_;
};

TEST_F(ScenarioCalls, TheDamageTableAnswersAndFollowsEditsToItsDatabase) {
  Run(R"([
    {"call": "DamageTable.GetModifier", "args": [2, 0], "expectResult": {"near": 0.6, "tolerance": 1e-6}},
    {"call": "DamageTable.GetModifier", "args": [-3, 7], "expectResult": {"equals": 1}},
    {"set": "res:DB_GARN/DamageTableDB#DamageTableDB.armorTypeList[2].modifiers[0]", "value": 0.5},
    {"call": "DamageTable.GetModifier", "args": [2, 0], "expectResult": {"equals": 0.5}},
    {"expect": "res:DB_GARN/ResourceDB#ResourceDB.rscList[1].ID", "equals": 1}
  ])");
}

TEST_F(ScenarioCalls, HubRaisesAreSeenAsEvents) {
  Run(R"([
    {"call": "GARN.OnLife", "args": [-5]},
    {"expectEvent": "onLifeE", "args": [-5], "count": 1},
    {"call": "GARN.OnUnitDamaged", "args": [{"ref": "Runner"}]},
    {"expectEvent": "onUnitDamagedE", "args": [{"unitName": "Runner", "instanceID": 2}]},
    {"call": "GARN.OnResource", "args": [[-30, 0]]},
    {"expectEvent": "onResourceE", "args": [[-30, 0]]},
    {"call": "GARN.GetLayerCreepF", "expectResult": {"equals": 30}}
  ])");
}

TEST_F(ScenarioCalls, ThePoolSpawnsAndParksByItsStaticOperations) {
  Run(R"json([
    {"call": "ObjectPoolManager.New", "args": [{"ref": "Spark"}, 3], "expectResult": {"equals": 0}},
    {"expect": "ObjectPoolManager#ObjectPoolManager.poolList[0].cap", "equals": 1000},
    {"call": "ObjectPoolManager.Spawn", "args": [{"ref": "Spark"}, [1, 2, 3], [0, 0, 0], 0.5]},
    {"expectCount": {"component": "ShootObject", "name": "Spark(Clone)"}, "equals": 1},
    {"wait": {"seconds": 0.6}},
    {"expectCount": {"component": "ShootObject", "name": "Spark(Clone)"}, "equals": 0},
    {"call": "ObjectPoolManager.Spawn", "args": [{"ref": "Smoke"}, 0]},
    {"expectLog": "ObjectPoolManager: trying to spawn uninitiated object (Smoke), creating new pool",
     "level": "warning"},
    {"call": "ObjectPoolManager.GetPoolID", "on": "ObjectPoolManager#ObjectPoolManager", "args": [{"ref": "Smoke"}],
     "expectResult": {"equals": 1}}
  ])json");
}

}  // namespace
}  // namespace game
