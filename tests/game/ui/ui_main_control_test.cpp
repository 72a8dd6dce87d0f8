// The interface controller: taps on the world, Escape, the perk menu's time, the canvas scale and
// the real-time fades, played with pointer and key events on the small level.
#include <gtest/gtest.h>

#include "engine/display/screen.h"
#include "game/build/indicator_control.h"
#include "game/core/game_control.h"
#include "game/core/garn.h"
#include "game/ui/ui_build_button.h"
#include "game/ui/ui_main_control.h"
#include "game/ui/ui_tower_view.h"
#include "ui_fixture.h"

namespace game {
namespace {

// Drives the shipped interface through queued pointer and key events and reads the outcome from
// the controller, the build button, the tower view and the game state. A test loads its level with
// Level, then usually places towers with BuildGun, which goes through the build menu itself, so a
// broken menu also fails the tower tests. Input takes effect in the next frame, hence the frames
// or seconds run between an event and its check. Fades and the perk menu's time are stepped with
// real seconds instead, because they must advance while the time scale is 0.
class UIMainControlTest : public testing::UiFixture {
 protected:
  // Builds a gun on a tile through the menu and lets its construction finish.
  UnitTower* BuildGun(int column, int row) {
    TapTile(column, row);
    // The menu fades in after the tap, so the click waits for it; the two seconds further down
    // cover the construction.
    Seconds(0.3);
    Click("Canvas/BuildMenu/Buttons/BuildButton");
    Seconds(2);
    // Null when nothing was built, so callers assert on the result before they use it.
    return Towers().empty() ? nullptr : Towers().back();
  }
  // Both halves are needed: hasBuildInfo is already set while the menu is still fading in, and
  // opacity alone does not tell that a build point was chosen.
  static bool MenuShown() {
    return UIBuildButton::Instance()->hasBuildInfo && OpacityOf("Canvas/BuildMenu") > 0.99f;
  }
};

TEST_F(UIMainControlTest, ATapOnATowerShowsItsPanelAndATapOnTheGroundClearsItThenAsksTheBuildPoint) {
  Level();
  UnitTower* gun = BuildGun(1, 1);
  ASSERT_NE(gun, nullptr);
  TapTile(1, 1);
  EXPECT_EQ(UITowerView::Instance()->currentTower.Get(), gun);
  EXPECT_EQ(IndicatorControl::Instance()->currentTower.Get(), gun);
  EXPECT_FALSE(UIBuildButton::Instance()->hasBuildInfo) << "the build menu gave way to the tower panel";

  // One tap on an empty tile does two things: the panel and the range display are cleared at once,
  // while the build menu needs the 0.3 s below to fade in.
  TapTile(4, 2);
  EXPECT_FALSE(UITowerView::IsOn());
  EXPECT_EQ(IndicatorControl::Instance()->currentTower.Get(), nullptr) << "the range display is cleared";
  Seconds(0.3);
  EXPECT_TRUE(MenuShown()) << "the same tap asked about the build point";
}

TEST_F(UIMainControlTest, EscapePausesAndResumesExceptWhereItBelongsToAPanelOrTheLevelIsOver) {
  Level();
  Key(engine::Key::Escape);
  EXPECT_TRUE(GameControl::IsGamePaused());
  EXPECT_EQ(log.Count("_PauseGame"), 1);
  Key(engine::Key::Escape);
  EXPECT_TRUE(GameControl::IsGamePlaying());
  EXPECT_EQ(log.Count("_ResumeGame"), 1);

  // With the tower panel open, Escape closes the panel and does not pause.
  ASSERT_NE(BuildGun(0, 0), nullptr);
  TapTile(0, 0);
  ASSERT_TRUE(UITowerView::IsOn());
  Key(engine::Key::Escape);
  EXPECT_FALSE(UITowerView::IsOn());
  EXPECT_TRUE(GameControl::IsGamePlaying());

  GameControl::GameOver(true);
  Key(engine::Key::Escape);
  EXPECT_TRUE(GameControl::IsGameOver());
  // Still 1, from the very first Escape: neither the press that closed the panel nor the one after
  // the game's end raised another pause.
  EXPECT_EQ(log.Count("_PauseGame"), 1);
}

TEST_F(UIMainControlTest, EscapeDuringADragGivesTheDragBackAndNothingElseHappensThatFrame) {
  Level("{}", "DragNDrop");
  const engine::Vec2 button = CentreOf("Canvas/BuildMenu/Buttons/BuildButton");
  Queue(engine::InputEvent::Type::MouseMove, button);
  // No release is queued, so the drag is still under way when Escape arrives.
  Queue(engine::InputEvent::Type::MouseButton, button, true);
  Frames(2);
  ASSERT_TRUE(BuildManager::InDragNDrop());
  Key(engine::Key::Escape);
  EXPECT_TRUE(GameControl::IsGamePlaying()) << "no pause";
  EXPECT_FALSE(BuildManager::InDragNDrop());
  EXPECT_TRUE(Towers().empty());
}

TEST_F(UIMainControlTest, TwoFingersOnTheScreenMakeNoWorldTap) {
  engine::Input::SetTouchMode(true);
  Level();
  // Both land in one frame: the first finger's press comes with a second finger down.
  Queue(engine::InputEvent::Type::TouchDown, ScreenOf(Tile(4, 0)), false, 7);
  Queue(engine::InputEvent::Type::TouchDown, ScreenOf(Tile(2, 2)), false, 8);
  Frames(1);
  // Both fingers also lift in one frame, so there is no frame in which just one of the two is down
  // and could pass for a tap.
  Queue(engine::InputEvent::Type::TouchUp, ScreenOf(Tile(4, 0)), false, 7);
  Queue(engine::InputEvent::Type::TouchUp, ScreenOf(Tile(2, 2)), false, 8);
  Frames(2);
  EXPECT_FALSE(UIBuildButton::Instance()->hasBuildInfo);
  // One finger alone is a tap.
  TapTile(2, 2, true);
  EXPECT_TRUE(UIBuildButton::Instance()->hasBuildInfo);
}

TEST_F(UIMainControlTest, APressOnTheInterfaceNeverReachesTheWorldEvenWhenTheButtonHidesItself) {
  Level();
  // The next-wave button moved over a tile: pressing it spawns and sends it away at once.
  engine::GuiRect* spawn = Get<engine::GuiRect>("Canvas/HUD/ButtonSpawn");
  const engine::Vec2 tile = ScreenOf(Tile(3, 2));
  spawn->SetScreenPosition(tile + engine::Vec2{spawn->ScreenSize().x / 2, spawn->ScreenSize().y / 2});
  Frames(1);
  // The test proves nothing unless the button really covers the tile here; otherwise the tap would
  // be a plain tap on the world.
  ASSERT_EQ(engine::GuiEvents::RaycastScreen(tile), Find("Canvas/HUD/ButtonSpawn"));
  auto* button = Get<engine::GuiButton>("Canvas/HUD/ButtonSpawn");
  // The button's own click listeners are replaced by an empty one, so the only thing that can move
  // it is the press handler below.
  button->onClick.clear();
  button->AddListener([] {});
  auto* hider = Find("Canvas/HUD/ButtonSpawn")->Add<engine::GuiPointerCallbacks>();
  // Moves the button on the press rather than the release: whatever looks under the pointer later
  // in that same frame finds no interface there any more.
  hider->onDown = [spawn](const engine::PointerEvent&) { spawn->position = {0, 99999}; };
  Tap(tile);
  EXPECT_NE(engine::GuiEvents::RaycastScreen(tile), Find("Canvas/HUD/ButtonSpawn")) << "it went away";
  EXPECT_FALSE(UIBuildButton::Instance()->hasBuildInfo) << "the press was the button's, not the tile's";
}

TEST_F(UIMainControlTest, APressAndReleaseInsideOneFrameCountOnceEach) {
  engine::Input::SetTouchMode(true);
  Level();
  TapTile(2, 1, true);
  Seconds(0.3);
  const engine::Vec2 button = CentreOf("Canvas/BuildMenu/Buttons/BuildButton");
  for (int tap = 1; tap <= 2; ++tap) {
    // Down and up between two frames: the first tap selects the type, the second builds it once.
    Queue(engine::InputEvent::Type::TouchDown, button);
    Queue(engine::InputEvent::Type::TouchUp, button);
    Frames(3);
    // Counted twice, the first tap would both select and build, giving 1 instead of 0. The three
    // frames before the check leave time for such a repeat to show.
    EXPECT_EQ(Towers().size(), tap == 1 ? 0u : 1u) << "tap " << tap;
    if (tap == 1) {
      EXPECT_EQ(UIBuildButton::Instance()->currentButtonID, 0);
    }
  }
}

TEST_F(UIMainControlTest, ClosingThePerkMenuRunsTimeAgainOnlyForALevelStillPlayingAtNormalSpeed) {
  struct Case {
    const char* meanwhile;
    double timeScale;
  };
  // Each row names what happens between closing the menu and the check. With nothing in between
  // the scale returns to 1; a pause must keep its 0 and fast-forward its 2.5, so the closing may
  // not blindly write 1.
  const Case cases[] = {{"nothing", 1}, {"paused", 0}, {"fast-forward", 2.5}};
  for (const Case& c : cases) {
    Level();
    UIMainControl::OnPerkMenu();
    EXPECT_TRUE(GameControl::IsGamePaused()) << c.meanwhile;
    EXPECT_EQ(engine::Time::TimeScale(), 0) << c.meanwhile;
    UIMainControl::ClosePerkMenu();
    const std::string what = c.meanwhile;
    if (what == "paused") GameControl::PauseGame();
    if (what == "fast-forward") GameControl::FastForward(true);
    // Real seconds, since the closing has to finish while the time scale can still be 0.
    world.RealSeconds(0.3);
    EXPECT_DOUBLE_EQ(engine::Time::TimeScale(), c.timeScale) << c.meanwhile;
  }
}

TEST_F(UIMainControlTest, TheLevelsEndGoesToTheVictorySubscribers) {
  Level();
  // Static because the unary plus turns the lambda into a plain function pointer, which cannot
  // capture a local. It is cleared since a static keeps its contents when the test is repeated in
  // one process.
  static std::vector<bool> heard;
  heard.clear();
  UIMainControl::OnVictory.Subscribe(+[](bool won) { heard.push_back(won); });
  GameControl::GameOver(true);
  EXPECT_EQ(heard, std::vector<bool>{true});
}

TEST_F(UIMainControlTest, FadesRunOnRealTimeWhileTheGameIsStopped) {
  Level();
  engine::GuiGroup* group = Get<engine::GuiGroup>("Canvas/BuildMenu");
  engine::Time::SetTimeScale(0);
  UIMainControl::FadeIn(group, 0.5f);
  world.RealSeconds(0.25);
  // 0.25 s of a 0.5 s fade is half way; the tolerance allows for the size of a frame step.
  EXPECT_NEAR(group->opacity, 0.5f, 0.05f);
  world.RealSeconds(0.3);
  // 0.25 + 0.3 = 0.55 s is past the end, so the opacity must land on exactly 1, not merely near
  // it.
  EXPECT_EQ(group->opacity, 1);
  engine::SceneObject* tooltip = Find("Canvas/BuildMenu/Tooltip");
  tooltip->SetActive(true);
  UIMainControl::FadeOut(group, 0.2f, tooltip);
  world.RealSeconds(0.25);
  EXPECT_EQ(group->opacity, 0);
  EXPECT_FALSE(tooltip->ActiveSelf()) << "the object goes when its fade-out ends";
}

// One row of the table: the scaler's settings and the screen size go in before loading, factor and
// modeAfter are what must come out. modeAfter differs from mode where the limit makes the
// controller switch it.
struct ScaleCase {
  engine::GuiScaleMode mode;
  float referenceWidth, scale;
  int screenWidth, screenHeight;
  bool limit;
  float factor;  // canvas units per pixel
  engine::GuiScaleMode modeAfter;
};

class ScaleFactorTest : public UIMainControlTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleFactorTest, ComesFromTheFirstScalerAfterTheScreenPickedItsMode) {
  const ScaleCase c = GetParam();
  // The size must be set before the level loads, because the mode is picked from it as the level
  // starts.
  engine::Screen::SetSize(c.screenWidth, c.screenHeight);
  // With match at 0 the width alone decides: 1279 x 720 against a reference of 1280 x 720 gives
  // 1280/1279, although the heights agree.
  Level(std::string(R"({"#UIMainControl.limitScale": )") + (c.limit ? "true" : "false") +
        R"(, "#GuiScaler.match": 0, "#GuiScaler.mode": ")" +
        (c.mode == engine::GuiScaleMode::ConstantPixels ? "ConstantPixels" : "ScaleWithScreen") +
        R"(", "#GuiScaler.scale": )" + std::to_string(c.scale) + R"(, "#GuiScaler.referenceSize": [)" +
        std::to_string(c.referenceWidth) + ", 720]}");
  EXPECT_EQ(Get<engine::GuiScaler>("Canvas")->mode, c.modeAfter);
  EXPECT_NEAR(UIMainControl::GetScaleFactor(), c.factor, 1e-3f);
}

// A fixed scale of 2 spreads one canvas unit over two pixels, hence 0.5 units per pixel. The
// limited rows sit on the border, 1280 keeping pixels and 1279 scaling, and each starts in the
// opposite mode so that a switch has to happen.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScaleFactorTest,
    ::testing::Values(
        // Scaling with the screen: the reference width over the screen's.
        ScaleCase{engine::GuiScaleMode::ScaleWithScreen, 1280, 1, 1920, 1080, false, 1280.0f / 1920,
                  engine::GuiScaleMode::ScaleWithScreen},
        ScaleCase{engine::GuiScaleMode::ConstantPixels, 1280, 2, 1920, 1080, false, 0.5f,
                  engine::GuiScaleMode::ConstantPixels},
        // Limited: a screen as wide as the reference or wider keeps pixels; a narrower one scales.
        ScaleCase{engine::GuiScaleMode::ScaleWithScreen, 1280, 1, 1280, 720, true, 1,
                  engine::GuiScaleMode::ConstantPixels},
        ScaleCase{engine::GuiScaleMode::ConstantPixels, 1280, 1, 1279, 720, true, 1280.0f / 1279,
                  engine::GuiScaleMode::ScaleWithScreen}));

}  // namespace
}  // namespace game
