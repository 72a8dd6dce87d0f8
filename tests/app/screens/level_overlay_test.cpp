// The play-state overlay the window draws over a level, read from a running level scene.
#include "app/screens/level_overlay.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/harness/test_world.h"
#include "game/core/game_control.h"
#include "game/resources/resource_manager.h"
#include "game/waves/spawn_manager.h"

namespace app {
namespace {

// The texts of a frame's interface, in draw order.
std::vector<std::string> Texts(const engine::RenderFrame& frame) {
  std::vector<std::string> texts;
  for (const engine::UiText& t : frame.uiTexts) {
    // All texts of a frame share the one uiChars buffer, and each UiText marks its slice by start
    // and length, so the iterator pair copies just that slice.
    texts.emplace_back(frame.uiChars.begin() + t.firstChar,
                       frame.uiChars.begin() + t.firstChar + t.charCount);
  }
  return texts;
}

// The status is a snapshot that does not follow the level, so it is read again after each step
// that changes something.
TEST(LevelOverlay, FollowsLifeResourcesAndWavesOfTheRunningLevel) {
  engine::TestWorld world;
  ASSERT_TRUE(world.Load("Test Waves"));  // 3 lives, two waves of runners walking out
  world.Frames(1);
  LevelStatus status = ReadLevelStatus();
  ASSERT_TRUE(status.isLevel);
  EXPECT_EQ(status.life, 3);
  EXPECT_EQ(status.wave, 0);
  EXPECT_EQ(status.waveCount, 2);
  const auto& resources = game::ResourceManager::GetResourceList();
  ASSERT_EQ(status.resources.size(), resources.size());
  ASSERT_FALSE(resources.empty());
  EXPECT_EQ(status.resources[0], (std::pair{resources[0].name, resources[0].value}));

  game::SpawnManager::Spawn();
  world.Frames(30, 0.05);
  status = ReadLevelStatus();
  EXPECT_EQ(status.wave, 1);
  EXPECT_EQ(status.result, LevelStatus::Result::Playing);
  // Adds 5 to each resource. status still holds the amounts read before this call, which is why
  // the fresh reading must equal the old one plus 5.
  game::ResourceManager::GainResource(std::vector<int>(resources.size(), 5), {}, false);
  EXPECT_EQ(ReadLevelStatus().resources[0].second, status.resources[0].second + 5);

  // Three runners take the three lives.
  world.Frames(400, 0.05);
  status = ReadLevelStatus();
  EXPECT_EQ(status.life, 0);
  EXPECT_EQ(status.result, LevelStatus::Result::Lost);
  engine::RenderFrame frame;
  AddLevelOverlay(frame, status, 1280, 720);
  const std::vector<std::string> texts = Texts(frame);
  ASSERT_EQ(texts.size(), 2u);
  // rfind with position 0 tests for a prefix. The resource amounts between life and wave are left
  // open here.
  EXPECT_EQ(texts[0].rfind("Life 0   ", 0), 0u) << texts[0];
  EXPECT_NE(texts[0].find("   Wave 1/2"), std::string::npos) << texts[0];
  EXPECT_EQ(texts[1], "Level lost");
}

TEST(LevelOverlay, AWonLevelSaysSoAndASceneWithoutALevelShowsNothing) {
  engine::TestWorld world;
  ASSERT_TRUE(world.Load("Test Waves"));
  world.Frames(1);
  game::GameControl::GameOver(true);
  engine::RenderFrame frame;
  AddLevelOverlay(frame, ReadLevelStatus(), 1280, 720);
  EXPECT_EQ(Texts(frame).back(), "Level won");

  ASSERT_TRUE(world.Load("Demo"));
  world.Frames(1);
  EXPECT_FALSE(ReadLevelStatus().isLevel);
  // The frame still holds the won level's overlay; without clearing it, ui would not be empty even
  // if the next call added nothing.
  frame.Clear();
  AddLevelOverlay(frame, ReadLevelStatus(), 1280, 720);
  EXPECT_TRUE(frame.ui.empty());
}

TEST(LevelOverlay, StatusLineNamesEachResourceTheCapAndEndlessWaves) {
  struct Case {
    LevelStatus status;
    const char* line;
  };
  // The values stand in the order level flag, life, life cap, resources, wave, wave count. A cap
  // of 20 gives "Life 7/20", a cap of -1 leaves "Life 10", and a wave count of -1 leaves "Wave 14"
  // without a total. An empty resource list leaves no extra gap.
  const Case cases[] = {
      {{true, 10, -1, {{"Gold", 200}}, 2, 10}, "Life 10   Gold 200   Wave 2/10"},
      {{true, 7, 20, {{"Gold", 0}, {"Crystal", 12}}, 0, 5}, "Life 7/20   Gold 0   Crystal 12   Wave 0/5"},
      {{true, 3, -1, {}, 14, -1}, "Life 3   Wave 14"},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelStatusLine(c.status), c.line);
}

}  // namespace
}  // namespace app
