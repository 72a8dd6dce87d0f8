// Building and selling 200 towers on a 20 x 20 (and a 64 x 64) platform that a path crosses:
// every build checks that the creeps keep a route and re-routes them, every sale opens the tile
// and re-routes again. Reports the time of one check-and-build and of one sale, route searches
// included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/bench_scene.h"
#include "engine/assets/assets.h"
#include "engine/core/world.h"
#include "engine/harness/test_world.h"
#include "game/build/build_manager.h"
#include "game/build/unit_tower.h"
#include "game/grid/path_finder.h"
#include "game/grid/path_td.h"
#include "game/grid/platform_td.h"
#include "game/resources/resource_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

// Measures tower building and selling one operation at a time. A generated level puts a square
// platform between two end points; each benchmark pass loads it afresh, tries tiles in shuffled
// order until 200 towers stand, then sells what was built. Two timings run side by side: the
// library's timer covers the pass outside its paused stretches, while the steady clock brackets
// single builds and sales and feeds the per-operation counters.
constexpr int kTowers = 200;

// The start and end points lie 2 units beyond the platform's edges: side 20 gives x = -12 and 12
// around a platform reaching from -10 to 10. A tower costs 1 out of 100000000 and has zero build
// and unbuild durations, so neither money nor construction time limits the loop.
std::string Level(int side) {
  const std::string s = std::to_string(side);
  const std::string end = std::to_string(side / 2 + 2);
  return R"({"objects": [
  {"name": "Resources", "components": [{"class": "ResourceManager", "startingValueList": [100000000]}]},
  {"name": "Build", "components": [{"class": "BuildManager", "gridSize": 1, "towerList": [{"ref": "Types/Wall"}]}]},
  {"name": "Start", "position": [-)" +
         end + R"(, 0, 0]},
  {"name": "Platform", "layer": 27, "position": [0, -0.5, 0], "scale": [)" +
         s + ", 1, " + s + R"(],
   "components": [{"class": "BoxCollider"}, {"class": "PlatformTD"}]},
  {"name": "End", "position": [)" +
         end + R"(, 0, 0]},
  {"name": "Path", "components": [{"class": "PathTD", "createPathLine": false,
    "wpList": [{"ref": "Start"}, {"ref": "Platform"}, {"ref": "End"}]}]},
  {"name": "Types", "active": false, "children": [
    {"name": "Wall", "layer": 29, "components": [{"class": "SphereCollider", "radius": 0.4},
      {"class": "UnitTower", "prefabID": 0, "type": "Block",
       "stats": [{"cost": [1], "buildDuration": 0, "unBuildDuration": 0}]}]}]}]})";
}

// The state wraps modulo 2^32. The low 8 bits are dropped because they repeat with short periods
// (the lowest simply alternates), which would show in the small remainders the shuffle takes.
std::uint32_t Next(std::uint32_t& s) {
  s = s * 1664525u + 1013904223u;
  return s >> 8;
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void BM_BuildAndSellTwoHundredTowers(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  BenchScene folder("garrison-build-bench", "Build", Level(side));

  double buildMicros = 0, saleMicros = 0;
  long builds = 0, sales = 0, refused = 0, standingTotal = 0;
  // Seeded once, outside the loop, so passes shuffle differently while every run repeats the same
  // sequence.
  std::uint32_t seed = 7;
  for (auto _ : state) {
    state.PauseTiming();
    engine::TestWorld world;
    if (!world.Load("Build")) {
      state.SkipWithError("level did not load");
      break;
    }
    game::PathFinder::Instance()->pathSmoothing = game::PathSmoothing::Off;
    engine::Scene::Find<game::PathTD>()->Init();
    game::ResourceManager::Init();
    game::BuildManager::Init();
    world.Frames(2);
    // The tiles in a shuffled order: towers land all over the route and around it.
    std::vector<engine::Vec3> tiles;
    for (int c = 0; c < side; ++c)
      for (int r = 0; r < side; ++r)
        tiles.push_back(
            {static_cast<float>(c - side / 2) + 0.5f, 0, static_cast<float>(r - side / 2) + 0.5f});
    // Fisher-Yates: the i + 1 choices include the tile itself. The list must not be empty, or
    // size() - 1 would wrap; sides 20 and 64 give 400 and 4096 tiles.
    for (std::size_t i = tiles.size() - 1; i > 0; --i) std::swap(tiles[i], tiles[Next(seed) % (i + 1)]);
    state.ResumeTiming();

    int standing = 0;
    for (const engine::Vec3& at : tiles) {
      if (standing == kTowers) break;
      // A refused tile is timed and counted too, so us/build is a mean over attempts, not over
      // standing towers.
      const auto t0 = Clock::now();
      game::BuildInfo info = game::BuildManager::CheckBuildPointAt(at, 0);
      // BuildTower runs only for an Available tile, and an empty string from it counts as success.
      const bool ok =
          info.status == game::TileStatus_::Available && game::BuildManager::BuildTower(0, info).empty();
      buildMicros += Micros(Clock::now() - t0);
      ++builds;
      if (ok) {
        ++standing;
      } else {
        ++refused;
      }
    }
    world.Frames(1);  // construction finishes
    state.PauseTiming();
    // The Wall template is a UnitTower too and has to be left out, since it was never built.
    std::vector<game::UnitTower*> built;
    for (game::UnitTower* t : engine::Scene::FindAll<game::UnitTower>())
      if (!t->IsSampleTower()) built.push_back(t);
    standingTotal += static_cast<long>(built.size());
    state.ResumeTiming();

    // A sale comes down over a frame, then the route is searched anew; count until it's back.
    for (game::UnitTower* t : built) {
      const auto t0 = Clock::now();
      t->Sell();
      world.Frames(1);
      while (game::PathFinder::Instance()->searching) world.Frames(1);
      saleMicros += Micros(Clock::now() - t0);
      ++sales;
    }
  }
  state.counters["us/build"] = builds ? buildMicros / static_cast<double>(builds) : 0;
  state.counters["us/sale"] = sales ? saleMicros / static_cast<double>(sales) : 0;
  // The floor of 1 avoids dividing by zero when the level fails to load in the first pass.
  state.counters["towers"] =
      static_cast<double>(standingTotal) / static_cast<double>(std::max<long>(state.iterations(), 1));
  state.counters["refused"] =
      static_cast<double>(refused) / static_cast<double>(std::max<long>(state.iterations(), 1));
}
// A fixed count of 5 passes keeps the set of shuffles the same from run to run.
BENCHMARK(BM_BuildAndSellTwoHundredTowers)->Arg(20)->Arg(64)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
