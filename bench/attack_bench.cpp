// Attack resolution: processing 100,000 attack records and applying each to a creep. Counts the
// heap allocations made while the loop runs (the binary's operator new counts them), so a change
// that allocates per record shows up in the report.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/harness/test_world.h"
#include "game/build/unit_tower.h"
#include "game/combat/attack_instance.h"
#include "game/combat/text_overlay.h"
#include "game/waves/unit_creep.h"

namespace {

using namespace game;

constexpr int kRecords = 100000;

// A listener like the floating-text display: reads the text, keeps nothing.
void ReadText(const TextOverlay& t) { benchmark::DoNotOptimize(t.msg.size()); }

void BM_ProcessAndApplyAttacks(benchmark::State& state) {
  engine::TestWorld world;
  engine::SceneObject::Create("Level");
  UnitTower* tower = engine::SceneObject::Create("Tower")->Add<UnitTower>();
  tower->isTower = true;
  tower->stats.assign(1, UnitStat());
  tower->stats[0].hit = 0.9f;
  tower->stats[0].crit.chance = 0.2f;
  tower->stats[0].crit.dmgMultiplier = 1;
  tower->stats[0].shieldPierce = 0.3f;
  tower->stats[0].shieldBreak = 0.01f;
  UnitCreep* creep = engine::SceneObject::Create("Creep")->Add<UnitCreep>();
  creep->defaultHP = 1e9f;
  creep->defaultShield = 1e6f;
  creep->Init();
  TextOverlay::onTextOverlayE.Subscribe(&ReadText);

  long long allocated = 0;
  long long applied = 0;
  for (auto _ : state) {
    creep->Init();
    long long before = bench::Allocations();
    for (int i = 0; i < kRecords; ++i) {
      AttackInstance a(tower, creep);
      a.Process();
      creep->ApplyEffect(a);
      benchmark::DoNotOptimize(a.damage);
    }
    allocated += bench::Allocations() - before;
    applied += kRecords;
  }
  state.SetItemsProcessed(applied);
  state.counters["ns_per_record"] = benchmark::Counter(
      static_cast<double>(applied), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_record"] = static_cast<double>(allocated) / static_cast<double>(applied);
  TextOverlay::onTextOverlayE.Unsubscribe(&ReadText);
}
BENCHMARK(BM_ProcessAndApplyAttacks)->Unit(benchmark::kMillisecond);

}  // namespace
