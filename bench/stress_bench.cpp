// The stress scene: creeps walking a serpentine path over 256 x 256 (looping, so none leave but
// the killed), 500 turret towers scanning every 0.1 s and firing projectiles from the pool (about
// 2,000 in flight), attacks resolved on arrival, killed creeps parked and replaced from the pool
// somewhere along the path. One frame of one fixed step per iteration, at 2,000, 10,000 and 30,000
// creeps. Reports the time per step and per creep, the heap allocations per step once warm, how
// many shots were in flight and how many creeps were killed, and a checksum of the end state:
// two runs of the same build give the same checksum, and a change that keeps behaviour keeps it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/bench_scene.h"
#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/harness/test_world.h"
#include "engine/physics/colliders.h"
#include "game/build/unit_tower.h"
#include "game/combat/shoot_object.h"
#include "game/core/garn.h"
#include "game/core/object_pool_manager.h"
#include "game/grid/path_td.h"
#include "game/waves/unit_creep.h"

namespace {

using namespace engine;
using game::UnitCreep;

constexpr int kTowers = 500;
constexpr int kRows = 20;          // legs of the path, 12 units apart
constexpr float kRowSpacing = 12;  // towers stand between two legs, in range of both
constexpr int kWarmSteps = 400;    // pools filled, every tower firing, every list grown
constexpr int kMeasuredSteps = 400;

// A level with a controller, a pool, a looping path of 20 legs back and forth across 256 units,
// a creep template like the game's (collider, aim point child) and the shot and its effects.
std::string StressLevel() {
  std::ostringstream scene;
  scene << R"({"objects": [
    {"name": "Level", "components": [{"class": "GameControl", "playerLife": 1000000}, {"class": "ObjectPoolManager"}]},)";
  std::string refs;
  for (int i = 0; i < 2 * kRows; ++i) {
    float x = (i / 2) % 2 == 0 ? (i % 2 == 0 ? 0.f : 256.f) : (i % 2 == 0 ? 256.f : 0.f);
    float z = static_cast<float>(i / 2) * kRowSpacing;
    scene << R"({"name": "W)" << i << R"(", "position": [)" << x << ", 0, " << z << "]},";
    refs += (refs.empty() ? "" : ", ") + std::string(R"({"ref": "W)") + std::to_string(i) + "\"}";
  }
  scene
      << R"({"name": "Path", "components": [{"class": "PathTD", "createPathLine": false, "loop": true, "wpList": [)"
      << refs << R"(]}]},
    {"name": "ShootFlash", "active": false}, {"name": "HitSpark", "active": false},
    {"name": "DestroyBlast", "active": false},
    {"name": "Shot", "active": false, "components": [
      {"class": "ShootObject", "type": "Projectile", "speed": 5, "maxShootAngle": 30, "maxShootRange": 8,
       "shootEffect": {"ref": "ShootFlash"}, "destroyShootDuration": 0.5,
       "hitEffect": {"ref": "HitSpark"}, "destroyHitDuration": 1,
       "destroyEffect": {"ref": "DestroyBlast"}, "destroyDestroyDuration": 1.5}]},
    {"name": "Creep", "active": false, "layer": 31, "components": [
      {"class": "SphereCollider", "radius": 0.4},
      {"class": "UnitCreep", "unitName": "Runner", "targetPoint": {"ref": "Creep/TargetPoint"}, "hitThreshold": 0.25,
       "destroyedEffObj": {"ref": "DestroyBlast"}, "destroyEffDuration": 1.5, "stats": [{"hit": 1}],
       "moveSpeed": 3, "defaultHP": 10, "HP": 10}],
     "children": [{"name": "TargetPoint", "position": [0, 0.5, 0]}]}]})";
  return scene.str();
}

// Killed creeps, counted as they go; the bench replaces them after the step.
int killedThisStep = 0;
long long killedTotal = 0;
void CountKill(UnitCreep*) {
  ++killedThisStep;
  ++killedTotal;
}

// A turret tower between two legs, with one muzzle, as the build manager would leave it.
void PlaceTower(int id, Vec3 at, game::ShootObject* shot) {
  SceneObject* obj = SceneObject::Create("Tower " + std::to_string(id));
  obj->GetTransform().SetPosition(at);
  SceneObject* muzzle = SceneObject::Create("Muzzle", obj);
  muzzle->GetTransform().SetLocalPosition(Vec3(0, 1, 0));
  obj->Add<SphereCollider>();
  auto* tower = obj->Add<game::UnitTower>();
  tower->unitName = "Gun Tower";
  tower->targetPriority = static_cast<game::TargetPriority_>(id % 3 == 0 ? 0 : id % 3 == 1 ? 3 : 4);
  tower->shootPoints = {muzzle};
  game::UnitStat& stat = tower->stats[0];
  stat.damageMin = 8;
  stat.damageMax = 12;
  stat.cooldown = 0.45f;
  stat.range = 7;
  stat.hit = 1;
  stat.shootObject = shot;
  tower->InitTower(id);
}

