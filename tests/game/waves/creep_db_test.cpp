#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/physics/colliders.h"
#include "game/core/databases.h"
#include "game/game_fixture.h"
#include "game/waves/unit_creep.h"

namespace game::test {
namespace {

using ShippedCreeps = GameFixture;

TEST_F(ShippedCreeps, EveryTemplateIsATargetableCreepAndTheSplitterReleasesMinis) {
  ASSERT_TRUE(LoadObjects(R"([{"name": "Level"}])"));
  std::set<std::string> names;
  for (const engine::Ref<UnitCreep>& ref : CreepDB::Load()) {
    UnitCreep* creep = ref.Get();
    ASSERT_NE(creep, nullptr);
    SCOPED_TRACE(creep->unitName);
    names.insert(creep->unitName);
    EXPECT_NE(creep->Object().Get<engine::Collider>(), nullptr) << "shots and range checks need a collider";
    EXPECT_TRUE(creep->targetPoint);
    ASSERT_FALSE(creep->stats.empty());
    EXPECT_GT(creep->stats[0].hit, 0);
    EXPECT_GT(creep->defaultHP, 0);
    EXPECT_EQ(creep->valueRscMin.size(), creep->valueRscMax.size());
  }
  for (const char* kind : {"Runner", "Brute", "Flyer", "Splitter", "Mini"})
    EXPECT_EQ(names.count(kind), 1u) << kind;
  EXPECT_FALSE(log.Contains("rror"));

  for (const engine::Ref<UnitCreep>& ref : CreepDB::Load()) {
    if (ref->unitName == "Flyer") {
      EXPECT_TRUE(ref->flying);
    }
    if (ref->unitName != "Splitter") continue;
    ASSERT_TRUE(ref->spawnUponDestroyed);
    EXPECT_EQ(ref->spawnUponDestroyed->unitName, "Mini");
    EXPECT_EQ(ref->spawnUponDestroyedCount, 3);
  }
}

}  // namespace
}  // namespace game::test
