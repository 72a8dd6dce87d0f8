// The build menu: which buttons a build point shows, the pie's places, touch mode's two taps,
// refusals, prices the player cannot pay, and where the bar and tooltip keep out of the way.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/garn.h"
#include "game/ui/ui_build_button.h"
#include "game/ui/ui_main_control.h"
#include "game/ui/ui_message.h"
#include "ui_fixture.h"

namespace game {
namespace {

// Drives the menu through taps, clicks and time, then reads the scene's GUI objects. The menu is
// put away by moving it far off the screen, so Shown and Away are not opposites: during a fade
// both are false.
class UIBuildButtonTest : public testing::UiFixture {
 protected:
  static UIBuildButton& Menu() { return *UIBuildButton::Instance(); }
  // Opacity alone would not do, since the menu has to be back at its place on the screen as well.
  static bool Shown() {
    return OpacityOf("Canvas/BuildMenu") > 0.99f && Get<engine::GuiRect>("Canvas/BuildMenu")->position.y == 0;
  }
  static bool Away() { return Get<engine::GuiRect>("Canvas/BuildMenu")->position.y > 9000; }
};

TEST_F(UIBuildButtonTest, ABuildPointShowsTheTypesThatFitThereAndAPressBuildsAndPutsTheMenuAway) {
  Level();
  ASSERT_EQ(Menu().buttonList.size(), 2u);
  EXPECT_EQ(Menu().buttonList[1].rootObj->Name(), "BuildButton2");
  EXPECT_EQ(Menu().buttonList[1].imgIcon->sprite.name, "icons/tower_slow_1");
  EXPECT_TRUE(Away()) << "hidden until a tile is tapped";
  TapTile(2, 1);
  // Gives the fade time to finish. Shown would still be false right after the tap.
  Seconds(0.3);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Menu().activeButtonList.size(), 2u);
  // The second button is the second type in the list, the slow tower.
  Click("Canvas/BuildMenu/Buttons/BuildButton2");
  ASSERT_EQ(Towers().size(), 1u);
  EXPECT_EQ(Towers()[0]->unitName, "Slow Tower 1");
  EXPECT_FALSE(Menu().hasBuildInfo);
  Seconds(0.3);
  EXPECT_TRUE(Away());
}

TEST_F(UIBuildButtonTest, APointWhereNothingFitsHidesEveryButtonAndTheMenu) {
  Level();
  BuildInfo none;
  none.status = TileStatus_::Unavailable;
  // Shown directly with a point that is unavailable, so no tile has to be found where nothing
  // fits.
  UIBuildButton::Show(&none);
  EXPECT_TRUE(Menu().activeButtonList.empty());
  EXPECT_FALSE(Menu().buttonList[0].rootObj->ActiveSelf());
  EXPECT_FALSE(Menu().buttonList[1].rootObj->ActiveSelf());
  Seconds(0.3);
  EXPECT_TRUE(Away()) << "moved off the screen after its fade";
}

TEST_F(UIBuildButtonTest, TheMenuLeavesOnlyOnceGameTimeRunsAndAShowMeanwhileKeepsIt) {
  Level();
  TapTile(2, 1);
  Seconds(0.3);
  // Stops game time but not real time. The fade runs on real time, while the move off the screen
  // waits for game time.
  engine::Time::SetTimeScale(0);
  UIBuildButton::Hide();
  world.RealSeconds(0.5);
  EXPECT_FALSE(Away()) << "faded out, waiting for game time";
  engine::Time::SetTimeScale(1);
  Seconds(0.3);
  EXPECT_TRUE(Away());

  // A tap on another tile right after a hide shows the menu there, and it stays.
  TapTile(2, 1);
  Seconds(0.3);
  UIBuildButton::Hide();
  // Two frames are too few for the hide to finish, so its move off the screen is still pending
  // when the next tile is tapped.
  Frames(2);
  TapTile(3, 2);
  // Longer than the 0.3 seconds a hide takes elsewhere in this test, so a leftover one would have
  // moved the menu away by now.
  Seconds(0.5);
  EXPECT_TRUE(Shown());
}

TEST_F(UIBuildButtonTest, TheBarMovesUpWhenItWouldCoverTheTappedTileAndTheTooltipAvoidsItToo) {
  // A camera that puts the pad at the bottom of the screen.
  Level();
  engine::Camera::Main()->GetTransform().SetPosition({0, 24, 12.5f});
  Frames(1);
  TapTile(0, 0);
  Seconds(0.3);
  const engine::Vec2 tile = ScreenOf(Tile(0, 0));
  // Tells whether the tile's screen point lies inside a rectangle, with the edges counted as
  // covered.
  auto covers = [&](const std::string& path) {
    engine::GuiRect* r = Get<engine::GuiRect>(path);
    const engine::Vec2 lo = r->ScreenMin(), size = r->ScreenSize();
    return tile.x >= lo.x && tile.x <= lo.x + size.x && tile.y >= lo.y && tile.y <= lo.y + size.y;
  };
  // Without this the checks below could pass simply because the tile was never in the bar's way.
  ASSERT_LT(tile.y, 110) << "the tile is where a bar along the bottom would be";
  EXPECT_FALSE(covers("Canvas/BuildMenu/Buttons"));
  EXPECT_GT(Get<engine::GuiRect>("Canvas/BuildMenu/Buttons")->ScreenMin().y, 360) << "the bar went up";
  // The bar has already moved up, so the tooltip is checked against the tile from the bar's new
  // place.
  Hover("Canvas/BuildMenu/Buttons/BuildButton");
  ASSERT_TRUE(Find("Canvas/BuildMenu/Tooltip")->ActiveSelf());
  EXPECT_FALSE(covers("Canvas/BuildMenu/Tooltip"));
}

TEST_F(UIBuildButtonTest, InTouchModeTheFirstTapSelectsAndShowsTheTooltipTheSecondBuilds) {
  struct Case {
    std::vector<int> taps;
    const char* built;
  };
  // In the first case the second tap lands on another button: it moves the selection there and
  // builds nothing. Only a repeated tap on the same button builds.
  const Case cases[] = {{{0, 1, 1}, "Slow Tower 1"}, {{0, 0}, "Gun Tower 1"}};
  for (const Case& c : cases) {
    // Set before the level loads, so that the level starts in touch mode.
    engine::Input::SetTouchMode(true);
    Level();
    ASSERT_TRUE(UIMainControl::InTouchMode()) << "a touch screen plays in touch mode";
    TapTile(2, 1, true);
    Seconds(0.3);
    for (std::size_t i = 0; i < c.taps.size(); ++i) {
      const int button = c.taps[i];
      Click(button == 0 ? "Canvas/BuildMenu/Buttons/BuildButton" : "Canvas/BuildMenu/Buttons/BuildButton2",
            true);
      // Every tap but the last only selects. The last one builds and is checked after the loop.
      if (i + 1 < c.taps.size()) {
        EXPECT_EQ(Menu().currentButtonID, button);
        EXPECT_TRUE(Menu().buttonList[button].imgHighlight->Enabled());
        EXPECT_TRUE(Find("Canvas/BuildMenu/Tooltip")->ActiveSelf()) << "the first tap shows what it builds";
        EXPECT_TRUE(Towers().empty());
      }
    }
    ASSERT_EQ(Towers().size(), 1u);
    EXPECT_EQ(Towers()[0]->unitName, c.built);
    // Building clears the selection, so the next tap on a button selects again instead of
    // building.
    EXPECT_EQ(Menu().currentButtonID, -1);
  }
}

TEST_F(UIBuildButtonTest, ARefusedBuildSaysWhyExactlyAndKeepsTheMenu) {
  // In this mode the bar stands ready without a tile being tapped, so the button can be clicked at
  // once.
  Level("{}", "DragNDrop");
  ResourceManager::SetResourceValue({0, 0});
  Click("Canvas/BuildMenu/Buttons/BuildButton");
  EXPECT_EQ(UIMessage::Instance()->msgList[0].label->text, "Insufficient Resource   0")
      << "as returned, spaces and all";
  EXPECT_TRUE(Find("Canvas/BuildMenu")->ActiveInHierarchy());
  EXPECT_FALSE(Away());
}

TEST_F(UIBuildButtonTest, APriceThePlayerCannotPayIsRedAndItsButtonGreyed) {
  Level();
  const UIButton& gun = Menu().buttonList[0];
  EXPECT_EQ(gun.label->text, "50");
  EXPECT_FALSE(gun.imgDisHighlight->Enabled());
  // Leaves less than the 50 the gun tower costs. No frame runs before the checks, so the button
  // has to update as soon as the change is announced.
  ResourceManager::SpendResource({170, 0});
  EXPECT_TRUE(gun.imgDisHighlight->Enabled());
  EXPECT_EQ(gun.label->color, Menu().unaffordableColor);
  // The last argument keeps perk bonuses out, so exactly 100 comes back.
  ResourceManager::GainResource({100, 0}, {}, false);
  EXPECT_FALSE(gun.imgDisHighlight->Enabled());
  EXPECT_EQ(gun.label->color, Menu().costColor);
}

TEST_F(UIBuildButtonTest, TheDragAndDropBarIsAlwaysShownAndItsCancelButtonOnlyDuringADrag) {
  Level("{}", "DragNDrop");
  EXPECT_TRUE(Shown());
  engine::GuiGroup* cancel = Get<engine::GuiGroup>("Canvas/BuildMenu/Buttons/ButtonCancel");
  ASSERT_NE(cancel, nullptr);
  // Index 2 follows the two build buttons.
  EXPECT_EQ(Find("Canvas/BuildMenu/Buttons/ButtonCancel")->SiblingIndex(), 2u) << "last in the bar";
  // While it is invisible it must not take clicks meant for what lies behind it.
  EXPECT_FALSE(cancel->receivesPointer);
  GARN::OnDragNDrop(true);
  EXPECT_EQ(cancel->opacity, 1);
  EXPECT_TRUE(cancel->interactable);
  GARN::OnDragNDrop(false);
  EXPECT_EQ(cancel->opacity, 0);
}

struct PieCase {
  int num;
  std::vector<float> degrees;  // from straight down, counter-clockwise
  // The distance from the centre to each button, which can be larger than the radius asked for.
  float radius;
};

TEST(UIBuildButtonPie, ButtonsGoAboveBesideOrOnAnArcLeavingAGapBelow) {
  const engine::Vec3 at{400, 300, 7};
  const auto one = UIBuildButton::GetPieMenuPos(1, at, 120, 50);
  ASSERT_EQ(one.size(), 1u);
  // A single button goes straight up by the radius of 50. The depth of 7 is passed through
  // unchanged.
  EXPECT_EQ(one[0], (engine::Vec3{400, 350, 7}));
  const auto two = UIBuildButton::GetPieMenuPos(2, at, 120, 50);
  ASSERT_EQ(two.size(), 2u);
  // Two buttons go 50 to either side and 10 up, the right one first.
  EXPECT_EQ(two[0], (engine::Vec3{450, 310, 7}));
  EXPECT_EQ(two[1], (engine::Vec3{350, 310, 7}));
  // The 120 degree gap is centred straight down, so the arc runs from 60 to 300. Three buttons
  // split those 240 degrees into steps of 120 and six into steps of 48. Both expected radii are
  // 17.5 times the number of buttons, which is already above 50 for three.
  const PieCase arcs[] = {{3, {60, 180, 300}, 52.5f}, {6, {60, 108, 156, 204, 252, 300}, 105}};
  for (const PieCase& c : arcs) {
    const auto positions = UIBuildButton::GetPieMenuPos(c.num, at, 120, 50);
    ASSERT_EQ(positions.size(), c.degrees.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
      // Zero is straight down, which is why x uses the sine and y subtracts the cosine. At 180
      // degrees the button is directly above the centre.
      const float radians = c.degrees[i] * 3.14159265f / 180;
      EXPECT_NEAR(positions[i].x, at.x + c.radius * std::sin(radians), 1e-3f) << c.num << " #" << i;
      EXPECT_NEAR(positions[i].y, at.y - c.radius * std::cos(radians), 1e-3f) << c.num << " #" << i;
    }
  }
}

TEST_F(UIBuildButtonTest, APieMenuGathersItsButtonsAboutTheBuildPoint) {
  Level(R"({"#UIMainControl.usePieBuildMenu": true})");
  // An active layout group would arrange the buttons in a row and undo their pie places.
  EXPECT_FALSE(Menu().layoutGroup->Enabled());
  TapTile(2, 1);
  Seconds(0.3);
  const engine::Vec2 tile = ScreenOf(Tile(2, 1));
  // The first of two places is the right one, so the second button is found on the left.
  const engine::Vec2 left = CentreOf("Canvas/BuildMenu/Buttons/BuildButton2");
  const engine::Vec2 right = CentreOf("Canvas/BuildMenu/Buttons/BuildButton");
  // Converts the menu's own units to screen pixels, so the offsets of 50 and 10 can be compared
  // with the tile's place on the screen.
  const float pixels = 1 / UIMainControl::GetScaleFactor();
  EXPECT_NEAR(right.x - tile.x, 50 * pixels, 1);
  EXPECT_NEAR(left.x - tile.x, -50 * pixels, 1);
  EXPECT_NEAR(right.y - tile.y, 10 * pixels, 1);
}

}  // namespace
}  // namespace game
