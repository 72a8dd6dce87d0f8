// Range markers scale with the tower template's range over its saved base range.

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/core/transform.h"
#include "game/build/unit_tower.h"
#include "game/core/databases.h"
#include "game/fx/effects_fixture.h"
#include "game/progress/key_save.h"
#include "game/progress/start_save.h"
#include "game/progress/tower_upgrades.h"
#include "game/progress/update_range.h"
#include "platform/platform.h"

namespace game {
namespace {

using engine::Vec3;

// Sets up two tower templates and the database that lists them, Gun first and Slow second. Each
// marker's RangeID and each saved base range is read against those positions, so reordering the
// list changes every expected scale below.
class UpdateRangeTest : public test::EffectsFixture {
 protected:
  // The platform is opened in memory, so a test finds no saved ranges except the ones it writes
  // itself.
  void SetUp() override {
    EffectsFixture::SetUp();
    platform::Platform::OpenInMemory(engine::Assets::Root());
    WriteResource(
        "Towers/Gun",
        R"({"object": {"name": "Gun", "components": [{"class": "UnitTower", "stats": [{"range": 6}]}]}})");
    WriteResource(
        "Towers/Slow",
        R"({"object": {"name": "Slow", "components": [{"class": "UnitTower", "stats": [{"range": 5}]}]}})");
    WriteResource("DB_GARN/TowerDB", R"({"object": {"name": "TowerDB", "components": [{"class": "TowerDB",
        "towerList": [{"resource": "Towers/Gun", "component": "UnitTower"},
                      {"resource": "Towers/Slow", "component": "UnitTower"}]}]}})");
  }
  // Undone in the reverse order of SetUp.
  void TearDown() override {
    platform::Platform::Close();
    EffectsFixture::TearDown();
  }
};

// The rings are authored at 2 and the dome gives no scale. RangeID 7 lies past the two templates
// in the database.
constexpr const char* kMarkers = R"([
  {"name": "Gun Range", "components": [{"class": "UpdateRange", "RangeID": 0,
      "Particle": [{"ref": "Gun Range/Ring"}, {"ref": "Gun Range/Dome"}]}],
   "children": [{"name": "Ring", "scale": [2, 2, 2]}, {"name": "Dome"}]},
  {"name": "Slow Range", "components": [{"class": "UpdateRange", "RangeID": 1, "Particle": [{"ref": "Slow Range/Ring"}]}],
   "children": [{"name": "Ring", "scale": [2, 2, 2]}]},
  {"name": "Stray Range", "components": [{"class": "UpdateRange", "RangeID": 7, "Particle": [{"ref": "Stray Range/Ring"}]}],
   "children": [{"name": "Ring", "scale": [2, 2, 2]}]}])";

TEST_F(UpdateRangeTest, MarkersTakeTheRatioOfTheCurrentToTheSavedBaseRangeAndKeepTheirScaleWithoutOne) {
  // Saved before the load, because the markers scale themselves while loading. Gun gets 6 / 4 =
  // 1.5, set outright rather than multiplied in: the ring would otherwise end at 3. A base of 0
  // cannot be divided by, so Slow keeps its 2.
  platform::Platform::Get().Saves().SaveFloats(KeySave::SaveRange, {4, 0});
  ASSERT_TRUE(LoadObjects(kMarkers));
  EXPECT_EQ(Find("Gun Range/Ring")->GetTransform().LocalScale(), Vec3(1.5f, 1.5f, 1.5f));
  EXPECT_EQ(Find("Gun Range/Dome")->GetTransform().LocalScale(), Vec3(1.5f, 1.5f, 1.5f));
  EXPECT_EQ(Find("Slow Range/Ring")->GetTransform().LocalScale(), Vec3(2, 2, 2)) << "base 0";
  EXPECT_EQ(Find("Stray Range/Ring")->GetTransform().LocalScale(), Vec3(2, 2, 2)) << "no such template";

  // An upgrade raised the template's range: asked again, the markers follow.
  auto* range = FindComponent<UpdateRange>("Gun Range");
  // The marker's list leads to the template itself. Raising the range to 8 gives 8 / 4 = 2 once
  // UpdateRageFc runs again.
  range->TowerDbList[0]->stats[0].range = 8;
  range->UpdateRageFc(0);
  EXPECT_EQ(Find("Gun Range/Ring")->GetTransform().LocalScale(), Vec3(2, 2, 2));
}

TEST_F(UpdateRangeTest, WithoutSavedBaseRangesTheMarkersStayAsAuthored) {
  ASSERT_TRUE(LoadObjects(kMarkers));
  EXPECT_TRUE(FindComponent<UpdateRange>("Gun Range")->MainRange.empty());
  // The templates are still found, so it is the missing base range that leaves the scale alone.
  EXPECT_EQ(FindComponent<UpdateRange>("Gun Range")->TowerDbList.size(), 2u);
  EXPECT_EQ(Find("Gun Range/Ring")->GetTransform().LocalScale(), Vec3(2, 2, 2));
}

TEST_F(UpdateRangeTest, AfterTheRangeUpgradeTheMarkersGrowByTheRangeBonus) {
  // The base ranges have to be captured before the upgrades change the templates, or the ratio
  // would come out as 1.
  StartSave::CaptureOnce(TowerDB::Load());
  platform::Platform::Get().Data().SetInt(KeySave::GunRange, 10);
  ApplyTowerUpgrades(TowerDB::Load());
  ASSERT_TRUE(LoadObjects(kMarkers));
  for (const char* marker : {"Gun Range/Ring", "Slow Range/Ring"}) {  // both in the gun's places
    const Vec3 scale = Find(marker)->GetTransform().LocalScale();
    // Gun goes from 6 to 10.2 and Slow from 5 to 8.5, both 1.7 times their base.
    EXPECT_FLOAT_EQ(scale.x, 1.7f) << marker;
    EXPECT_EQ(scale.y, scale.x);
    EXPECT_EQ(scale.z, scale.x);
  }
}

}  // namespace
}  // namespace game
