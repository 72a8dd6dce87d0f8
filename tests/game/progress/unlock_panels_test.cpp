// The menus' star counter and tower-unlock panel, and the designer's lock and unlock controls.

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/gui/gui_graphics.h"
#include "game/progress/check_unlock_shop.h"
#include "game/progress/demo_controls.h"
#include "game/progress/key_save.h"
#include "game/progress/progress_fixture.h"
#include "game/progress/tower_unlock.h"

namespace game {
namespace {

// Builds small menu scenes from text, lets their components read the saves, and checks the texts,
// pictures and visible objects that result. The panel fills its four slots when the scene loads
// and again on UpdateCheckUnlock(), while OpenPopUp() fills the purchase popup on its own. Saves
// therefore have to be set before the load or before the call that reads them. Slots 0 to 3 stand
// for laser, power buff, ice and lightning.
class UnlockPanelsTest : public test::ProgressFixture {
 protected:
  // Four slots of a canvas, a buy and a try button and a text each, and the purchase popup.
  void ShowPanel() {
    // The objects and the four reference lists grow side by side, so index i means the same slot
    // in each array of the component.
    std::string objects, canvases, buys, tries, texts;
    for (int i = 0; i < 4; ++i) {
      const std::string n = std::to_string(i);
      // Each group of objects ends in a comma because the popup and the other fixed objects follow
      // it. The reference lists put theirs in front instead, as nothing follows their last entry.
      objects += R"({"name": "Canvas)" + n + R"("}, {"name": "Buy)" + n + R"("}, {"name": "Try)" + n +
                 R"("}, {"name": "Text)" + n + R"(", "components": [{"class": "GuiText"}]},)";
      const std::string comma = i ? ", " : "";
      canvases += comma + R"({"ref": "Canvas)" + n + R"("})";
      buys += comma + R"({"ref": "Buy)" + n + R"("})";
      tries += comma + R"({"ref": "Try)" + n + R"("})";
      texts += comma + R"({"ref": "Text)" + n + R"("})";
    }
    ASSERT_TRUE(LoadScene("Shop", R"({"objects": [)" + objects + R"(
      {"name": "Popup", "active": false}, {"name": "Picture", "components": [{"class": "GuiImage"}]},
      {"name": "Message", "components": [{"class": "GuiText"}]},
      {"name": "Panel", "components": [{"class": "CheckUnlockShop", "ShopCanVas": [)" +
                                      canvases + R"(], "BuyButton": [)" + buys + R"(], "TryButton": [)" +
                                      tries + R"(], "TextBtn": [)" + texts + R"(],
        "ListSpriteTower": [{"sprite": "one"}, {"sprite": "two"}, {"sprite": "three"}],
        "TowerImages": {"ref": "Picture"}, "PurchaseTxt": {"ref": "Message"}, "PopupItem": {"ref": "Popup"}}]}]})"));
  }
  engine::SceneObject* Object(const std::string& name) {
    return engine::SceneManager::ActiveScene()->FindPath(name);
  }
  bool Shown(const std::string& name) { return Object(name)->ActiveSelf(); }
  std::string Text(const std::string& name) { return Object(name)->Get<engine::GuiText>()->text; }
};

