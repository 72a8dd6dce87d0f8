#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/autoplay/autoplay_bot.h"
#include "app/autoplay/build_sweep.h"
#include "app/autoplay/path_samples.h"
#include "app/autoplay_level.h"
#include "app/level/level_hooks.h"
#include "app/level/level_result.h"
#include "app/runner/run_hooks.h"
#include "engine/assets/assets.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/harness/test_world.h"
#include "game/build/build_manager.h"
#include "game/build/unit_tower.h"
#include "game/core/game_control.h"
#include "game/core/garn.h"
#include "game/resources/resource_manager.h"

namespace garrison {
namespace {

// Follows every change of the resources without the clamp at zero: a spend of more than was
// held shows as a negative amount.
struct Ledger {
  static inline std::vector<long> held;
  static inline bool overdrawn = false;
  static void OnResource(const std::vector<int>& change) {
    for (std::size_t i = 0; i < change.size() && i < held.size(); ++i) {
      held[i] += change[i];
      overdrawn = overdrawn || held[i] < 0;
    }
  }
};

struct Played {
  std::string line;
  AutoplayTally tally;
  bool overdrawn = false;
  bool ledgerMatches = false;
  long long frames = 0;
};

// Loads the level, hands it the two tower types (the level's build menu), starts the bot and runs
// frames of 1/60 s until the level is over or ten minutes of game time have passed.
Played Play(const std::string& levelJson, std::uint64_t seed) {
  const std::string file = ::testing::TempDir() + "garrison_autoplay_level.json";
  std::ofstream(file) << levelJson;
  engine::TestWorld world;
  engine::Random::Seed(seed);
  engine::Assets::MapSceneFile("Autoplay Test", file);
  Played played;
  if (!world.Load("Autoplay Test")) {
    ADD_FAILURE() << "the test level does not load";
    return played;
  }
  engine::Scene* scene = engine::SceneManager::ActiveScene();
  for (const char* type : {"Gun", "Wall"})
    game::BuildManager::AddNewTower(scene->FindPath(type)->Get<game::UnitTower>());
  EXPECT_TRUE(ActiveSceneIsLevel(GameLevelHooks())) << "asked right after the load, as the runners do";
  Ledger::held.clear();
  for (const game::Rsc& r : game::ResourceManager::GetResourceList()) Ledger::held.push_back(r.value);
  Ledger::overdrawn = false;
  game::GARN::onResourceE.Subscribe(&Ledger::OnResource);
  AutoplayBot* bot = StartAutoplay();
  EXPECT_NE(bot, nullptr);
  const long long limit = 60LL * 600;
  while (!game::GameControl::IsGameOver() && world.Get().GetClock().frame < limit) world.Frames(1, 1.0 / 60);
  game::GARN::onResourceE.Unsubscribe(&Ledger::OnResource);
  played.line = FormatResultLine(CurrentLevelResult());
  if (AutoplayBot* still = AutoplayBot::Instance()) played.tally = still->tally;
  played.overdrawn = Ledger::overdrawn;
  played.ledgerMatches = true;
  const auto& now = game::ResourceManager::GetResourceList();
  for (std::size_t i = 0; i < now.size(); ++i) played.ledgerMatches &= Ledger::held[i] == now[i].value;
  played.frames = world.Get().GetClock().frame;
  if (std::getenv("AUTOPLAY_DEBUG"))
    std::printf("%s built=%d up=%d sold=%d waves=%d refused=%d frames=%lld\n", played.line.c_str(),
                played.tally.built, played.tally.upgraded, played.tally.sold, played.tally.wavesCalled,
                played.tally.refused, played.frames);
  return played;
}

TEST(Autoplay, PlaysTheTestLevelToAResultTheSameWayForTheSameSeed) {
  const std::string level = testing::AutoplayLevel();
  Played first = Play(level, 7);
  Played again = Play(level, 7);
  EXPECT_EQ(first.line, again.line);
  EXPECT_EQ(first.frames, again.frames);
  EXPECT_EQ(first.tally.built, again.tally.built);
  EXPECT_EQ(first.tally.upgraded, again.tally.upgraded);
  EXPECT_EQ(first.line.rfind("result: won level=Autoplay Test waves=3/3 life=", 0), 0u) << first.line;
  EXPECT_GE(first.tally.built, 1);
  EXPECT_EQ(first.tally.wavesCalled, 3) << "each round is called once it is offered";
  EXPECT_EQ(first.tally.refused, 0) << "the bot only orders what the game will take";
  EXPECT_FALSE(first.overdrawn) << "never spends more than it holds";
  EXPECT_TRUE(first.ledgerMatches);
}

TEST(Autoplay, WinsWithEverySeedInBothBuildModes) {
  // Seeds change the choices, not the outcome on a level this easy; drag-and-drop building goes
  // through the pointer instead of a direct build.
  for (const char* mode : {"PointNBuild", "DragNDrop"}) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      Played played = Play(testing::AutoplayLevel(mode), seed);
      EXPECT_EQ(played.line.rfind("result: won ", 0), 0u) << mode << " seed " << seed << ": " << played.line;
      EXPECT_GE(played.tally.built, 1) << mode << " seed " << seed;
      EXPECT_FALSE(played.overdrawn) << mode << " seed " << seed;
    }
  }
}

