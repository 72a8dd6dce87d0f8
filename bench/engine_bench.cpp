// Engine hot paths: many sleeping routines, a fixed step over many objects, template copies and
// the load of a large scene.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/demo/demo_components.h"
#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/harness/test_world.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

// Sleeps for a different span each round, so wake-ups spread over the frames.
class Sleeper : public Component {
  GARRISON_CLASS(Sleeper, Component)
 public:
  // Shared by all the routines started on this component, so it holds their sum.
  long long wakes = 0;
  // Never returns. The wait is 0.05 s plus 0 to 96 hundredths, so 0.05 to 1.01 s: seed 100 leaves
  // remainder 3 and sleeps 0.08 s. The seed then steps with unsigned wrap-around to give the next
  // span.
  Routine Sleep(unsigned seed) {
    while (true) {
      co_await Seconds(0.05 + (seed % 97) * 0.01);
      ++wakes;
      seed = seed * 1103515245u + 12345u;
    }
  }
};
GARRISON_REGISTER(Sleeper) {}

// A fixed-step hook that does nothing: the cost measured is the engine's.
class FixedNothing : public Component {
  GARRISON_CLASS(FixedNothing, Component)
 public:
  void OnFixedStep() override {}
};
GARRISON_REGISTER(FixedNothing) {}

// A temporary assets folder with an empty scene, a template and a 1,000-object scene.
class BenchAssets {
 public:
  // Writes the files first and switches the asset root last. The two thousand-object streams are
  // locals that close when the constructor returns, so scenes and templates may be loaded only
  // after that.
  BenchAssets() {
    root_ = fs::temp_directory_path() / "garrison-bench-assets";
    fs::create_directories(root_ / "scenes");
    fs::create_directories(root_ / "resources" / "Bench");
    std::ofstream(root_ / "scenes" / "Empty.json") << R"({"objects": []})";
    // Six objects over three levels. The Spawner's orb refers to Bench/Turret, the very template
    // it sits in, so loading meets a reference to itself.
    std::ofstream(root_ / "resources" / "Bench" / "Turret.json") << R"({"object": {
      "name": "Turret", "components": [{"class": "DemoSpinner"}, {"class": "DemoLifetime", "lifetime": 100}],
      "children": [
        {"name": "Base", "position": [0, 0.5, 0], "components": [{"class": "DemoMover", "radius": 0}]},
        {"name": "Head", "position": [0, 1, 0], "children": [
          {"name": "Barrel", "position": [0, 0, 1], "components": [{"class": "DemoSpinner"}]},
          {"name": "Muzzle", "position": [0, 0, 2]}]},
        {"name": "Spawner", "components": [{"class": "DemoSpawner", "orb": {"resource": "Bench/Turret"}}]}]}})";
    std::ofstream scene(root_ / "scenes" / "Thousand.json");
    scene << R"({"objects": [)";
    // Objects fill a grid 40 wide and 25 deep: i = 85 lands at x = 5, z = 2. The varying rotation
    // and radius keep the entries from being identical.
    for (int i = 0; i < 1000; ++i) {
      if (i) scene << ",";
      scene << R"({"name": "Object )" << i << R"(", "position": [)" << i % 40 << ", 0, " << i / 40
            << R"(], "rotation": [0, )" << i % 360
            << R"(, 0], "components": [{"class": "DemoMover", "radius": )" << (i % 7)
            << R"(, "speed": 30}, {"class": "DemoSpinner", "degreesPerStep": 1}]})";
    }
    scene << "]}";
    // The same thousand objects as one template: a root with a thousand children.
    std::ofstream tree(root_ / "resources" / "Bench" / "Thousand.json");
    tree << R"({"object": {"name": "Thousand", "children": [)";
    for (int i = 0; i < 1000; ++i) {
      if (i) tree << ",";
      tree << R"({"name": "Object )" << i << R"(", "position": [)" << i % 40 << ", 0, " << i / 40
           << R"(], "components": [{"class": "DemoMover", "radius": )" << (i % 7)
           << R"(, "speed": 30}, {"class": "DemoSpinner", "degreesPerStep": 1}]})";
    }
    tree << "]}}";
    // Kept for the destructor, because the asset root is global and outlives this object.
    previousRoot_ = Assets::Root();
    Assets::SetRoot(root_.string());
  }
  // The old root comes back before the folder goes, so the root never names a deleted folder. The
  // error_code overload keeps a failed removal from throwing out of a destructor.
  ~BenchAssets() {
    Assets::SetRoot(previousRoot_);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

 private:
  fs::path root_;
  std::string previousRoot_;
};

