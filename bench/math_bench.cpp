// Per-call cost of the rotation helpers and the random source, the calls turrets and spawners make
// every frame.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/math/rotation.h"
#include "engine/math/text_format.h"

namespace engine {
namespace {

// Times single calls of the rotation helpers, the random source and the number formatters. The
// rotation benchmarks other than Slerp draw on one table of 1024 angles, built from a fixed seed
// so every run sees the same input, and convert it to what they need before the timed loop.
// Results go through DoNotOptimize, or the compiler could drop the calls.
std::vector<Vec3> SampleAngles() {
  Pcg32 rng(11);
  std::vector<Vec3> out(1024);
  for (Vec3& v : out)
    v = Vec3(static_cast<float>(rng.NextUnit() * 180 - 90), static_cast<float>(rng.NextUnit() * 360),
             static_cast<float>(rng.NextUnit() * 360));
  return out;
}

void BM_Euler(benchmark::State& state) {
  const auto angles = SampleAngles();
  std::size_t i = 0;
  // The mask wraps the index from 1023 to 0 and works because the table size is a power of two;
  // the two must change together.
  for (auto _ : state) benchmark::DoNotOptimize(Euler(angles[i++ & 1023]));
}
BENCHMARK(BM_Euler);

void BM_EulerAngles(benchmark::State& state) {
  std::vector<Quat> quats;
  for (Vec3 a : SampleAngles()) quats.push_back(Euler(a));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(EulerAngles(quats[i++ & 1023]));
}
BENCHMARK(BM_EulerAngles);

void BM_LookRotation(benchmark::State& state) {
  std::vector<Vec3> dirs;
  // Scaled by 7 so that LookRotation gets directions that are not unit length.
  for (Vec3 a : SampleAngles()) dirs.push_back(Forward(Euler(a)) * 7.0f);
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(LookRotation(dirs[i++ & 1023]));
}
BENCHMARK(BM_LookRotation);

void BM_Slerp(benchmark::State& state) {
  const Quat a = Euler(10, 20, 30), b = Euler(-40, 170, 5);
  float t = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Slerp(a, b, t));
    // Sweeps t from 0 in steps of 0.001. The reset comes after the call, so one call per sweep
    // gets a t just above 1.
    t = t > 1 ? 0 : t + 0.001f;
  }
}
BENCHMARK(BM_Slerp);

void BM_RandomValue(benchmark::State& state) {
  // Reseeding makes the sequence independent of which benchmarks ran before.
  Random::Seed(1);
  for (auto _ : state) benchmark::DoNotOptimize(Random::Value());
}
BENCHMARK(BM_RandomValue);

void BM_RandomRangeInt(benchmark::State& state) {
  Random::Seed(1);
  for (auto _ : state) benchmark::DoNotOptimize(Random::Range(150, 180));
}
BENCHMARK(BM_RandomRangeInt);

void BM_Pcg32Next(benchmark::State& state) {
  // A local generator, to compare with the shared Random source above.
  Pcg32 rng(1);
  for (auto _ : state) benchmark::DoNotOptimize(rng.Next());
}
BENCHMARK(BM_Pcg32Next);

void BM_FormatFixed(benchmark::State& state) {
  double v = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatFixed(v, 1));
    // The value keeps growing, so the digits and the length of the text change between calls.
    v += 0.37;
  }
}
BENCHMARK(BM_FormatFixed);

void BM_FormatShortest(benchmark::State& state) {
  float v = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatShortest(v));
    v += 0.37f;
  }
}
BENCHMARK(BM_FormatShortest);

}  // namespace
}  // namespace engine
