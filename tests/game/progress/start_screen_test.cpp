// The start screen's work on the saves: first-run defaults, the endless-mode gate, the
// first-purchase offer, the base-stat capture, and the same set-up for a level opened directly.

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/gui/gui_controls.h"
#include "game/core/databases.h"
#include "game/progress/key_save.h"
#include "game/progress/progress_fixture.h"
#include "game/progress/stars.h"
#include "game/progress/start_control.h"
#include "game/progress/tower_unlock.h"
#include "platform/clock.h"

namespace game {
namespace {

// Loads a small start screen and reads what it did from the saves and from the three objects
// StartControl refers to. The work happens as the scene loads, so a test sets stars and purchases
// first and then calls ShowStartScreen(). Each call is one more visit against the same stores,
// which lets a test change the saves in between and see what the next visit rewrites. The last two
// tests reach the same set-up without this scene, through PrepareSavesAsStartScreen() and through
// a GameControl object.
constexpr const char* kStartScreen = R"({"objects": [
  {"name": "Endless", "components": [{"class": "GuiButton"}]},
  {"name": "Lock"},
  {"name": "Offer", "active": false},
  {"name": "Start", "components": [
    {"class": "StartSave"},
    {"class": "StartControl", "EndlessButton": {"ref": "Endless"}, "LockImage": {"ref": "Lock"},
     "FirstPurchaseObj": {"ref": "Offer"}}]}]})";

class StartScreenTest : public test::ProgressFixture {
 protected:
  void SetUp() override {
    // A fixed time with its own offset lets the tests compare the dates written by the first visit
    // as exact text.
    Stores().SetClock(
        std::make_unique<platform::ManualClock>(*platform::DateTime::Parse("2026-12-24T10:00:00+01:00", 0)));
  }
  void ShowStartScreen() { ASSERT_TRUE(LoadScene("Start", kStartScreen)); }
  engine::SceneObject* Object(const char* name) {
    return engine::SceneManager::ActiveScene()->FindPath(name);
  }
  bool EndlessOpen() { return Object("Endless")->Get<engine::GuiButton>()->interactable; }
  bool LockShown() { return Object("Lock")->ActiveSelf(); }
  bool OfferShown() { return Object("Offer")->ActiveSelf(); }
  void SetStars(int stars) {
    // Writes every star flag, true until the count is used up and false from there on, so a case
    // with fewer stars also clears those of the case before. With 44, fourteen levels get three
    // stars and the fifteenth gets two.
    for (const std::string& level : Stores().Levels().LevelNames())
      for (const char* flag : kStarFlags) Stores().Levels().SetBool(level, flag, stars-- > 0);
  }
  platform::SaveStore& Saves() { return Stores().Saves(); }
};

TEST_F(StartScreenTest, TheFirstVisitWritesEveryDefaultAndCapturesTheBaseStats) {
  ShowStartScreen();
  platform::SaveStore& saves = Saves();
  for (const char* key : {KeySave::KeyTutorial, KeySave::KeyAds, KeySave::KeyRate, KeySave::KeySound,
                          KeySave::KeyFirstPlay, KeySave::KeyHack, KeySave::KeyFirstVipDay}) {
    ASSERT_TRUE(saves.Read(key)) << key;
    // The comparison covers the stored type as well as the value: a key saved as the integer 0
    // would not equal SaveValue(false).
    EXPECT_EQ(*saves.Read(key), platform::SaveValue(false)) << key;
  }
  for (const char* key : {KeySave::KeyPurchaseNum, KeySave::KeyPopup, KeySave::KeyBestEndless,
                          KeySave::KeyVipLv, KeySave::KeyVipPoint}) {
    ASSERT_TRUE(saves.Read(key)) << key;
    EXPECT_EQ(*saves.Read(key), platform::SaveValue(0)) << key;
  }
  for (const char* key : {KeySave::KeyLastDay, KeySave::KeyLastVipDay}) {
    ASSERT_TRUE(saves.Read(key)) << key;
    EXPECT_EQ(std::get<platform::DateTime>(*saves.Read(key)).ToString(), "2026-12-24T10:00:00+01:00");
  }
  // The start screen leaves every lockable tower open, even on the first visit.
  for (const TowerLock& lock : kTowerLocks) EXPECT_TRUE(saves.LoadBool(lock.key)) << lock.key;
  EXPECT_FALSE(EndlessOpen());
  EXPECT_TRUE(LockShown());
  EXPECT_TRUE(OfferShown());
  const std::size_t templates = TowerDB::Load().size();
  // The upgrades write seven groups of four templates, so fewer than 28 would leave a group short.
  ASSERT_GE(templates, 28u);
  EXPECT_EQ(saves.LoadFloats(KeySave::SaveRange).size(), templates);
  EXPECT_EQ(saves.LoadFloats(KeySave::SaveBuffDamage).size(), templates);
  EXPECT_TRUE(log.Contains("Save2"));
  EXPECT_TRUE(log.Contains("Vao 2"));
}

