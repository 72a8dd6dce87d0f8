// The bot playing through the interface alone: pointer events on the interface's buttons and on
// tiles. It wins Level 01 with the mouse and with a finger, uses every control a player has on the
// way, and without the interface's pointer events it gets nothing done at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay/autoplay_bot.h"
#include "app/autoplay/build_sweep.h"
#include "app/autoplay/interface_hands.h"
#include "app/level/level_hooks.h"
#include "app/level/level_result.h"
#include "app/runner/command_line.h"
#include "app/runner/headless_runner.h"
#include "engine/assets/assets.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/gui/gui_events.h"
#include "engine/harness/test_world.h"
#include "engine/input/input.h"
#include "game/build/build_manager.h"
#include "game/build/unit_tower.h"
#include "game/core/game_control.h"
#include "game/waves/spawn_manager.h"

namespace garrison {
namespace {

// Looks for the scene file under the asset root, so tests that need the level can skip themselves
// where it is absent.
bool LevelOneShipped() {
  return std::filesystem::exists(std::filesystem::path(engine::Assets::Root()) / "scenes" / "Level 01.json");
}

// What one run leaves behind, copied out because the world it was played in ends with
// PlayLevelOne.
struct Played {
  std::string line;
  // The bot's own counts; they stay at their initial values if the bot no longer exists when the
  // run ends.
  AutoplayTally tally;
  int towersBuilt = 0;
  int waveID = -1;  // the last wave started
};

// Level 01 to its end (or `seconds` of game time) with the interface bot.
Played PlayLevelOne(std::uint64_t seed, bool touch, double seconds = 600, bool withoutPointerEvents = false) {
  engine::TestWorld world;
  // Seed and touch mode are set before the level loads, so loading already happens under them.
  engine::Random::Seed(seed);
  engine::Input::SetTouchMode(touch);
  Played run;
  if (!world.Load("Level 01")) {
    // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is recorded
    // here and the empty result returned.
    ADD_FAILURE() << "Level 01 does not load";
    return run;
  }
  // Done before the bot starts, so not even its first press finds the canvas listening.
  if (withoutPointerEvents)
    engine::SceneManager::ActiveScene()->FindPath("Canvas")->Get<engine::GuiEvents>()->SetEnabled(false);
  AutoplayBot* bot = StartAutoplay(true);
  EXPECT_TRUE(bot && bot->throughInterface);
  // The limit is in game time, not in frames, and ends a run whose level is never decided.
  while (!game::GameControl::IsGameOver() && world.Get().GetClock().gameTime < seconds)
    world.Frames(1, 1.0 / 60);
  run.line = FormatResultLine(CurrentLevelResult());
  // The bot is looked up again because the pointer from the start may no longer be valid once the
  // level is over.
  if (AutoplayBot* still = AutoplayBot::Instance()) run.tally = still->tally;
  run.towersBuilt = game::BuildManager::GetTowerCount();
  run.waveID = game::SpawnManager::GetCurrentWaveID();
  if (std::getenv("AUTOPLAY_DEBUG"))
    std::printf("%s built=%d up=%d sold=%d waves=%d paused=%d\n", run.line.c_str(), run.tally.built,
                run.tally.upgraded, run.tally.sold, run.tally.wavesCalled, run.tally.pauses);
  return run;
}

TEST(AutoplayInterface, WinsLevelOneByMouseAndByFingerUsingEveryControl) {
  if (!LevelOneShipped()) GTEST_SKIP() << "Level 01 is not authored";
  struct Case {
    std::uint64_t seed;
    bool touch;
  };
  // AUTOPLAY_SEEDS replaces the three fixed cases with seeds from 1 up to its number, even ones by
  // touch: 4 gives 1 by mouse, 2 by touch, 3 by mouse and 4 by touch. Text that atoi reads as 0
  // leaves no cases.
  const char* seeds = std::getenv("AUTOPLAY_SEEDS");
  std::vector<Case> cases = {Case{1, false}, Case{3, false}, Case{2, true}};
  if (seeds) {
    cases.clear();
    for (int s = 1; s <= std::atoi(seeds); ++s) cases.push_back({static_cast<std::uint64_t>(s), s % 2 == 0});
  }
  for (const Case c : cases) {
    const Played run = PlayLevelOne(c.seed, c.touch);
    // rfind from position 0 can match only at the very start, which makes this a prefix test;
    // whatever follows the wave count is free to differ between seeds.
    EXPECT_EQ(run.line.rfind("result: won level=Level 01 waves=5/5", 0), 0u)
        << run.line << " (seed " << c.seed << (c.touch ? ", touch)" : ")");
    EXPECT_GE(run.tally.built, 3) << c.seed;
    EXPECT_GE(run.tally.upgraded, 1) << c.seed;
    EXPECT_EQ(run.tally.wavesCalled, 5) << "every wave called from the spawn button";
    EXPECT_EQ(run.tally.pauses, 1) << "paused once, and resumed";
  }
}

// The interface's hands on their own: a tile tapped and a type pressed, then the tower tapped and
// its panel's upgrade and sell buttons pressed, each order carried through by pointer events.
TEST(AutoplayInterface, HandsBuildUpgradeAndSellThroughTheMenuAndThePanel) {
  if (!LevelOneShipped()) GTEST_SKIP() << "Level 01 is not authored";
  // Each mode gets a world of its own, so the touch round does not meet the tower of the mouse
  // round.
  for (bool touch : {false, true}) {
    engine::TestWorld world;
    engine::Input::SetTouchMode(touch);
    ASSERT_TRUE(world.Load("Level 01"));
    world.Frames(2, 1.0 / 60);
    AutoplayTally tally;
    autoplay::InterfaceHands hands(tally, touch);
    // The hands act in Frame and the world then runs a frame to handle the pointer events, so the
    // two must alternate. The cap of 600 frames, 10 seconds at 1/60, ends an order that never
    // finishes, and the tally check after it fails in place of an endless loop.
    auto carryOut = [&] {
      for (int i = 0; i < 600 && hands.Busy(); ++i) {
        hands.Frame();
        world.Frames(1, 1.0 / 60);
      }
    };
    const std::vector<autoplay::BuildTile> tiles = autoplay::SweepBuildTiles();
    ASSERT_FALSE(tiles.empty());
    // The list is known not to be empty, so the middle index is valid even for a single tile,
    // where 1 / 2 gives 0.
    const autoplay::BuildTile& tile = tiles[tiles.size() / 2];
    autoplay::BuildOrder order{0, tiles.size() / 2, tile,
                               game::BuildManager::CheckBuildPointAt(tile.point, -1)};
    // Given says only that the order was accepted; whether it was carried out shows in the tally
    // after carryOut.
    ASSERT_EQ(hands.Build(order), autoplay::Order::Given);
    carryOut();
    ASSERT_EQ(tally.built, 1) << (touch ? "touch" : "mouse");
    // The scene can hold sample towers too. With those passed over, the tower found is the one
    // just built.
    game::UnitTower* tower = nullptr;
    for (game::UnitTower* t : engine::Scene::FindAll<game::UnitTower>())
      if (!t->IsSampleTower()) tower = t;
    ASSERT_NE(tower, nullptr);
    world.Frames(240, 1.0 / 60);  // its construction
    ASSERT_EQ(hands.Upgrade(*tower, 0), autoplay::Order::Given);
    carryOut();
    EXPECT_EQ(tally.upgraded, 1);
    // An upgrade may leave another object standing in the tower's place, so the pointer is fetched
    // afresh, skipping towers marked destroyed. Selling through the old pointer could address the
    // wrong one.
    for (game::UnitTower* t : engine::Scene::FindAll<game::UnitTower>())
      if (!t->IsSampleTower() && !t->destroyed) tower = t;
    // Another 240 frames, 4 seconds at 1/60, for the upgraded tower before it is sold.
    world.Frames(240, 1.0 / 60);
    ASSERT_EQ(hands.Sell(*tower), autoplay::Order::Given);
    carryOut();
    EXPECT_EQ(tally.sold, 1);
    // A sale starts a deconstruction, so the tower object is still there to be asked for its
    // state.
    EXPECT_EQ(tower->construction, game::Construction_::Deconstructing);
    EXPECT_EQ(tally.refused, 0);
  }
}

// The counterpart of the winning test: the same bot and level with seed 1, but the canvas ignores
// pointer events. If the bot acted by any other route, a count would move within the 30 seconds of
// game time.
TEST(AutoplayInterface, WithoutTheInterfacesPointerEventsItGetsNothingDone) {
  if (!LevelOneShipped()) GTEST_SKIP() << "Level 01 is not authored";
  const Played run = PlayLevelOne(1, false, 30, true);
  EXPECT_EQ(run.towersBuilt, 0);
  EXPECT_EQ(run.tally.built + run.tally.upgraded + run.tally.sold + run.tally.wavesCalled, 0);
  EXPECT_EQ(run.waveID, -1) << "no wave called";
}

// The word after --autoplay is optional: "ui" chooses the interface, a following option such as
// --stats is not taken for it, and any other word is an error.
TEST(AutoplayInterface, TheCommandLineAsksForItAndAWindowForAVirtualClock) {
  ParseResult parsed = ParseCommandLine({"--autoplay", "ui", "--frame-time", "0.05", "--until-over"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.autoplay);
  EXPECT_TRUE(parsed.options.autoplayThroughInterface);
  EXPECT_TRUE(parsed.options.frameTimeGiven);
  parsed = ParseCommandLine({"--autoplay", "--stats"});
  EXPECT_FALSE(parsed.options.autoplayThroughInterface);
  EXPECT_FALSE(parsed.options.frameTimeGiven);
  EXPECT_EQ(ParseCommandLine({"--autoplay", "gui"}).error, "--autoplay: expected 'ui' or nothing");
}

// Covers the way from command-line text to a finished level. The result line is expected in the
// output stream and the note about the interface in the error stream. Seed 3 is played by touch
// here and by mouse in the winning test.
TEST(AutoplayInterface, TheHeadlessRunnerHandsTheLevelToTheInterfaceBot) {
  if (!LevelOneShipped()) GTEST_SKIP() << "Level 01 is not authored";
  // A data directory under the temporary one keeps this run's saved progress apart from the usual
  // data.
  ParseResult parsed = ParseCommandLine({"--headless", "--scene", "Level 01", "--autoplay", "ui", "--seed",
                                         "3", "--touch", "--verbose", "--data-dir",
                                         ::testing::TempDir() + "garrison_autoplay_interface_data"});
  ASSERT_EQ(parsed.error, "");
  std::ostringstream out, err;
  EXPECT_EQ(RunHeadless(parsed.options, out, err, GameLevelHooks()), 0) << err.str();
  EXPECT_NE(out.str().find("result: won level=Level 01 waves=5/5"), std::string::npos) << out.str();
  EXPECT_NE(err.str().find("through the interface"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace garrison