TEST_F(UnlockPanelsTest, EachSlotShowsWhetherItsTowerIsOpenAndWhatOpensIt) {
  // Laser and ice open, power buff and lightning locked; the locked laser slot keeps its buttons.
  Stores().Saves().SaveBool(KeySave::KeyUnlockLaser, true);
  Stores().Saves().SaveBool(KeySave::KeyUnlockIce, true);
  ShowPanel();
  EXPECT_EQ(CheckUnlockShop::CheckUnlockInit(), Object("Panel")->Get<CheckUnlockShop>());
  // An open slot describes its tower, a locked one names the rule that opens it.
  const char* texts[] = {"High Damage", "Collect 30 Stars To Unlock", "Damage & Slow Targets (Aoe)",
                         "Collect 60 Stars To Unlock"};
  const bool open[] = {true, false, true, false};
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(Text("Text" + n), texts[i]);
    EXPECT_EQ(Shown("Canvas" + n), open[i]) << i;
    EXPECT_EQ(Shown("Buy" + n), !open[i]) << i;
    EXPECT_EQ(Shown("Try" + n), !open[i]) << i;
  }

  Democall::DemoLock();  // closes ice, power buff and lightning; the laser stays open
  // DemoLock() leaves the laser alone, so its key is closed by hand to reach the text of a locked
  // laser slot.
  Stores().Saves().SaveBool(KeySave::KeyUnlockLaser, false);
  // Gives the check below a known start: for the other slots an update shows the buttons of a
  // locked tower, and doing the same for the laser would turn this one on.
  Object("Buy0")->SetActive(false);
  // The scene is not loaded again, so this call brings the changed keys into the slots.
  Object("Panel")->Get<CheckUnlockShop>()->UpdateCheckUnlock();
  EXPECT_EQ(Text("Text0"), "Unlock At level 6");
  EXPECT_FALSE(Shown("Canvas0"));
  EXPECT_FALSE(Shown("Buy0"));  // left as it was
  EXPECT_EQ(Text("Text2"), "Collect 45 Stars To Unlock");
}

TEST_F(UnlockPanelsTest, ThePopupCountsThePacksStillToBuy) {
  ShowPanel();
  CheckUnlockShop* panel = Object("Panel")->Get<CheckUnlockShop>();
  struct Case {
    int numTower;
    int bought;
    const char* text;
    const char* picture;
  };
  // The number left is numTower minus the packs bought, with a 0 put in front: 3 - 1 gives 02, and
  // 2 - 3 gives 0-1. The picture is the sprite at numTower - 1. The last row expects the text and
  // picture of the row before it, so those two must stay in this order.
  const Case cases[] = {
      {2, 0, "Purchase 2 time any coins pack to unlock !\n(02  Left)", "two"},
      {1, 0, "Purchase 1 time anuy coins pack to nlock !\n(01  Left)", "one"},
      {3, 1, "Purchase 3 time any coins pack to unlock !\n(02  Left)", "three"},
      {2, 3, "Purchase 2 time any coins pack to unlock !\n(0-1  Left)", "two"},
      {4, 3, "Purchase 2 time any coins pack to unlock !\n(0-1  Left)", "two"},  // unchanged
  };
  for (const Case& c : cases) {
    Stores().Saves().SaveInt(KeySave::KeyPurchaseNum, c.bought);
    // Closed again for each row, so the check at the end proves that this call opened it, even for
    // a numTower that changes nothing else.
    Object("Popup")->SetActive(false);
    panel->OpenPopUp(c.numTower);
    EXPECT_EQ(Text("Message"), c.text) << c.numTower;
    EXPECT_EQ(Object("Picture")->Get<engine::GuiImage>()->sprite.name, c.picture) << c.numTower;
    EXPECT_TRUE(Shown("Popup"));
  }
}

TEST_F(UnlockPanelsTest, TheStarCounterShowsTheCountsAndOpensEveryTower) {
  // All locks are closed first, so any key found open at the end was opened by loading the menu.
  for (const TowerLock& lock : kTowerLocks) Stores().Saves().SaveBool(lock.key, false);
  Stores().Levels().SetBool("Level 01", "star_1", true);
  Stores().Levels().SetBool("Level 02", "star_2", true);
  Stores().Levels().SetBool("Level 02", "star_3", true);
  // The counter component sits on the same object as the text that it writes to, and StarNum
  // refers back to that object.
  ASSERT_TRUE(LoadScene("Menu", R"({"objects": [
    {"name": "Stars", "components": [{"class": "GuiText"}, {"class": "CheckStarLevel", "StarNum": {"ref": "Stars"}}]}]})"));
  const int available = 3 * static_cast<int>(Stores().Levels().LevelNames().size());
  EXPECT_EQ(Text("Stars"), "3 / " + std::to_string(available));
  // Three stars are far below the 30 that the first star rule asks for, so the towers are opened
  // by the counter itself and not by progress.
  for (const TowerLock& lock : kTowerLocks) EXPECT_TRUE(Stores().Saves().LoadBool(lock.key)) << lock.key;
}

}  // namespace
}  // namespace game