TEST_F(StartScreenTest, TheEndlessModeOpensAtFortyFiveStarsAndTheOfferGoesWithTheFirstPack) {
  struct Case {
    int stars;
    int purchases;
    bool endless;
    bool offer;
  };
  // 44 and 45 stand on both sides of the gate. The other rows show that stars and purchases work
  // apart: one pack hides the offer but opens no endless mode, and 60 stars open it whatever was
  // bought.
  const Case cases[] = {
      {44, 0, false, true}, {45, 0, true, true}, {0, 1, false, false}, {60, 2, true, false}};
  for (const Case& c : cases) {
    // Saving this key also makes the visit a later one, so the first-run defaults do not write the
    // count back to 0.
    Saves().SaveInt(KeySave::KeyPurchaseNum, c.purchases);
    SetStars(c.stars);
    ShowStartScreen();
    EXPECT_EQ(EndlessOpen(), c.endless) << c.stars << " stars";
    EXPECT_EQ(LockShown(), !c.endless) << c.stars << " stars";
    EXPECT_EQ(OfferShown(), c.offer) << c.purchases << " packs";
  }
}

TEST_F(StartScreenTest, LosingOnlyThePurchaseCountRewritesTheDefaultsButKeepsTheBaseStats) {
  ShowStartScreen();
  Saves().SaveInt(KeySave::KeyVipLv, 3);
  Saves().SaveInt(KeySave::KeyBestEndless, 41);
  // Three values, far fewer than there are templates, so a new capture over this list would show
  // at once.
  std::vector<float> ranges = {9, 8, 7};
  Saves().SaveFloats(KeySave::SaveRange, ranges);
  ShowStartScreen();
  EXPECT_EQ(Saves().LoadInt(KeySave::KeyVipLv), 3);  // a later visit changes nothing
  // The purchase count alone tells a first run from a later one, so without it the next visit
  // writes all the defaults again and the 3 and 41 saved above go back to 0.
  Saves().Delete(KeySave::KeyPurchaseNum);
  ShowStartScreen();
  EXPECT_EQ(Saves().LoadInt(KeySave::KeyVipLv), 0);
  EXPECT_EQ(Saves().LoadInt(KeySave::KeyBestEndless), 0);
  EXPECT_EQ(Saves().LoadFloats(KeySave::SaveRange), ranges);
  // Three visits were made, and only the first and the third found no purchase count.
  EXPECT_EQ(log.Count("Vao 1"), 2);
}

TEST_F(StartScreenTest, ALevelOpenedDirectlyFindsTheSavesTheStartScreenWouldHaveLeft) {
  // A first run: as if the player had come through the start screen.
  PrepareSavesAsStartScreen();
  EXPECT_TRUE(Saves().Exists(KeySave::KeyPurchaseNum));
  EXPECT_TRUE(Saves().LoadBool(KeySave::KeyUnlockLighting));
  EXPECT_EQ(Saves().LoadFloats(KeySave::SaveCooldown).size(), TowerDB::Load().size());

  // A later run touches neither the unlocks nor the saved base stats...
  for (const TowerLock& lock : kTowerLocks) Saves().SaveBool(lock.key, false);
  // Two values cannot be mistaken for a fresh capture, which would hold one value per template.
  Saves().SaveFloats(KeySave::SaveCooldown, {1, 2});
  PrepareSavesAsStartScreen();
  for (const TowerLock& lock : kTowerLocks) EXPECT_FALSE(Saves().LoadBool(lock.key)) << lock.key;
  EXPECT_EQ(Saves().LoadFloats(KeySave::SaveCooldown), (std::vector<float>{1, 2}));

  // ...but base stats that were never captured are.
  Saves().Delete(KeySave::SaveRange);
  // The purchase count is still there, so this is a later run; the missing range list alone is
  // enough to have it captured.
  PrepareSavesAsStartScreen();
  EXPECT_EQ(Saves().LoadFloats(KeySave::SaveRange).size(), TowerDB::Load().size());
}

TEST_F(StartScreenTest, ALevelIsCreatedOnPreparedSaves) {
  // Nothing prepares the saves here by hand: loading a scene with just a GameControl has to do it.
  ASSERT_TRUE(LoadScene(
      "Direct", R"({"objects": [{"name": "GameControl", "components": [{"class": "GameControl"}]}]})"));
  EXPECT_TRUE(Saves().Exists(KeySave::KeyPurchaseNum));
  EXPECT_TRUE(Saves().Exists(KeySave::SaveRange));
}

}  // namespace
}  // namespace game
