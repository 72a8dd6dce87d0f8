// The bot's first look at a level: the sweep of the screen that finds every build tile the main
// camera shows (at 1280 x 720 the finest grid sends tens of thousands of rays). It ran inside
// one frame at 70-250 ms before the rays that cannot meet a platform were left out.
#include <benchmark/benchmark.h>

#include <string>

#include "app/autoplay/build_sweep.h"
#include "engine/display/screen.h"
#include "engine/harness/test_world.h"

namespace {

void BM_FirstTileSweep(benchmark::State& state) {
  const std::string level = "Level 0" + std::to_string(state.range(0));
  engine::TestWorld world;
  if (!world.Load(level)) {
    state.SkipWithError("level did not load");
    return;
  }
  engine::Screen::SetSize(1280, 720);
  world.Frames(1);
  std::size_t tiles = 0;
  for (auto _ : state) tiles = garrison::autoplay::SweepBuildTiles().size();
  state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_FirstTileSweep)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
