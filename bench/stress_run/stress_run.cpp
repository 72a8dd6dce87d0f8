// The stress scene as a plain program, with no benchmark library, so that the same code runs
// natively and as WebAssembly under Node (scripts/bench-web puts the two side by side).
//
//   garrison_stress [CREEPS [STEPS]]     default 2000 creeps, 400 warm-up steps then STEPS (400)
// prints: "stress: creeps=2000 steps=400 ms/step=… shots=… kills/step=… checksum=…"
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/stress_scene.h"

int main(int argc, char** argv) {
  const int creeps = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int steps = argc > 2 ? std::atoi(argv[2]) : 400;
  if (creeps <= 0 || steps <= 0) {
    std::fprintf(stderr, "usage: garrison_stress [CREEPS [STEPS]]\n");
    return 2;
  }
  StressScene scene(creeps);
  if (!scene.Loaded()) {
    std::fprintf(stderr, "garrison_stress: the stress scene did not load\n");
    return 2;
  }
  for (int i = 0; i < 400; ++i) scene.Step();  // pools filled, every tower firing
  scene.ResetKills();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < steps; ++i) scene.Step();
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("stress: creeps=%d steps=%d ms/step=%.3f shots=%d kills/step=%.2f checksum=%llu\n",
              scene.Creeps(), steps, ms / steps, scene.ShotsInFlight(),
              static_cast<double>(scene.Kills()) / steps,
              static_cast<unsigned long long>(scene.Checksum() % 1000000007ull));
  return 0;
}
