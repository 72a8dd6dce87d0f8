/*
 * Loads four towers and a display, selects the towers through GameControl and checks which markers
 * show, where they stand and what they hang under. The selection marker stays under the display
 * and is moved to the tower, while the range disc or cone is parented to the tower and goes back
 * to the display on clearing. Checks follow a selection call directly, because the display reacts
 * at once and not on the next frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/math/rotation.h"
#include "game/build/indicator_control.h"
#include "game/build/unit_tower.h"
#include "game/core/game_control.h"
#include "game/game_fixture.h"

namespace game {

namespace {

using engine::SceneObject;
using engine::Vec3;

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class IndicatorControlTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The scene below refers to these files by path, so they have to be written before it is
    // loaded.
    for (const char* name : {"Selected", "Disc", "Cone", "Cursor", "Tile"}) {
      WriteResource(std::string("Marks/") + name, std::string(R"({"object": {"name": ")") + name +
                                                      R"(", "children": [{"name": "Look"}]}})");
    }
    // The controller comes first: it sets up the display before the display's own creation.
    ASSERT_TRUE(LoadObjects(R"([
      {"name": "Level", "components": [{"class": "GameControl"}]},
      {"name": "Indicators", "position": [0, 0, -5], "components": [{"class": "IndicatorControl",
        "indicatorSelected": {"resource": "Marks/Selected"}, "rangeIndicator": {"resource": "Marks/Disc"},
        "rangeIndicatorCone": {"resource": "Marks/Cone"}, "indicatorCursor": {"resource": "Marks/Cursor"},
        "indicatorBuildTile": {"resource": "Marks/Tile"}}]},
      {"name": "Gun", "position": [4, 0, 2], "rotation": [0, 90, 0], "scale": [2, 2, 2],
       "components": [{"class": "UnitTower", "stats": [{"range": 3}]}]},
      {"name": "Beam", "position": [-3, 0, 1],
       "components": [{"class": "UnitTower", "directionalTargeting": true, "dirScanAngle": 30, "stats": [{"range": 3}]}]},
      {"name": "Mint", "components": [{"class": "UnitTower", "type": "Resource"}]},
      {"name": "Wall", "components": [{"class": "UnitTower", "type": "Block"}]}])"));
    display = IndicatorControl::Instance();
    ASSERT_NE(display, nullptr);
  }
  UnitTower* Tower(const char* name) {
    return engine::World::Current().ActiveScene()->FindPath(name)->Get<UnitTower>();
  }

  IndicatorControl* display = nullptr;
};

TEST_F(IndicatorControlTest, SetUpMakesHiddenMarkersUnderTheDisplayAndNamesTheTileMarkers) {
  SceneObject& self = display->Object();
  ASSERT_EQ(self.ChildCount(), 5u);
  for (SceneObject* marker : {display->indicatorSelectedObj.Get(), display->rangeIndicatorObj.Get(),
                              display->rangeIndicatorConeObj.Get(), display->indicatorCursorObj.Get(),
                              display->indicatorBuildTileObj.Get()}) {
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Parent(), &self);
    EXPECT_FALSE(marker->ActiveSelf()) << marker->Name();
  }
  // Just the tile markers are renamed; the selection marker keeps the name of a copied prefab. The
  // drag-and-drop tests look the cursor up by its new name.
  EXPECT_EQ(display->indicatorSelectedObj->Name(), "Selected(Clone)");
  EXPECT_EQ(display->indicatorBuildTileObj->Name(), "TileIndicator_Selected");
  EXPECT_EQ(display->indicatorCursorObj->Name(), "TileIndicator_Cursor");
  // The default grid size, as the level has no build manager.
  ExpectNear(display->indicatorCursorObj->GetTransform().LocalScale(), Vec3(1.5f));
  EXPECT_EQ(display->currentTower.Get(), nullptr);
}

TEST_F(IndicatorControlTest, ARoundTowerShowsItsMarkerAndADiscOfItsRangeThatFollowsIt) {
  UnitTower* gun = Tower("Gun");
  GameControl::SelectTower(gun);
  EXPECT_EQ(display->currentTower.Get(), gun);
  SceneObject* marker = display->indicatorSelectedObj;
  EXPECT_TRUE(marker->ActiveSelf());
  ExpectNear(marker->GetTransform().Position(), Vec3(4, 0, 2));
  ExpectNear(marker->GetTransform().EulerAngles(), Vec3(0, 90, 0));
  EXPECT_EQ(marker->Parent(), &display->Object());

  SceneObject* disc = display->rangeIndicatorObj;
  EXPECT_TRUE(disc->ActiveSelf());
  EXPECT_FALSE(display->rangeIndicatorConeObj->ActiveSelf());
  EXPECT_EQ(disc->Parent(), &gun->Object());
  ExpectNear(disc->GetTransform().Position(), Vec3(4, 0, 2));
  // Range 3 gives a disc 2 * 3 = 6 across in x and z, with the height left at 1. The gun's own
  // scale of 2 is not taken out of this local scale.
  ExpectNear(disc->GetTransform().LocalScale(), Vec3(6, 1, 6));

  // The disc moves with no frame run in between, because it is a child of the tower.
  gun->GetTransform().SetPosition(Vec3(0, 0, 9));
  ExpectNear(disc->GetTransform().Position(), Vec3(0, 0, 9));

  GameControl::ClearSelectedTower();
  EXPECT_EQ(display->currentTower.Get(), nullptr);
  EXPECT_FALSE(marker->ActiveSelf());
  EXPECT_FALSE(disc->ActiveSelf());
  EXPECT_EQ(disc->Parent(), &display->Object());
}

TEST_F(IndicatorControlTest, ADirectionalTowerShowsAConeTurnedToItsScanAngle) {
  UnitTower* beam = Tower("Beam");
  GameControl::SelectTower(beam);
  SceneObject* cone = display->rangeIndicatorConeObj;
  EXPECT_TRUE(cone->ActiveSelf());
  EXPECT_FALSE(display->rangeIndicatorObj->ActiveSelf());
  EXPECT_EQ(cone->Parent(), &beam->Object());
  ExpectNear(cone->GetTransform().LocalEulerAngles(), Vec3(0, 30, 0));
  // The field is written directly, and the call on the next line passes the change on to the
  // display without a frame.
  beam->dirScanAngle = 120;
  GameControl::TowerScanAngleChanged(beam);
  ExpectNear(cone->GetTransform().LocalEulerAngles(), Vec3(0, 120, 0));

  // Selecting another tower first clears the cone.
  GameControl::SelectTower(Tower("Gun"));
  EXPECT_FALSE(cone->ActiveSelf());
  EXPECT_EQ(cone->Parent(), &display->Object());
}

TEST_F(IndicatorControlTest, ResourceAndBlockTowersShowNothing) {
  // Something has to be on show first, so that selecting Mint is seen to clear it. Mint and Wall
  // are selected like the rest, but do not become the display's current tower.
  GameControl::SelectTower(Tower("Gun"));
  for (const char* name : {"Mint", "Wall"}) {
    SCOPED_TRACE(name);
    GameControl::SelectTower(Tower(name));
    EXPECT_EQ(display->currentTower.Get(), nullptr);
    EXPECT_FALSE(display->indicatorSelectedObj->ActiveSelf());
    EXPECT_FALSE(display->rangeIndicatorObj->ActiveSelf());
  }
}

TEST_F(IndicatorControlTest, ADiscDestroyedWithItsTowerIsMadeAgain) {
  UnitTower* gun = Tower("Gun");
  GameControl::SelectTower(gun);
  // The disc is a child of the gun at this point and goes with it. Destruction is complete after
  // the frame, and the display's reference then reads as null.
  SceneObject::Destroy(&gun->Object());
  world.Frames(1);
  ASSERT_EQ(display->rangeIndicatorObj.Get(), nullptr);
  // The check comes after a selection and a clearing, so it does not matter which of the two made
  // the new disc, only that it ends up hidden under the display.
  GameControl::SelectTower(Tower("Beam"));
  GameControl::ClearSelectedTower();
  ASSERT_NE(display->rangeIndicatorObj.Get(), nullptr);
  EXPECT_EQ(display->rangeIndicatorObj->Parent(), &display->Object());
  EXPECT_FALSE(display->rangeIndicatorObj->ActiveSelf());
}

}  // namespace
}  // namespace game
