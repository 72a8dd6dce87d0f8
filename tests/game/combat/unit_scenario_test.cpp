#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/scenario/scenario_runner.h"
#include "engine/core/reflection.h"

namespace game {
namespace {

using engine::Json;

// Testers reach units, their effects and the perk queries through scenario steps.
class UnitScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ::testing::TempDir() + "garrison_unit_scenario_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ + "/level.json") << R"json({"objects": [
      {"name": "Runner", "components": [{"class": "UnitCreep", "unitName": "Runner", "instanceID": 2,
        "isCreep": true, "defaultHP": 20, "HP": 20}]}]})json";
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void Run(const std::string& steps) {
    Json scenario = Json::parse(R"({"name": "units", "sceneFile": "level.json", "steps": )" + steps + "}");
    garrison::ScenarioOutcome outcome = garrison::RunScenario(scenario, dir_, "units");
    for (const std::string& failure : outcome.failures) ADD_FAILURE() << failure;
    EXPECT_TRUE(outcome.passed);
  }

 private:
  std::string dir_;
};

TEST_F(UnitScenario, DamageStunAndPerkQueriesAreCallable) {
  Run(R"([
    {"call": "Unit.GetFullHP", "on": "Runner#UnitCreep", "expectResult": {"equals": 20}},
    {"call": "Unit.ApplyStun", "on": "Runner#UnitCreep", "args": [0.5]},
    {"expect": "Runner#UnitCreep.stunned", "equals": true},
    {"wait": {"seconds": 0.6}},
    {"expect": "Runner#UnitCreep.stunned", "equals": false},
    {"call": "Unit.ApplyDamage", "on": "Runner#UnitCreep", "args": [5]},
    {"expectEvent": "onUnitDamagedE", "args": [{"unitName": "Runner", "instanceID": 2}]},
    {"expect": "Runner#UnitCreep.HP", "equals": 15},
    {"expect": "Runner#UnitCreep.destroyed", "equals": false},
    {"call": "PerkManager.IsOn", "expectResult": {"equals": false}},
    {"call": "PerkManager.GetTowerDamage", "args": [3], "expectResult": {"equals": 0}},
    {"call": "Unit.ApplyDamage", "on": "Runner#UnitCreep", "args": [15]},
    {"expect": "Runner#UnitCreep.destroyed", "equals": true}
  ])");
}

}  // namespace
}  // namespace game
