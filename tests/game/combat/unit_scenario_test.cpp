/*
 * Runs a list of JSON steps against a scene with one creep, calling methods by name and checking
 * fields and events between the calls. The steps share that creep, so each starts from the state
 * the earlier ones left.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/reflection.h"
#include "game/scenario_fixture.h"

namespace game {
namespace {

using engine::Json;

// Testers reach units, their effects and the perk queries through scenario steps.
class UnitScenario : public test::InlineScenario {
 protected:
  void SetUp() override {
    WriteScene(R"json({"objects": [
      {"name": "Runner", "components": [{"class": "UnitCreep", "unitName": "Runner", "instanceID": 2,
        "isCreep": true, "defaultHP": 20, "HP": 20}]}]})json");
  }
};

TEST_F(UnitScenario, DamageStunAndPerkQueriesAreCallable) {
  // Hit points go from 20 to 15, where the creep is still in play, and then to exactly 0, which is
  // enough to destroy it. The wait of 0.6 s outlasts the stun of 0.5 s.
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
