// Tower unlocks: which rule opens which type, that keys are only ever set, and that the build
// menu's filter takes out exactly the locked types.

#include <gtest/gtest.h>

#include <array>

#include "game/progress/key_save.h"
#include "game/progress/progress_fixture.h"
#include "game/progress/stars.h"
#include "game/progress/tower_unlock.h"

namespace game {
namespace {

// Sets up stars, purchases and unlock keys, then checks the two halves of the unlock rules.
// CheckTowerUnlock() turns a level name, the stars and the purchase count into saved keys, and
// FilterLockedTowers() reads those keys to thin out a tower list. Both the helper Open() and the
// case tables use the order of kTowerLocks.
class TowerUnlockTest : public test::ProgressFixture {
 protected:
  // Stars collected level by level, three a level, over the shipped level group.
  void SetStars(int stars) {
    // Only sets flags and clears none, so a caller that goes from more stars to fewer must clear
    // them first. With 29, nine levels get three stars and the tenth gets two.
    platform::LevelProgress& levels = Stores().Levels();
    for (const std::string& level : levels.LevelNames())
      for (const char* flag : kStarFlags)
        if (stars-- > 0) levels.SetBool(level, flag, true);
    // The count drops below zero once there are more flags than stars, so a positive rest means
    // that the levels ran out.
    ASSERT_LE(stars, 0) << "the level group has too few levels";
  }
  void LockAll() {
    for (const TowerLock& lock : kTowerLocks) Stores().Saves().SaveBool(lock.key, false);
  }
  // Laser, power buff, ice, lightning.
  std::array<bool, 4> Open() {
    std::array<bool, 4> open{};
    for (std::size_t i = 0; i < 4; ++i) open[i] = Stores().Saves().LoadBool(kTowerLocks[i].key);
    return open;
  }
};

TEST_F(TowerUnlockTest, LevelStarsAndPurchasesEachOpenTheirTypes) {
  struct Case {
    const char* level;
    int stars;
    int purchases;
    std::array<bool, 4> open;
  };
  // Level 6 opens the laser. Power buff, ice and lightning open at 30, 45 and 60 stars, or at 1, 2
  // and 3 purchases. The last two rows meet every star and purchase rule, yet open nothing because
  // of the level's name.
  const Case cases[] = {
      {"Level 05", 29, 0, {false, false, false, false}},
      {"Level 06", 29, 0, {true, false, false, false}},
      {"Level 05", 30, 0, {false, true, false, false}},
      {"Level 05", 44, 0, {false, true, false, false}},
      {"Level 05", 45, 0, {false, true, true, false}},
      {"Level 05", 60, 0, {false, true, true, true}},
      {"Level 05", 0, 1, {false, true, false, false}},
      {"Level 05", 0, 2, {false, true, true, false}},
      {"Level 05", 0, 3, {false, true, true, true}},
      {"Level 05", 0, 7, {false, true, true, true}},
      {"Level 12", 0, 0, {true, false, false, false}},
      {"Try Laser", 90, 3, {false, false, false, false}},
      {"Endless Mode", 90, 3, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    for (const std::string& level : Stores().Levels().LevelNames())
      for (const char* flag : kStarFlags) Stores().Levels().SetBool(level, flag, false);
    SetStars(c.stars);
    Stores().Saves().SaveInt(KeySave::KeyPurchaseNum, c.purchases);
    // Needed before each check, since keys opened by the row before would otherwise stay open.
    LockAll();
    CheckTowerUnlock(c.level);
    EXPECT_EQ(Open(), c.open) << c.level << ", " << c.stars << " stars, " << c.purchases << " packs";
  }
}

TEST_F(TowerUnlockTest, AnOpenTypeIsNeverClosedAgain) {
  LockAll();
  // There are no stars and no purchases here, so no rule would open ice; it can only stay open
  // because the check leaves it alone.
  Stores().Saves().SaveBool(KeySave::KeyUnlockIce, true);
  CheckTowerUnlock("Level 01");
  EXPECT_EQ(Open(), (std::array<bool, 4>{false, false, true, false}));
}

TEST_F(TowerUnlockTest, TheFilterRemovesEveryTowerOfALockedTypeAndKeepsTheOrderOfTheRest) {
  std::vector<engine::Ref<UnitTower>> towers = MakeTowers(7);
  // The filter goes by name, not by position. One locked name appears twice to show that every
  // match goes.
  const char* names[] = {"Power Buff Tower 1", "Gun Tower 1",   "Ice Tower 1", "Lighting Beam 1",
                         "Power Buff Tower 1", "Laser Tower 1", "Ice Tower 2"};
  for (std::size_t i = 0; i < 7; ++i) towers[i]->unitName = names[i];
  struct Case {
    std::array<bool, 4> open;
    std::vector<std::size_t> kept;
  };
  // In the first row power buff and ice are locked, so positions 0 and 4 and then 2 drop out,
  // leaving 1, 3, 5 and 6.
  const Case cases[] = {
      {{true, false, false, true}, {1, 3, 5, 6}},  // only the first tier carries the lock
      {{true, true, true, true}, {0, 1, 2, 3, 4, 5, 6}},
      {{false, false, false, false}, {1, 6}},
      {{false, true, true, false}, {0, 1, 2, 4, 6}},
  };
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < 4; ++i) Stores().Saves().SaveBool(kTowerLocks[i].key, c.open[i]);
    // The filter shortens the list it is given, so each row works on a copy.
    std::vector<engine::Ref<UnitTower>> buildable = towers;
    FilterLockedTowers(buildable);
    std::vector<engine::Ref<UnitTower>> expected;
    for (std::size_t i : c.kept) expected.push_back(towers[i]);
    EXPECT_EQ(buildable.size(), expected.size());
    // Compares the towers themselves, because positions 0 and 4 share a name. The bound keeps the
    // loop inside both lists when the sizes differ, as the check above does not stop the test.
    for (std::size_t i = 0; i < std::min(buildable.size(), expected.size()); ++i)
      EXPECT_EQ(buildable[i].Get(), expected[i].Get()) << i;
  }
}

}  // namespace
}  // namespace game
