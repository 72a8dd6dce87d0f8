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
    ASSERT_NE(cls, nullptr) << c.cls;
    EXPECT_NE(cls->FindOp(c.op, c.args), nullptr) << c.cls << "." << c.op;
  }
}

TEST_F(ScenarioCalls, TheDamageTableHandsOutItsTypesAsRecordsOrNull) {
  Run(R"([
    {"call": "DamageTable.GetArmorTypeInfo", "args": [2],
     "expectResult": {"equals": {"ID": 2, "name": "Heavy", "icon": "", "desp": "Plated: shrugs off bullets, not missiles",
                                 "modifiers": [0.6, 1.4, 1.0, 0.8]}}},
    {"call": "DamageTable.GetArmorTypeInfo", "args": [-1], "expectResult": {"isNull": true}},
    {"expectLog": "ArmorType requested does not exist", "count": 1},
    {"call": "DamageTable.GetDamageTypeInfo", "args": [0],
     "expectResult": {"equals": {"ID": 0, "name": "Kinetic", "icon": "",
                                 "desp": "Bullets and shells: strong on light armor, weak on heavy"}}},
    {"call": "DamageTable.GetDamageTypeInfo", "args": [99], "expectResult": {"isNull": true}},
    {"expectLog": "DamageType requested does not exist", "count": 1}
  ])");
}

TEST_F(ScenarioCalls, EffectAndResourceRecordsAnswerForThemselves) {
  Run(R"([
    {"call": "Dot.GetTotalDamage", "on": {"duration": 3, "interval": 1, "value": 10}, "expectResult": {"equals": 30}},
    {"call": "Dot.GetTotalDamage", "on": {"duration": 2.5, "interval": 1, "value": 10}, "expectResult": {"equals": 25}},
    {"call": "Stun.IsValid", "on": {"chance": 0.5, "duration": 0}, "expectResult": {"equals": false}},
    {"call": "Slow.IsValid", "on": {"duration": 1, "slowMultiplier": 0.4}, "expectResult": {"equals": true}},
    {"random": [0.4, 0.6]},
    {"call": "Stun.IsApplicable", "on": {"chance": 0.5, "duration": 1}, "expectResult": {"equals": true}},
    {"call": "Stun.IsApplicable", "on": {"chance": 0.5, "duration": 1}, "expectResult": {"equals": false}},
    {"expectDraws": 2},
    {"call": "InstantKill.IsApplicable", "on": {"chance": 1, "HPThreshold": 0.5}, "args": [80, 100],
     "expectResult": {"equals": false}},
    {"expectDraws": 0},
    {"call": "Rsc.IsMatch", "on": {"ID": 1, "name": "Crystal", "value": 5}, "args": [{"ID": 1, "name": "Crystal", "value": 9}],
     "expectResult": {"equals": true}},
    {"call": "Rsc.IsMatch", "on": {"ID": 1, "name": "Crystal"}, "args": [{"ID": 1, "name": "Gold"}],
     "expectResult": {"equals": false}},
    {"call": "Rsc.Clone", "on": {"ID": 1, "name": "Crystal", "value": 5},
     "expectResult": {"equals": {"ID": 1, "name": "Crystal", "icon": "", "value": 5}}}
  ])");
}

TEST_F(ScenarioCalls, AnAttackIsProcessedOnceAndLeavesItsOutcomeInTheRecord) {
  Run(R"([
    {"call": "AttackInstance.Process", "on": {"srcUnit": {"ref": "Runner"}, "tgtUnit": {"ref": "Runner#UnitCreep"}},
     "expectOn": {"processed": {"equals": true}, "srcUnit": {"equals": "Runner"}, "damage": {"atLeast": 0}}},
    {"call": "AttackInstance.Process", "on": {"processed": true, "damage": 3, "srcUnit": {"ref": "Runner"}},
     "expectOn": {"damage": {"equals": 3}, "missed": {"equals": false}}},
    {"call": "AttackInstance.Process", "on": {"damage": 3}, "expectOn": {"processed": {"equals": true}, "damage": {"equals": 3}}}
  ])");
}

TEST_F(ScenarioCalls, TheHubsAbilityAndPerkRaisesAndItemsTravelAsRecords) {
  Run(R"([
    {"call": "GARN.OnAbilityActivated", "args": [{"ID": 4, "name": "Airstrike"}]},
    {"expectEvent": "onAbilityActivatedE", "args": [{"ID": 4, "name": "Airstrike"}], "count": 1},
    {"call": "GARN.OnPerkPurchased", "args": [null]},
    {"expectEvent": "onPerkPurchasedE", "args": [null], "count": 1},
    {"call": "GARN.InitDB"},
    {"call": "GARN.GetDBPerk", "args": [0], "expectResult": {"equals": {"ID": 0, "name": "Flak Tower", "icon": "icons/perk_flak_tower"}}},
    {"call": "GARN.GetDBPerk", "args": [7], "expectResult": {"isNull": true}},
    {"call": "GARN.GetPerkDBList", "expectResult": {"equals": [{"ID": 0, "name": "Flak Tower", "icon": "icons/perk_flak_tower"}]}},
    {"call": "GARN.GetAbilityDBList", "expectResult": {"equals": []}},
    {"expect": "GARN.perkDBList[0].name", "equals": "Flak Tower"},
    {"expect": "GARN.init", "equals": true},
    {"expectCount": {"component": "AudioManager"}, "equals": 0},
    {"call": "AudioManager.PlaySound", "args": [{"sound": "tower_built"}]},
    {"expectCount": {"component": "AudioManager", "name": "AudioManager"}, "equals": 1}
  ])");
}

}  // namespace
}  // namespace game
