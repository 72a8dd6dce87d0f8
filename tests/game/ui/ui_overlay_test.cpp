// Health bars, floating texts and construction bars over the units of the small level.
#include <gtest/gtest.h>

#include "game/combat/text_overlay.h"
#include "game/ui/ui_building_overlay.h"
#include "game/ui/ui_text_overlay.h"
#include "game/ui/ui_unit_overlay.h"
#include "game/waves/spawn_manager.h"
#include "game/waves/unit_creep.h"
#include "ui_fixture.h"

namespace game {
namespace {

// Plays creeps and towers on the small level and watches the pooled elements drawn over them. A
// health bar is checked a frame after the damage, whereas a floating text takes its element within
// the call. The bar and text pools start with 20 elements, and the text pool grows when all are
// taken. Positions are compared in pixels, with the unit's world position projected through the
// camera.
class UIOverlayTest : public testing::UiFixture {
 protected:
  // Starts a wave and returns the first creep not marked destroyed, or null; the two frames give
  // the spawner time to put one out.
  UnitCreep* Creep() {
    SpawnManager::Spawn();
    Frames(2);
    for (UnitCreep* c : engine::Scene::FindAll<UnitCreep>())
      if (!c->destroyed) return c;
    return nullptr;
  }
  static int BarsShown() {
    int n = 0;
    for (const auto& bar : UIUnitOverlayManager::GetInstance()->unitOverlayList)
      n += bar->Object().ActiveInHierarchy() ? 1 : 0;
    return n;
  }
};

TEST_F(UIOverlayTest, AHurtUnitGetsOneBarThatFollowsItAndGoesOnceItIsWholeAgain) {
  Level();
  ASSERT_EQ(UIUnitOverlayManager::GetInstance()->unitOverlayList.size(), 20u);
  UnitCreep* creep = Creep();
  ASSERT_NE(creep, nullptr);
  EXPECT_EQ(BarsShown(), 0);
  creep->DamageHP(creep->HP / 4);
  // A quarter of what is left, not of the full health: if both hits go through whole, 9/16 remain
  // and the unit survives.
  creep->DamageHP(creep->HP / 4);
  Frames(1);
  EXPECT_EQ(BarsShown(), 1) << "damaged twice, one bar";
  const UIUnitOverlay& bar = *UIUnitOverlayManager::GetInstance()->unitOverlayList[0];
  EXPECT_NEAR(bar.sliderHP->value, creep->HP / creep->defaultHP, 1e-4f);
  const engine::Vec2 over = ScreenOf(creep->GetTransform().Position() + engine::Vec3{0, 1, 0});
  EXPECT_NEAR(bar.rectT->ScreenMin().y, over.y, 1) << "the bar stands on the point above the unit";
  // Health is written directly, without a healing call, so the manager has to notice the full
  // value itself in its next frame.
  creep->HP = creep->defaultHP;
  Frames(1);
  EXPECT_EQ(BarsShown(), 0);
  EXPECT_TRUE(UIUnitOverlayManager::GetInstance()->unitList.empty());
}

TEST_F(UIOverlayTest, OverlaysSwitchedOffShowNothing) {
  Level(R"({"#UIMainControl.enableHPOverlay": false, "#UIMainControl.enableTextOverlay": false})");
  UnitCreep* creep = Creep();
  ASSERT_NE(creep, nullptr);
  creep->DamageHP(1);
  Frames(1);
  EXPECT_FALSE(Find("Canvas/Overlays/HealthBars")->ActiveSelf());
  for (const auto& text : UITextOverlay::Instance()->textOverlayList) EXPECT_TRUE(text->text.empty());
}

TEST_F(UIOverlayTest, FloatingTextsArePooledSizedByTheirScaleAndStopWithTheGame) {
  Level();
  UITextOverlay& texts = *UITextOverlay::Instance();
  ASSERT_EQ(texts.textOverlayList.size(), 20u);
  texts.defaultFontSize = 16;
  // No frame runs in this loop, so no text can end: the first 20 use up the pool and the last adds
  // an element. Names count from 0, hence "Text 20". The size is 16 * 1.5 = 24.
  for (int i = 0; i < 21; ++i) TextOverlay({0, 0, 3}, std::to_string(i), 1.5f);
  ASSERT_EQ(texts.textOverlayList.size(), 21u);
  EXPECT_EQ(texts.textOverlayList[20]->Object().Name(), "Text 20");
  EXPECT_EQ(texts.textOverlayList[0]->size, 24);
  texts.defaultFontSize = 15;
  world.Frames(60);  // the first ones end
  TextOverlay({0, 0, 3}, "late", 1.5f);
  // The new text may land in whichever element is free, so it is looked up by its content.
  engine::GuiText* late = nullptr;
  for (const auto& t : texts.textOverlayList)
    if (t->text == "late") late = t.Get();
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->size, 22) << "22.5 to the even neighbour";

  engine::Time::SetTimeScale(0);
  const float alpha = late->color.a;
  world.RealSeconds(2);
  EXPECT_EQ(late->text, "late") << "frozen while the game stands still";
  EXPECT_EQ(late->color.a, alpha);
  engine::Time::SetTimeScale(1);
  world.Frames(70);
  EXPECT_TRUE(late->text.empty());
  EXPECT_FALSE(late->Object().ActiveSelf());
}

TEST_F(UIOverlayTest, AConstructionBarRunsUnderATowerWhileItIsBuilt) {
  Level();
  TapTile(2, 1);
  Seconds(0.3);
  Click("Canvas/BuildMenu/Buttons/BuildButton");
  const engine::GuiSlider& bar = *UIBuildingOverlay::GetInstance()->buildingBarList[0];
  ASSERT_TRUE(bar.Object().ActiveInHierarchy());
  Seconds(0.5);
  EXPECT_GT(bar.value, 0.1f);
  EXPECT_LT(bar.value, 1);
  const engine::Vec2 foot = ScreenOf(Towers()[0]->GetTransform().Position());
  // Screen y grows upwards, so a smaller value lies lower.
  EXPECT_LT(bar.Object().Get<engine::GuiRect>()->ScreenMin().y, foot.y) << "under the tower";
  Seconds(2);
  EXPECT_FALSE(bar.Object().ActiveInHierarchy());
}

}  // namespace
}  // namespace game
