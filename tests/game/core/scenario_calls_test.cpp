/*
 * Drives game code through JSON scenario steps, which pins the strings content relies on:
 * operation names, field paths, event names and log text. Each scenario test starts from the same
 * written scene and hands Run one ordered list, in which later steps see the state left by earlier
 * ones. The last test needs no scene and asks the class registry directly for operations.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/reflection.h"
#include "game/scenario_fixture.h"

namespace game {
namespace {

using engine::Json;

// Designers and testers reach this code through scenario steps: fields by path, operations by
// "Class.Operation", events and log lines by their exact names.
class ScenarioCalls : public test::InlineScenario {
 protected:
  void SetUp() override {
    WriteScene(R"json({"objects": [
      {"name": "Level", "components": [{"class": "DamageTable"}]},
      {"name": "Runner", "components": [{"class": "UnitCreep", "unitName": "Runner", "instanceID": 2}]},
      {"name": "Spark", "active": false, "components": [{"class": "ShootObject"}]},
      {"name": "Smoke", "active": false}]})json");
  }
};

TEST_F(ScenarioCalls, TheDamageTableAnswersAndFollowsEditsToItsDatabase) {
  // The order matters: 0.6 is read first, then the entry is edited, and the repeated call must
  // answer 0.5. A table that kept its own copy of the numbers would still say 0.6. Indices outside
  // the table, [-3, 7], give the neutral factor 1.
  Run(R"([
    {"call": "DamageTable.GetModifier", "args": [2, 0], "expectResult": {"near": 0.6, "tolerance": 1e-6}},
    {"call": "DamageTable.GetModifier", "args": [-3, 7], "expectResult": {"equals": 1}},
    {"set": "res:DB_GARN/DamageTableDB#DamageTableDB.armorTypeList[2].modifiers[0]", "value": 0.5},
    {"call": "DamageTable.GetModifier", "args": [2, 0], "expectResult": {"equals": 0.5}},
    {"expect": "res:DB_GARN/ResourceDB#ResourceDB.rscList[1].ID", "equals": 1}
  ])");
}

TEST_F(ScenarioCalls, HubRaisesAreSeenAsEvents) {
  // The outer list holds the arguments, so [-5] passes one number while [[-30, 0]] passes one
  // argument that is itself a list.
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
  // Spark's pool is made first and gets ID 0. Its clone is spawned for 0.5 s, so after 0.6 s none
  // is counted. Smoke was not given to New, so Spawn warns and makes the second pool, ID 1.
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

// Operations whose names begin with an underscore and a capital are written with it at the end
// in C++, but content and scenarios keep calling them by their own names.
TEST(ScenarioNames, UnderscoreOperationsKeepTheirNames) {
  struct Case {
    const char* cls;
    const char* op;
    int args;
  };
  for (const Case& c :
       {Case{"BuildManager", "_BuildTower", 2}, Case{"SpawnManager", "_Spawn", 0},
        Case{"SpawnManager", "_AddDestroyedSpawn", 1}, Case{"ResourceManager", "_GainResource", 4}}) {
    const engine::ClassInfo* cls = engine::Registry::Find(c.cls);
    // Stops the test here, since the next line dereferences cls.
    ASSERT_NE(cls, nullptr) << c.cls;
    EXPECT_NE(cls->FindOp(c.op, c.args), nullptr) << c.cls << "." << c.op;
  }
}

}  // namespace
}  // namespace game
