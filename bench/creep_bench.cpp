// Creeps walking a level: 5,000 creeps on a serpentine path over 256 x 256, each fixed step.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "bench/bench_scene.h"
#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/harness/test_world.h"
#include "game/grid/path_td.h"
#include "game/waves/unit_creep.h"

namespace {

using namespace engine;

// A level with a controller, a pool, a path of 20 legs back and forth across 256 units, and a
// creep template with a collider, in a temporary assets folder.
std::string SerpentineLevel() {
  std::ostringstream scene;
  scene << R"({"objects": [
    {"name": "Level", "components": [{"class": "GameControl", "playerLife": 1000000}, {"class": "ObjectPoolManager"}]},)";
  std::string refs;
  for (int i = 0; i < 40; ++i) {
    float x = (i / 2) % 2 == 0 ? (i % 2 == 0 ? 0.f : 256.f) : (i % 2 == 0 ? 256.f : 0.f);
    float z = static_cast<float>((i / 2) * 12);
    scene << R"({"name": "W)" << i << R"(", "position": [)" << x << ", 0, " << z << "]},";
    refs += (refs.empty() ? "" : ", ") + std::string(R"({"ref": "W)") + std::to_string(i) + "\"}";
  }
  scene << R"({"name": "Path", "components": [{"class": "PathTD", "createPathLine": false, "wpList": [)"
        << refs << R"(]}]},
    {"name": "Creep", "active": false, "layer": 31, "components": [
      {"class": "SphereCollider", "radius": 0.5}, {"class": "UnitCreep", "defaultHP": 100, "moveSpeed": 3}]}]})";
  return scene.str();
}

void BM_FiveThousandCreepsWalking(benchmark::State& state) {
  const int creeps = static_cast<int>(state.range(0));
  BenchScene folder("garrison-creep-bench", "Serpentine", SerpentineLevel());
  {
    TestWorld world;
    if (!world.Load("Serpentine")) {
      state.SkipWithError("level did not load");
    } else {
      world.Frames(1, 0.015);
      Scene* scene = SceneManager::ActiveScene();
      auto* path = scene->FindPath("Path")->Get<game::PathTD>();
      SceneObject* creepTemplate = scene->FindPath("Creep");
      for (int i = 0; i < creeps; ++i) {
        SceneObject* copy = Scene::Copy(*creepTemplate);
        copy->SetActive(true);
        copy->Get<game::UnitCreep>()->Init(path, i, 0);
      }
      const double step = Time::FixedStep();
      world.Frames(2, step);
      // One frame of one fixed step per iteration: a minute of walking is 4,000 iterations.
      for (auto _ : state) world.Get().Tick(step);
      state.counters["ns/creep/step"] =
          benchmark::Counter(static_cast<double>(state.iterations()) * creeps,
                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
  }
}
BENCHMARK(BM_FiveThousandCreepsWalking)->Arg(5000)->Iterations(4000)->Unit(benchmark::kMillisecond);

}  // namespace