TEST(Autoplay, WithNothingAffordableItCallsTheFirstWaveAndLoses) {
  // Five gold buys nothing: the bot cannot defend, so the first runners walk through.
  Played played = Play(testing::AutoplayLevel("PointNBuild", 3, "Round", 5), 4);
  EXPECT_EQ(played.line.rfind("result: lost level=Autoplay Test waves=", 0), 0u) << played.line;
  EXPECT_NE(played.line.find(" life=0 "), std::string::npos) << played.line;
  EXPECT_EQ(played.tally.built, 0);
  EXPECT_EQ(played.tally.wavesCalled, 1);
  EXPECT_FALSE(played.overdrawn);
}

TEST(Autoplay, SellsATowerNoRouteComesNear) {
  // A gun placed on a platform far north of the road can never fire: the bot takes the refund.
  const std::string far = R"(
    {"name": "Far", "layer": 27, "position": [0, -0.5, 10], "scale": [2, 1, 2],
     "components": [{"class": "BoxCollider"}, {"class": "PlatformTD"}]},
    {"name": "Old Gun", "layer": 29, "position": [0.5, 0, 10.5],
     "components": [{"class": "SphereCollider", "radius": 0.45},
                    {"class": "UnitTower", "prefabID": 900, "type": "Turret", "shootPoints": [{"ref": "Old Gun"}],
                     "stats": [{"range": 4, "cost": [30, 0], "unBuildDuration": 0.5}]}]},)";
  Played played = Play(testing::AutoplayLevel("PointNBuild", 5, "Round", 100, far), 7);
  EXPECT_EQ(played.tally.sold, 1) << played.line;
  EXPECT_EQ(played.line.rfind("result: won ", 0), 0u) << played.line;
  EXPECT_FALSE(played.overdrawn);
}

TEST(AutoplaySweep, FindsEveryTileOfThePlatformsOnScreenOnce) {
  const std::string file = ::testing::TempDir() + "garrison_autoplay_sweep.json";
  std::ofstream(file) << testing::AutoplayLevel();
  engine::TestWorld world;
  engine::Assets::MapSceneFile("Autoplay Sweep", file);
  ASSERT_TRUE(world.Load("Autoplay Sweep"));
  std::vector<autoplay::BuildTile> tiles = autoplay::SweepBuildTiles();
  // The crossing is 6 x 3 tiles, the bank 10 x 2.
  EXPECT_EQ(tiles.size(), 18u + 20u);
  int walkable = 0;
  for (const autoplay::BuildTile& tile : tiles) {
    walkable += tile.walkable ? 1 : 0;
    EXPECT_LE(std::hypot(tile.point.x - tile.centre.x, tile.point.z - tile.centre.z), 0.25f);
    game::BuildInfo info = game::BuildManager::CheckBuildPointAt(tile.point, -1);
    EXPECT_NEAR(info.position.x, tile.centre.x, 1e-4);
    EXPECT_NEAR(info.position.z, tile.centre.z, 1e-4);
  }
  EXPECT_EQ(walkable, 18);
}

TEST(AutoplaySweep, ATurnedPlatformAndCollidersOnOtherLayersChangeNothingButTheirOwnTiles) {
  // The sweep only asks physics about rays that can meet a platform: a turned one must still be
  // met everywhere, and a roof on another layer must neither hide a platform nor count as one.
  const std::string file = ::testing::TempDir() + "garrison_autoplay_sweep_turned.json";
  std::ofstream(file) << testing::AutoplayLevel("PointNBuild", 5, "Round", 100, R"(
    {"name": "Turned", "layer": 27, "position": [0, -0.5, -6], "rotation": [0, 45, 0], "scale": [2, 1, 2],
     "components": [{"class": "BoxCollider"}, {"class": "PlatformTD"}]},
    {"name": "Roof", "layer": 26, "position": [0, 10, 0], "scale": [30, 0.2, 30],
     "components": [{"class": "BoxCollider"}]},)");
  engine::TestWorld world;
  engine::Assets::MapSceneFile("Autoplay Sweep Turned", file);
  ASSERT_TRUE(world.Load("Autoplay Sweep Turned"));
  std::vector<autoplay::BuildTile> tiles = autoplay::SweepBuildTiles();
  EXPECT_EQ(tiles.size(), 18u + 20u + 4u);
  int turned = 0;
  for (const autoplay::BuildTile& tile : tiles) {
    turned += tile.centre.z < -4 ? 1 : 0;
    EXPECT_LE(std::hypot(tile.point.x - tile.centre.x, tile.point.z - tile.centre.z), 0.25f);
  }
  EXPECT_EQ(turned, 4);
}

TEST(AutoplaySamples, CoverageCountsRouteLengthWithinReach) {
  autoplay::PathSamples samples;
  samples.AddRoute({{-5, 0, 0}, {5, 0, 0}, {5, 0, 4}});
  EXPECT_EQ(samples.Count(), 20u + 8u + 1u);
  // Two units of route either side of the point below it, at spacing 0.5.
  EXPECT_EQ(samples.CoverageAt({0, 0, 1}, std::sqrt(5.0f) + 1e-4f), 9);
  EXPECT_EQ(samples.CoverageAt({0, 0, 10}, 3), 0);
  EXPECT_NEAR(samples.DistanceTo({0, 3, -2}), 2, 1e-5);
  EXPECT_NEAR(samples.DistanceTo({7, 0, 2}), 2, 1e-5);
}

}  // namespace
}  // namespace garrison
