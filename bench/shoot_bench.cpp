// Shots in flight: 2,000 projectiles or missiles chasing creeps far away, one fixed step per
// iteration. Reports the time per shot per step and the heap allocations per step once warm.
//
// Allocations are counted at malloc, which every operator new (the standard one or a counting
// replacement elsewhere in this binary) ends in; glibc's own allocator does the work. Sanitizer
// builds keep their allocator and report no count.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/harness/test_world.h"
#include "game/combat/attack_instance.h"
#include "game/combat/shoot_object.h"
#include "game/combat/unit.h"
#include "game/core/object_pool_manager.h"

#if defined(__SANITIZE_ADDRESS__)
#define GARRISON_COUNT_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GARRISON_COUNT_MALLOC 0
#endif
#endif
#if !defined(GARRISON_COUNT_MALLOC) && defined(__GLIBC__)
#define GARRISON_COUNT_MALLOC 1
#endif
#if !defined(GARRISON_COUNT_MALLOC)
#define GARRISON_COUNT_MALLOC 0
#endif

namespace {
std::atomic<long long> mallocs{0};
}  // namespace

#if GARRISON_COUNT_MALLOC
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* malloc(std::size_t size) {
  mallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
#endif

namespace {

using namespace game;
using engine::SceneObject;
using engine::Vec3;

constexpr int kShots = 2000;
constexpr double kStep = 1.0 / 64;

void BM_ShotsInFlight(benchmark::State& state) {
  engine::TestWorld world;
  engine::Time::SetFixedStep(kStep);
  SceneObject::Create("Level");

  SceneObject* templateObj = SceneObject::Create("Shot");
  templateObj->SetActive(false);
  ShootObject* shotTemplate = templateObj->Add<ShootObject>();
  shotTemplate->type = static_cast<ShootObjectType_>(state.range(0));
  shotTemplate->speed = 1;  // far from arriving during the run
  ObjectPoolManager::New(templateObj, kShots);

  Unit* tower = SceneObject::Create("Tower")->Add<Unit>();
  tower->stats.assign(1, UnitStat());
  tower->stats[0].hit = 1;
  // Shots spread over a ring, each chasing its own creep far out (they follow moving targets).
  std::vector<Unit*> creeps;
  for (int i = 0; i < kShots; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / kShots;
    SceneObject* obj = SceneObject::Create("Creep " + std::to_string(i));
    obj->SetLayer(31);
    obj->GetTransform().SetPosition(Vec3(std::sin(a), 0, std::cos(a)) * 10000.0f);
    Unit* creep = obj->Add<Unit>();
    creep->defaultHP = creep->HP = 1e9f;
    creeps.push_back(creep);
  }
  for (int i = 0; i < kShots; ++i) {
    AttackInstance attack(tower, creeps[i]);
    attack.Process();
    SceneObject* copy = ObjectPoolManager::Spawn(templateObj, Vec3(0), engine::kIdentity, -1);
    copy->Get<ShootObject>()->Shoot(attack, nullptr);
  }
  world.Frames(64, kStep);  // warm: every routine has stepped, every list has grown

  long long before = mallocs.load();
  std::int64_t steps = 0;
  for (auto _ : state) {
    world.Get().Tick(kStep);
    ++steps;
  }
  long long allocated = mallocs.load() - before;

  state.SetItemsProcessed(state.iterations() * kShots);
  // Seconds of CPU time per shot and step, shown with its unit ("233ns").
  state.counters["per_shot_step"] =
      benchmark::Counter(kShots, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["setup_allocs"] = static_cast<double>(before);  // shows the count is live
  if (GARRISON_COUNT_MALLOC) {
    state.counters["allocs_per_step"] =
        static_cast<double>(allocated) / static_cast<double>(steps ? steps : 1);
  }
}
BENCHMARK(BM_ShotsInFlight)
    ->Arg(static_cast<int>(ShootObjectType_::Projectile))
    ->Arg(static_cast<int>(ShootObjectType_::Missile))
    ->ArgName("type")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