// A point a fraction t of the way along the path's leg into waypoint `leg`.
Vec3 OnLeg(game::PathTD& path, int leg, float t) {
  Vec3 a = path.wpList[static_cast<std::size_t>(leg - 1)]->GetTransform().Position();
  Vec3 b = path.wpList[static_cast<std::size_t>(leg)]->GetTransform().Position();
  return a + (b - a) * t;
}

// Puts a creep out of the pool partway along the path, walking its leg.
void SpawnCreepAlong(game::PathTD& path, SceneObject& creepTemplate, int id, int leg, float t) {
  SceneObject* obj = game::ObjectPoolManager::Spawn(&creepTemplate, OnLeg(path, leg, t), kIdentity, 0);
  auto* creep = obj->Get<UnitCreep>();
  creep->Init(&path, id, 0);
  creep->waypointID = leg;
  creep->subWaypointID = 0;
  path.GetWPSectionPath(leg, creep->subPath);
  creep->distFromDestination = creep->CalculateDistFromDestination();
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 0x100000001B3ull; }
std::uint64_t Bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

void BM_StressScene(benchmark::State& state) {
  const int creeps = static_cast<int>(state.range(0));
  BenchScene folder("garrison-stress-bench", "Stress", StressLevel());
  {
    TestWorld world;
    if (!world.Load("Stress")) {
      state.SkipWithError("level did not load");
    } else {
      Random::Seed(1234);
      world.Frames(1, 0.015);
      Scene* scene = SceneManager::ActiveScene();
      auto* path = scene->FindPath("Path")->Get<game::PathTD>();
      SceneObject* creepTemplate = scene->FindPath("Creep");
      auto* shot = scene->FindPath("Shot")->Get<game::ShootObject>();

      for (int i = 0; i < kTowers; ++i) {
        int gap = i % (kRows - 1);
        int along = i / (kRows - 1);
        Vec3 at(4.5f + static_cast<float>(along) * 9.5f, 0, kRowSpacing * (static_cast<float>(gap) + 0.5f));
        PlaceTower(i, at, shot);
      }
      // Spread over the legs (the odd waypoints run along a row, the even ones step to the next).
      for (int i = 0; i < creeps; ++i) {
        int leg = 1 + 2 * (i % kRows);
        SpawnCreepAlong(*path, *creepTemplate, i, leg, Random::Value());
      }
      game::GARN::onCreepDestroyedE.Subscribe(&CountKill);

      const double step = Time::FixedStep();
      int nextId = creeps;
      auto runStep = [&] {
        world.Get().Tick(step);
        // The killed come back from the pool, somewhere along the path, so the crowd keeps its
        // size and its spread.
        for (; killedThisStep > 0; --killedThisStep) {
          int leg = 1 + 2 * Random::Range(0, kRows);
          SpawnCreepAlong(*path, *creepTemplate, nextId++, leg, Random::Value());
        }
      };
      for (int i = 0; i < kWarmSteps; ++i) runStep();

      killedTotal = 0;
      long long before = bench::Allocations();
      for (auto _ : state) runStep();
      long long allocated = bench::Allocations() - before;

      // What the scene looks like at the end, to check that it is the scene we meant.
      int inFlight = 0;
      std::uint64_t hash = 0xcbf29ce484222325ull;
      std::vector<Component*> found;
      Scene::FindAll(game::ShootObject::StaticClass(), found);
      inFlight = static_cast<int>(found.size());
      found.clear();
      Scene::FindAll(UnitCreep::StaticClass(), found);
      for (Component* c : found) {
        auto* creep = static_cast<UnitCreep*>(c);
        Vec3 p = creep->GetTransform().Position();
        hash = Mix(Mix(Mix(Mix(hash, Bits(p.x)), Bits(p.z)), Bits(creep->HP)),
                   static_cast<std::uint64_t>(creep->instanceID));
      }
      game::GARN::onCreepDestroyedE.Unsubscribe(&CountKill);

      const double steps = static_cast<double>(state.iterations());
      state.counters["ns/creep"] =
          benchmark::Counter(steps * creeps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
      state.counters["allocs/step"] = static_cast<double>(allocated) / steps;
      state.counters["shots"] = inFlight;
      state.counters["creeps"] = static_cast<double>(found.size());
      state.counters["kills/step"] = static_cast<double>(killedTotal) / steps;
      state.counters["checksum"] = static_cast<double>(hash % 1000000007ull);
    }
  }
}
BENCHMARK(BM_StressScene)
    ->Arg(2000)
    ->Arg(10000)
    ->Arg(30000)
    ->ArgName("creeps")
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMillisecond);

}  // namespace
