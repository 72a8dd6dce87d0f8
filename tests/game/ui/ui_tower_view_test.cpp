// The tower panel and the heads-up display, played on the small level.
#include <gtest/gtest.h>

#include "game/core/game_control.h"
#include "game/ui/ui_hud.h"
#include "game/ui/ui_tower_view.h"
#include "game/waves/spawn_manager.h"
#include "ui_fixture.h"

namespace game {
namespace {

// Opens the tower panel by tapping built towers and compares its labels and buttons with the
// tower's own values, then does the same for the display's life, wave, resource and timer texts.
// Built returns while the tower is still under construction, so a test waits two seconds itself
// unless it wants that state. The panel keeps the tapped tower in currentTower, and its upgrade
// and sell buttons act on that one. The statistics test loads no level and calls TowerStatText on
// a bare tower.
class UITowerViewTest : public testing::UiFixture {
 protected:
  UnitTower* Built(int column, int row, const std::string& button = "BuildButton") {
    TapTile(column, row);
    Seconds(0.3);
    Click("Canvas/BuildMenu/Buttons/" + button);
    return Towers().empty() ? nullptr : Towers().back();
  }
  static UITowerView& Panel() { return *UITowerView::Instance(); }
  // A button counts as shown when its group is both fully opaque and interactable, since its
  // object's active state does not tell. Index 0 is the first button, any other value the second.
  static bool UpgradeShown(int i) {
    engine::GuiGroup* g = i == 0 ? Panel().butUpgrade1Canvas.Get() : Panel().butUpgrade2Canvas.Get();
    return g->opacity == 1 && g->interactable;
  }
};

TEST_F(UITowerViewTest, UpgradeButtonsWaitForTheConstructionAndAppearWithoutReopening) {
  Level();
  UnitTower* gun = Built(1, 1);
  ASSERT_NE(gun, nullptr);
  TapTile(1, 1);
  // Makes sure the panel was opened during the construction; otherwise the later check would not
  // show that the buttons appear by themselves.
  ASSERT_TRUE(gun->IsInConstruction());
  EXPECT_FALSE(UpgradeShown(0));
  Seconds(2);
  EXPECT_TRUE(UpgradeShown(0)) << "the construction ended while the panel was open";
  EXPECT_FALSE(UpgradeShown(1)) << "one way up only";
  // The cost is read from the tower, so a change of price in the shipped data does not break the
  // test.
  EXPECT_EQ(Panel().UpgradeTxt->text, std::to_string(gun->GetCost(0)[0]));
  EXPECT_EQ(Panel().lbTowerName->text, "Gun Tower 1");
  EXPECT_EQ(Panel().lbTowerLevel->text, "lvl1");
}

TEST_F(UITowerViewTest, UpgradingAndSellingFromThePanel) {
  Level();
  Built(1, 1);
  Seconds(2);
  TapTile(1, 1);
  // Taken after the gun was paid for, so that the drop below can only come from the upgrade.
  const int gold = Gold();
  Click("Canvas/TowerPanel/Info/Upgrade1");
  EXPECT_LT(Gold(), gold);
  ASSERT_TRUE(UITowerView::IsOn()) << "the panel stays on the tower it upgrades";
  EXPECT_EQ(Panel().lbTowerLevel->text, "lvl2");
  // Fetched before the sale, because the panel is closed afterwards.
  UnitTower* gun = Panel().currentTower.Get();
  Seconds(2);
  Click("Canvas/TowerPanel/Info/Sell");
  EXPECT_FALSE(UITowerView::IsOn());
  // Selling starts a deconstruction instead of removing the tower at once, which is why its state
  // can still be read here.
  EXPECT_EQ(gun->construction, Construction_::Deconstructing);
}

TEST_F(UITowerViewTest, TouchModeAsksForASecondTapOnSellAndShowsTheRefundFirst) {
  engine::Input::SetTouchMode(true);
  Level();
  TapTile(1, 1, true);
  Seconds(0.3);
  Click("Canvas/BuildMenu/Buttons/BuildButton", true);
  Click("Canvas/BuildMenu/Buttons/BuildButton", true);  // the confirming tap
  UnitTower* gun = Towers().empty() ? nullptr : Towers().back();
  ASSERT_NE(gun, nullptr);
  Seconds(2);
  TapTile(1, 1, true);
  Click("Canvas/TowerPanel/Info/Sell", true);
  // State 1 is the step between the two taps: the refund is on show and the tower is not yet being
  // taken down.
  EXPECT_EQ(Panel().currentState, 1);
  EXPECT_TRUE(Panel().rscPanelObj->ActiveSelf());
  EXPECT_EQ(Panel().rscItemList[0].label->text, std::to_string(gun->GetValue()[0]));
  EXPECT_NE(gun->construction, Construction_::Deconstructing);
  Click("Canvas/TowerPanel/Info/Sell", true);
  EXPECT_EQ(gun->construction, Construction_::Deconstructing);
}

TEST_F(UITowerViewTest, ATowerThatCannotBeSoldOnlyClosesThePanelAndHasNoSellButton) {
  Level();
  UnitTower* gun = Built(1, 1);
  Seconds(2);
  // Set before the tap that opens the panel, so the panel is filled with the flag already off.
  gun->canBeSold = false;
  TapTile(1, 1);
  EXPECT_FALSE(Panel().butSellObj->ActiveSelf());
  // With the button hidden no click can reach the handler, so it is called directly. It has to
  // respect the flag on its own: the panel closes, but no deconstruction starts.
  Panel().OnSellButton(nullptr, -1);
  EXPECT_FALSE(UITowerView::IsOn());
  EXPECT_EQ(gun->construction, Construction_::None);
}

TEST_F(UITowerViewTest, TheInformationKeepsToTheHalfOfTheScreenTheTowerIsNot) {
  Level();
  // Columns 0 and 5 stand at x = -3.75 and 3.75, one on each side of the camera's centre line.
  for (int column : {0, 5}) {
    UnitTower* tower = Built(column, 3);
    ASSERT_NE(tower, nullptr);
    Seconds(2);
    TapTile(column, 3);
    const float towerX = ScreenOf(tower->GetTransform().Position()).x;
    const engine::GuiRect* info = Panel().towerPanelRectT.Get();
    const float infoX = info->ScreenMin().x + info->ScreenSize().x / 2;
    // 640 is taken as the middle of the screen. The two comparisons agree only when tower and
    // panel are on opposite sides of it.
    EXPECT_TRUE((towerX < 640) == (infoX > 640)) << "tower at " << towerX << ", panel at " << infoX;
    EXPECT_EQ(std::abs(info->LocalPosition().x), Panel().towerPanelPosX);
    // A tap on an empty tile closes the panel before the next tower is built.
    TapTile(2, 0);
  }
}

TEST(UITowerViewStats, SlowAndIceTowersShowTheirSlowAsAWholePercentHalvesToEven) {
  struct Case {
    const char* name;
    float multiplier;
    const char* text;
  };
  // The percentage is one minus the multiplier: 0.355 gives 64.5, shown as 64, and 0.345 gives
  // 65.5, shown as 66. Rounding halves up would turn the first into 65, so that row tells the two
  // ways apart.
  const Case cases[] = {
      {"Slow Tower 2", 0.35f, "Slow Target:    65%\nCooldown:   2s\n\nSlows target for 1.5s"},
      {"Slow Tower 1", 0.355f, "Slow Target:    64%\nCooldown:   2s\n\nSlows target for 1.5s"},
      {"Slow Tower 4", 0.345f, "Slow Target:    66%\nCooldown:   2s\n\nSlows target for 1.5s"},
      {"Ice Tower 3", 0.5f, "Damage: 2-4\nSlow Target:    50%\nCooldown:   2s\n\nSlows target for 1.5s"},
  };
  for (const Case& c : cases) {
    engine::TestWorld world;
    engine::SceneObject* object = engine::SceneObject::Create("Tower");
    UnitTower* tower = object->Add<UnitTower>();
    // The name decides the layout: all rows get the same damage, yet only the Ice Tower's text
    // lists it.
    tower->unitName = c.name;
    tower->stats.resize(1);
    tower->stats[0].cooldown = 2;
    tower->stats[0].damageMin = 2.5f;  // rounds to 2
    tower->stats[0].damageMax = 3.5f;  // rounds to 4
    tower->stats[0].slow = Slow(c.multiplier, 1.5f);
    EXPECT_EQ(TowerStatText(*tower), c.text) << c.name;
  }
}

// ---- The heads-up display ----

class UIHUDTest : public testing::UiFixture {};

TEST_F(UIHUDTest, ShowsLifeWaveAndResourcesAndTheSpawnButtonCallsTheWaveAndHides) {
  Level();
  EXPECT_EQ(Get<engine::GuiText>("Canvas/HUD/Status/Life/Value")->text, "10") << "no cap";
  EXPECT_EQ(Get<engine::GuiText>("Canvas/HUD/Status/Wave/Value")->text, "Wave: 0/2");
  EXPECT_EQ(Get<engine::GuiText>("Canvas/HUD/Status/Resources/Rsc/Text")->text, "200");
  EXPECT_EQ(Get<engine::GuiText>("Canvas/HUD/Status/Resources/Rsc2/Text")->text, "10");
  EXPECT_EQ(Get<engine::GuiImage>("Canvas/HUD/Status/Resources/Rsc2")->sprite.name, "icons/crystal");
  Click("Canvas/HUD/ButtonSpawn");
  // Wave ids count from 0 and the label from 1, so id 0 reads "Wave: 1/2"; the earlier "Wave: 0/2"
  // means that none has started.
  EXPECT_EQ(SpawnManager::GetCurrentWaveID(), 0);
  EXPECT_EQ(Get<engine::GuiText>("Canvas/HUD/Status/Wave/Value")->text, "Wave: 1/2");
  EXPECT_EQ(Get<engine::GuiText>("Canvas/HUD/ButtonSpawn/Text")->text, "Next Wave");
  // The button is hidden by moving it far off the canvas, so its position is checked rather than
  // its active state.
  EXPECT_GT(Get<engine::GuiRect>("Canvas/HUD/ButtonSpawn")->position.y, 9000)
      << "away until spawning is offered";
  // No frame runs before the checks, so the labels must follow within the call itself: 200 - 30 =
  // 170, and for life 10 - 2 = 8.
  ResourceManager::SpendResource({30, 0});
  EXPECT_EQ(Get<engine::GuiText>("Canvas/HUD/Status/Resources/Rsc/Text")->text, "170");
  GameControl::GainLife(-2);
  EXPECT_EQ(Get<engine::GuiText>("Canvas/HUD/Status/Life/Value")->text, "8");
}

TEST_F(UIHUDTest, TheCountdownReadsInSecondsThenMinutesAndIsEmptyWithoutOne) {
  struct Case {
    float seconds;
    const char* text;
  };
  // 75.3 s is about 1.25 minutes and shows as 1m; 12.34 s keeps one decimal. Zero and negative
  // times both give an empty label.
  const Case cases[] = {{75.3f, "Next Wave in 1m"}, {12.34f, "Next Wave in 12.3s"}, {0, ""}, {-1, ""}};
  Level("{}", "PointNBuild", R"("spawnMode": "Continous")");
  for (const Case& c : cases) {
    // Before the first wave nothing counts down: the time set is the time shown.
    SpawnManager::Instance()->spawnCD = c.seconds;
    Frames(1);
    EXPECT_EQ(Get<engine::GuiText>("Canvas/HUD/Timer")->text, c.text) << c.seconds;
  }
}

TEST_F(UIHUDTest, FastForwardAndPauseFromTheButtonsShowTheirState) {
  Level();
  Click("Canvas/HUD/Buttons/ButtonFF");
  EXPECT_TRUE(GameControl::IsFastForwardOn());
  // The button swaps two pictures: while fast-forward is on, Image is disabled and Highlight takes
  // its place.
  EXPECT_FALSE(Get<engine::GuiImage>("Canvas/HUD/Buttons/ButtonFF/Image")->Enabled());
  EXPECT_TRUE(Get<engine::GuiImage>("Canvas/HUD/Buttons/ButtonFF/Highlight")->Enabled());
  Click("Canvas/HUD/Buttons/ButtonMenu");
  EXPECT_TRUE(GameControl::IsGamePaused());
  EXPECT_TRUE(Find("Canvas/HUD/Paused")->ActiveSelf());
  // While the game is paused the menu button shows the play icon, so the sprite reveals the state
  // as well as the Paused panel does.
  EXPECT_EQ(Get<engine::GuiImage>("Canvas/HUD/Buttons/ButtonMenu/Image")->sprite.name, "ui/icon_play");
  Click("Canvas/HUD/Paused/Panel/ButtonResume");
  EXPECT_TRUE(GameControl::IsGamePlaying());
  Frames(1);
  EXPECT_FALSE(Find("Canvas/HUD/Paused")->ActiveSelf());
  EXPECT_FALSE(Find("Canvas/HUD/Buttons/ButtonPerk")->ActiveSelf()) << "no perk menu in this level";
}

}  // namespace
}  // namespace game
