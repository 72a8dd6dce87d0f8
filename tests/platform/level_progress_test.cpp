/*
 * Checks level names, flags, unlocking and scene loads without a running engine. LoadLevel passes
 * a scene request to the loader that the fixture installs, and the loader's report through
 * OnSceneLoaded sets the current level. Direct requests reach the loader inside the call,
 * asynchronous ones when the platform is pumped. Completion flags decide which levels are open,
 * while the current level decides what comes next.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "platform_fixture.h"

namespace platform {
namespace {

class LevelProgressTest : public test::PlatformTest {
 protected:
  void SetUp() override {
    // Must come first: the static reset closes an open platform, so running it later would discard
    // the one opened here together with its scene loader.
    PlatformTest::SetUp();
    Platform::OpenInMemory(test::Assets());
    // The engine stand-in: records each request and reports a replacing load straight back.
    Levels().SetSceneLoader([this](const std::string& scene, bool async) {
      loads.emplace_back(scene, async);
      // The report arrives while LoadLevel is still running for a direct load, so OnSceneLoaded
      // has to work when entered from inside it.
      Levels().OnSceneLoaded(scene);
    });
  }
  LevelProgress& Levels() { return Platform::Get().Levels(); }
  std::vector<std::pair<std::string, bool>> loads;
};

TEST_F(LevelProgressTest, TheGroupListsItsRegularLevelsInOrder) {
  const auto names = Levels().LevelNames(LevelProgress::kDefaultGroup);
  ASSERT_EQ(names.size(), 30u);
  EXPECT_EQ(names.front(), "Level 01");
  EXPECT_EQ(names[9], "Level 10");
  EXPECT_EQ(names.back(), "Level 30");
  // rfind with position 0 is a prefix test. The screen name "Level Select" has this prefix too, so
  // the count of 30 and the last name are what show that it is not listed.
  for (const auto& name : names) EXPECT_EQ(name.rfind("Level ", 0), 0u) << name;
  EXPECT_TRUE(Levels().LevelNames("No Such Group").empty());
  // Endless, try-out levels and screens are configured but not counted.
  for (const char* name :
       {"Endless Mode", "Try Laser", "Try Power", "Try Ice", "Try Lightning", "Start", "Level Select",
        "LevelSelect", "ShopScreen", "CashShop", "Upgrade", "LuckySpin", "Loading"})
    EXPECT_NE(Levels().Config().Find(name), nullptr) << name;
}

TEST_F(LevelProgressTest, FlagsAreKeptPerLevelAndCompletedIsOneOfThem) {
  EXPECT_FALSE(Levels().GetBool("Level 02", "star_1"));
  Levels().SetBool("Level 02", "star_1", true);
  Levels().SetBool("Level 02", "star_2", true);
  Levels().SetBool("Level 02", "star_2", false);
  EXPECT_TRUE(Levels().GetBool("Level 02", "star_1"));
  EXPECT_FALSE(Levels().GetBool("Level 02", "star_2"));
  EXPECT_FALSE(Levels().GetBool("Level 03", "star_1"));
  EXPECT_FALSE(Levels().IsCompleted("Level 02"));
  Levels().MarkCompleted("Level 02");
  EXPECT_TRUE(Levels().IsCompleted("Level 02"));
  // Completion is stored as an ordinary flag of the level, so GetBool sees what MarkCompleted
  // wrote.
  EXPECT_TRUE(Levels().GetBool("Level 02", LevelProgress::kCompletedFlag));
}

TEST_F(LevelProgressTest, EachCompletedLevelOpensTheNextOne) {
  EXPECT_EQ(Levels().LastUnlockedLevelName(), "Level 01");
  // The first level is open with nothing completed; the others depend on completion flags.
  EXPECT_TRUE(Levels().IsUnlocked("Level 01"));
  EXPECT_FALSE(Levels().IsUnlocked("Level 02"));
  Levels().MarkCompleted("Level 01");
  EXPECT_EQ(Levels().LastUnlockedLevelName(), "Level 02");
  Levels().MarkCompleted("Level 02");
  Levels().MarkCompleted("Level 03");
  EXPECT_EQ(Levels().LastUnlockedLevelName(), "Level 04");
  // A level completed out of order opens the one after it, and counts as open itself.
  Levels().MarkCompleted("Level 10");
  EXPECT_TRUE(Levels().IsUnlocked("Level 10"));
  EXPECT_TRUE(Levels().IsUnlocked("Level 11"));
  // Levels 01, 02, 03 and 10 are complete at this point, which opens 01 to 04, 10 and 11. Level 09
  // stays shut because neither it nor Level 08 is complete.
  EXPECT_FALSE(Levels().IsUnlocked("Level 09"));
  EXPECT_EQ(Levels().LastUnlockedLevelName(), "Level 11");
  Levels().MarkCompleted("Level 30");
  // The last level has no successor to open, so it is itself the last unlocked one.
  EXPECT_EQ(Levels().LastUnlockedLevelName(), "Level 30");
}

TEST_F(LevelProgressTest, NextLevelFollowsTheCurrentRegularLevelAndOtherwiseIsLevelSelect) {
  struct Case {
    const char* current;
    bool hasNext;
    const char* next;
  };
  const Case cases[] = {{"Level 01", true, "Level 02"},      {"Level 29", true, "Level 30"},
                        {"Level 30", false, "Level Select"}, {"Endless Mode", false, "Level Select"},
                        {"Try Ice", false, "Level Select"},  {"Start", false, "Level Select"}};
  // Before a scene is reported the current name is empty, and an empty name has no next level.
  EXPECT_EQ(Levels().CurrentLevelName(), "");
  EXPECT_FALSE(Levels().HasNextLevel());
  for (const Case& c : cases) {
    ASSERT_TRUE(Levels().LoadLevel(c.current, LoadMode::Direct));
    EXPECT_EQ(Levels().CurrentLevelName(), c.current);
    EXPECT_EQ(Levels().HasNextLevel(), c.hasNext) << c.current;
    EXPECT_EQ(Levels().NextLevelName(), c.next) << c.current;
  }
}

TEST_F(LevelProgressTest, DirectLoadsGoAtOnceAndAsynchronousOnesAtTheNextPump) {
  EXPECT_TRUE(Levels().LoadLevel("Upgrade", LoadMode::Direct));
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0], std::make_pair(std::string("Upgrade"), false));
  EXPECT_TRUE(Levels().LoadLevel("Level 05", LoadMode::Async));
  // The asynchronous request has not reached the loader yet, so the current level is still the
  // earlier screen.
  EXPECT_EQ(loads.size(), 1u);
  EXPECT_EQ(Levels().CurrentLevelName(), "Upgrade");
  Platform::Get().PumpCallbacks();
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[1], std::make_pair(std::string("Level 05"), true));
  EXPECT_EQ(Levels().CurrentLevelName(), "Level 05");
  EXPECT_TRUE(Levels().ReloadCurrentLevel());
  Platform::Get().PumpCallbacks();
  EXPECT_EQ(loads.back(), std::make_pair(std::string("Level 05"), true));
}

TEST_F(LevelProgressTest, AnUnknownNameIsRefusedWithAWarning) {
  engine::LogCapture log;
  EXPECT_FALSE(Levels().LoadLevel("Level 100", LoadMode::Direct));
  // Names are matched with their case: "level 01" is refused although "Level 01" exists.
  EXPECT_FALSE(Levels().LoadLevel("level 01", LoadMode::Async));
  // Without this pump an asynchronous request accepted by mistake would still be waiting, and the
  // empty list below would prove nothing.
  Platform::Get().PumpCallbacks();
  EXPECT_TRUE(loads.empty());
  EXPECT_TRUE(
      log.Contains("level progress: no level or screen named \"Level 100\" in the level configuration"));
}

TEST_F(LevelProgressTest, TheCurrentLevelFollowsEveryReplacingSceneLoad) {
  // Scenes the engine loads on its own (a restart, a scenario's scene) are reported by scene name.
  Levels().OnSceneLoaded("Level 07");
  EXPECT_EQ(Levels().CurrentLevelName(), "Level 07");
  Levels().OnSceneLoaded("Loading", true);
  EXPECT_EQ(Levels().CurrentLevelName(), "Level 07") << "the loading overlay is additive";
  // Two names share the level-selection scene: the one asked for is the current name.
  Levels().LoadLevel("LevelSelect", LoadMode::Direct);
  EXPECT_EQ(Levels().CurrentLevelName(), "LevelSelect");
  Levels().LoadLevel("Level Select", LoadMode::Direct);
  EXPECT_EQ(Levels().CurrentLevelName(), "Level Select");
  Levels().OnSceneLoaded("Sandbox Scene");
  // The name asked for earlier must not stick: a scene the engine loads by itself replaces it.
  EXPECT_EQ(Levels().CurrentLevelName(), "Sandbox Scene");
}

}  // namespace
}  // namespace platform
