// The stress scene (bench/stress_scene.h), one frame of one fixed step per iteration, at 2,000,
// 10,000 and 30,000 creeps. Reports the time per step and per creep, the heap allocations per
// step once warm, how many shots were in flight and how many creeps were killed, and a checksum
// of the end state: two runs of the same build give the same checksum, and a change that keeps
// behaviour keeps it.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "bench/stress_scene.h"

namespace {

constexpr int kWarmSteps = 400;  // pools filled, every tower firing, every list grown
constexpr int kMeasuredSteps = 400;

void BM_StressScene(benchmark::State& state) {
  const int creeps = static_cast<int>(state.range(0));
  StressScene scene(creeps);
  if (!scene.Loaded()) {
    state.SkipWithError("level did not load");
    return;
  }
  for (int i = 0; i < kWarmSteps; ++i) scene.Step();
  scene.ResetKills();
  long long before = bench::Allocations();
  for (auto _ : state) scene.Step();
  long long allocated = bench::Allocations() - before;

  // What the scene looks like at the end, to check that it is the scene we meant.
  const double steps = static_cast<double>(state.iterations());
  state.counters["ns/creep"] =
      benchmark::Counter(steps * creeps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs/step"] = static_cast<double>(allocated) / steps;
  state.counters["shots"] = scene.ShotsInFlight();
  state.counters["creeps"] = scene.Creeps();
  state.counters["kills/step"] = static_cast<double>(scene.Kills()) / steps;
  state.counters["checksum"] = static_cast<double>(scene.Checksum() % 1000000007ull);
}
BENCHMARK(BM_StressScene)
    ->Arg(2000)
    ->Arg(10000)
    ->Arg(30000)
    ->ArgName("creeps")
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMillisecond);

}  // namespace
