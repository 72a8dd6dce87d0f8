#pragma once
// A fresh world and fresh in-memory stores per test, with a row of tower templates whose every
// upgradable stat has its own value, so a write to the wrong tower or field shows.

#include <string>
#include <vector>

#include "engine/core/scene_fixture.h"
#include "engine/core/world.h"
#include "game/build/unit_tower.h"
#include "game/progress/base_stats.h"
#include "platform/platform.h"

namespace game::test {

class ProgressFixture : public engine::SceneFixture {
 protected:
  /// A stat's value before upgrades at template position p; exact in a float.
  static float Base(std::size_t p, BaseStat stat) {
    return 1.0f + static_cast<float>(p) + static_cast<float>(stat) / 16.0f;
  }

  /// `count` inactive tower templates named "T0", "T1", ... with every base stat set.
  std::vector<engine::Ref<UnitTower>> MakeTowers(std::size_t count) {
    std::string objects;
    for (std::size_t p = 0; p < count; ++p) {
      if (p) objects += ",";
      objects += R"({"name": "T)" + std::to_string(p) +
                 R"(", "active": false, "components": [{"class": "UnitTower", "unitName": "T)" +
                 std::to_string(p) + R"(", "stats": [{}]}]})";
    }
    EXPECT_TRUE(LoadScene("towers", R"({"objects": [)" + objects + "]}"));
    std::vector<engine::Ref<UnitTower>> towers;
    for (std::size_t p = 0; p < count; ++p) {
      engine::SceneObject* object = engine::SceneManager::ActiveScene()->FindPath("T" + std::to_string(p));
      UnitTower* tower = object ? object->Get<UnitTower>() : nullptr;
      EXPECT_NE(tower, nullptr);
      if (!tower) continue;
      for (BaseStat stat : AllBaseStats()) BaseStatField(tower->stats[0], stat) = Base(p, stat);
      towers.emplace_back(tower);
    }
    return towers;
  }

  platform::Platform& Stores() { return platform::Platform::Get(); }
  void SetLevel(const std::string& key, double level) { Stores().Data().SetNumber(key, level); }
};

}  // namespace game::test