void BM_TenThousandSleepingRoutines(benchmark::State& state) {
  // Declared before the world, so it is destroyed after it and the files outlast the world that
  // uses them.
  BenchAssets assets;
  TestWorld world;
  world.Load("Empty");
  std::vector<Sleeper*> sleepers;
  for (int i = 0; i < 100; ++i) {
    Sleeper* s = SceneObject::Create("Sleeper " + std::to_string(i))->Add<Sleeper>();
    // Seeds run from 0 to 9999 without repeats. With a mean span of about 0.53 s, 10,000 routines
    // give roughly 300 wakes in each frame of 1/60 s.
    for (int j = 0; j < 100; ++j) s->StartRoutine(s->Sleep(static_cast<unsigned>(i * 100 + j)));
    sleepers.push_back(s);
  }
  world.Frames(60, 1.0 / 60);  // warm the pools and spread the deadlines
  for (auto _ : state) world.Get().Tick(1.0 / 60);
  // The sum includes the wakes of the warm-up, which is why it is divided by the clock's frame
  // number and not by the iteration count.
  long long wakes = 0;
  for (Sleeper* s : sleepers) wakes += s->wakes;
  state.counters["wakes/frame"] =
      static_cast<double>(wakes) / static_cast<double>(world.Get().GetClock().frame);
}
BENCHMARK(BM_TenThousandSleepingRoutines);

void BM_FixedStepOverFiveThousandObjects(benchmark::State& state) {
  BenchAssets assets;
  TestWorld world;
  world.Load("Empty");
  for (int i = 0; i < 5000; ++i) SceneObject::Create("Fixed " + std::to_string(i))->Add<FixedNothing>();
  world.Frames(2, 0.02);
  // Read back from the clock so that each tick advances by exactly one step; a different length
  // could run no step or several in a frame.
  const double fixedStep = world.Get().GetClock().fixedStep;
  // One frame of exactly one fixed step per iteration.
  for (auto _ : state) world.Get().Tick(fixedStep);
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_FixedStepOverFiveThousandObjects);

void BM_TemplateCopy(benchmark::State& state) {
  BenchAssets assets;
  TestWorld world;
  world.Load("Empty");
  SceneObject* turret = Assets::Load("Bench/Turret");
  if (!turret) {
    state.SkipWithError("template did not load");
    return;
  }
  std::vector<SceneObject*> copies;
  // Room for a whole batch up front, so push_back never reallocates inside the timed part.
  copies.reserve(256);
  for (auto _ : state) {
    copies.push_back(Scene::Copy(*turret, Vec3{1, 0, 1}, kIdentity));
    // Pausing the timer has a cost of its own, so copies are cleared in batches of 256 to spread
    // it. The tick after Destroy runs while the timer is stopped and stays out of the figure.
    if (copies.size() == 256) {
      state.PauseTiming();
      for (SceneObject* c : copies) SceneObject::Destroy(c);
      copies.clear();
      world.Get().Tick(0.001);
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TemplateCopy);

void BM_CopyThousandObjectTemplate(benchmark::State& state) {
  BenchAssets assets;
  TestWorld world;
  world.Load("Empty");
  SceneObject* thousand = Assets::Load("Bench/Thousand");
  if (!thousand) {
    state.SkipWithError("template did not load");
    return;
  }
  for (auto _ : state) {
    SceneObject* copy = Scene::Copy(*thousand);
    // One copy makes 1001 objects, so pausing in every iteration weighs little here, and copies
    // don't pile up.
    state.PauseTiming();
    SceneObject::Destroy(copy);
    world.Get().Tick(0.001);
    state.ResumeTiming();
  }
  // A thousand children plus the root.
  state.SetItemsProcessed(state.iterations() * 1001);
}
BENCHMARK(BM_CopyThousandObjectTemplate)->Unit(benchmark::kMillisecond);

void BM_LoadThousandObjectScene(benchmark::State& state) {
  BenchAssets assets;
  TestWorld world;
  for (auto _ : state) {
    // Nothing is paused here, so whatever LoadNow does about the previous scene is part of the
    // measured time.
    if (!SceneManager::LoadNow("Thousand")) {
      state.SkipWithError("scene did not load");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_LoadThousandObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace
