// The physics of a busy level, one fixed step at a time: 10,000 creeps walking a serpentine path
// over a 256 x 256 map, 500 towers looking for creeps every 0.1 s (75 of them per 15 ms step) and
// 2,000 bullets flying among the creeps. Reported per fixed step: index upkeep, the 75 ordered
// range queries, and trigger contacts.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/harness/test_world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"

namespace {

using engine::ColliderDesc;
using engine::ColliderId;
using engine::ColliderShape;
using engine::LayerBit;
using engine::PhysicsWorld;
using engine::Pose;
using engine::Vec3;

constexpr int kCreeps = 10000;
constexpr int kTowers = 500;
constexpr int kBullets = 2000;
constexpr int kQueriesPerStep = 75;
constexpr float kStep = 0.015f;
constexpr int kLanes = 8;
constexpr float kLaneGap = 32.0f;
constexpr float kLaneStart = 8.0f, kLaneEnd = 248.0f;
constexpr float kLaneLength = kLaneEnd - kLaneStart;
constexpr float kPathLength = kLanes * kLaneLength + (kLanes - 1) * kLaneGap;
constexpr int kWalking = 31, kFlying = 30, kTowerLayer = 29, kShot = 28, kTerrain = 26;

// A small deterministic generator, so every run builds the same level.
struct Rng {
  std::uint32_t state = 12345u;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

// The point at distance s along the serpentine: lanes along X joined by short runs along Z.
Vec3 PathPoint(float s) {
  s = std::fmod(s, kPathLength);
  const float leg = kLaneLength + kLaneGap;
  const int lane = static_cast<int>(s / leg);
  const float along = s - static_cast<float>(lane) * leg;
  const float z = kLaneStart + static_cast<float>(lane) * kLaneGap;
  const bool east = lane % 2 == 0;
  if (along <= kLaneLength) return {east ? kLaneStart + along : kLaneEnd - along, 0, z};
  return {east ? kLaneEnd : kLaneStart, 0, z + (along - kLaneLength)};
}

struct Creep {
  ColliderId id;
  float distance, offsetX, offsetZ, height, speed;
};
struct Tower {
  Vec3 position;
  float range;
};
struct Bullet {
  ColliderId id;
  Vec3 position, velocity;
  float flown;
};

engine::PhysicsSettings MapSettings(float cellSize) {
  engine::PhysicsSettings settings;
  settings.grid = {cellSize, 0.0f, 0.0f, 256.0f, 256.0f};  // the level's grid covers its map
  return settings;
}

struct Level {
  PhysicsWorld world;
  std::vector<Creep> creeps;
  std::vector<Tower> towers;
  std::vector<Bullet> bullets;
  std::vector<engine::OverlapHit> hits;
  std::vector<Pose> creepPoses, bulletPoses;
  Rng rng;
  int nextTower = 0;
  long long totalHits = 0, queries = 0, contacts = 0;

  explicit Level(float cellSize) : world(MapSettings(cellSize)) {
    world.SetLayerCollision(kShot, kShot, false);
    world.SetLayerCollision(kShot, kTowerLayer, false);
    world.SetLayerCollision(kShot, kTerrain, false);
    ColliderDesc ground;
    ground.shape = ColliderShape::Box({256, 1, 256});
    ground.pose.position = {128, -0.5f, 128};
    ground.layer = kTerrain;
    world.CreateCollider(ground);
    for (int i = 0; i < kCreeps; ++i) {
      Creep c;
      c.distance = static_cast<float>(i) * kPathLength / kCreeps;
      c.offsetX = rng.Range(-1.5f, 1.5f);
      c.offsetZ = rng.Range(-1.5f, 1.5f);
      const bool flying = i % 5 == 0;
      c.height = flying ? 2.0f : 0.5f;
      c.speed = rng.Range(2.0f, 4.0f);
      ColliderDesc desc;
      desc.shape = ColliderShape::Sphere(0.5f);
      desc.pose.position = CreepPosition(c);
      desc.layer = flying ? kFlying : kWalking;
      c.id = world.CreateCollider(desc);
      creeps.push_back(c);
    }
    // Towers line both sides of every lane, 4.5 units off its middle.
    constexpr int kPerSide = (kTowers + 2 * kLanes - 1) / (2 * kLanes);
    for (int i = 0; i < kTowers; ++i) {
      const int lane = i % kLanes, side = (i / kLanes) % 2, along = i / (2 * kLanes);
      const float x = kLaneStart + (static_cast<float>(along) + 0.5f) * (kLaneLength / kPerSide);
      const float z = kLaneStart + static_cast<float>(lane) * kLaneGap + (side ? 4.5f : -4.5f);
      Tower t{{x, 0.5f, z}, rng.Range(6.0f, 12.0f)};
      ColliderDesc desc;
      desc.shape = ColliderShape::Box({1.5f, 2, 1.5f});
      desc.pose.position = t.position;
      desc.layer = kTowerLayer;
      world.CreateCollider(desc);
      towers.push_back(t);
    }
    for (int i = 0; i < kBullets; ++i) {
      Bullet b;
      ColliderDesc desc;
      desc.shape = ColliderShape::Sphere(0.15f);
      desc.layer = kShot;
      desc.isTrigger = true;
      b.id = world.CreateCollider(desc);
      Fire(b);
      b.flown = rng.Range(0, 12);  // spread the first volley's reloads
      bullets.push_back(b);
    }
  }

  static Vec3 CreepPosition(const Creep& c) {
    return PathPoint(c.distance) + Vec3{c.offsetX, c.height, c.offsetZ};
  }

  // A bullet leaves a random tower toward a random creep.
  void Fire(Bullet& b) {
    const Tower& from = towers[static_cast<std::size_t>(rng.Next() * kTowers) % kTowers];
    const Creep& to = creeps[static_cast<std::size_t>(rng.Next() * kCreeps) % kCreeps];
    b.position = from.position + Vec3{0, 1, 0};
    Vec3 aim = CreepPosition(to) - b.position;
    const float length = std::max(glm::length(aim), 1e-3f);
    b.velocity = aim * (20.0f / length);
    b.flown = 0;
  }

  // What the units' fixed-step hooks do: walk and fly. Not physics, so not timed.
  void MoveEverything() {
    creepPoses.resize(creeps.size());
    bulletPoses.resize(bullets.size());
    for (std::size_t i = 0; i < creeps.size(); ++i) {
      creeps[i].distance += creeps[i].speed * kStep;
      creepPoses[i].position = CreepPosition(creeps[i]);
    }
    for (std::size_t i = 0; i < bullets.size(); ++i) {
      Bullet& b = bullets[i];
      b.position += b.velocity * kStep;
      b.flown += 20.0f * kStep;
      if (b.flown > 14.0f) Fire(b);
      bulletPoses[i].position = b.position;
    }
  }

  // Physics hears of every move (as the transform hook makes it do) and brings its index up to date.
  void Upkeep() {
    for (std::size_t i = 0; i < creeps.size(); ++i) world.SetPose(creeps[i].id, creepPoses[i]);
    for (std::size_t i = 0; i < bullets.size(); ++i) world.SetPose(bullets[i].id, bulletPoses[i]);
    world.UpdateIndex();
  }

  void TowerQueries() {
    for (int q = 0; q < kQueriesPerStep; ++q) {
      const Tower& t = towers[static_cast<std::size_t>(nextTower)];
      nextTower = (nextTower + 1) % kTowers;
      world.SphereOverlap(t.position, t.range, LayerBit(kWalking) | LayerBit(kFlying), hits);
      totalHits += static_cast<long long>(hits.size());
      ++queries;
      benchmark::DoNotOptimize(hits.data());
    }
  }

  // A bullet that touches a creep goes back to its pool and is fired again at once.
  void Contacts() {
    world.StepContacts([&](const engine::Contact& contact) {
      ++contacts;
      world.SetEnabled(contact.trigger, false);
    });
    for (Bullet& b : bullets)
      if (!world.IsEnabled(b.id)) {
        Fire(b);
        world.SetPose(b.id, Pose{b.position});
        world.SetEnabled(b.id, true);
      }
  }
};

double Micros(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

// The argument is the grid's cell size.
void BM_PhysicsFixedStep(benchmark::State& state) {
  Level level(static_cast<float>(state.range(0)));
  for (int warm = 0; warm < 200; ++warm) {
    level.MoveEverything();
    level.Upkeep();
    level.TowerQueries();
    level.Contacts();
  }
  level.totalHits = level.queries = level.contacts = 0;
  double upkeepUs = 0, queryUs = 0, contactUs = 0;
  long long steps = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    state.PauseTiming();
    level.MoveEverything();
    state.ResumeTiming();
    const auto t1 = Clock::now();
    level.Upkeep();  // 12,000 moves
    const auto t2 = Clock::now();
    level.TowerQueries();
    const auto t3 = Clock::now();
    level.Contacts();
    const auto t4 = Clock::now();
    upkeepUs += Micros(t2 - t1);
    queryUs += Micros(t3 - t2);
    contactUs += Micros(t4 - t3);
    ++steps;
  }
  const double n = static_cast<double>(steps);
  state.counters["upkeep_us"] = upkeepUs / n;
  state.counters["queries75_us"] = queryUs / n;
  state.counters["per_query_us"] = queryUs / static_cast<double>(level.queries);
  state.counters["hits_per_query"] =
      static_cast<double>(level.totalHits) / static_cast<double>(level.queries);
  state.counters["contacts_us"] = contactUs / n;
  state.counters["contacts_per_step"] = static_cast<double>(level.contacts) / n;
}
BENCHMARK(BM_PhysicsFixedStep)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0)
    ->Arg(4)
    ->Arg(2)
    ->Arg(3)
    ->Arg(6)
    ->Arg(8);

// Only the index upkeep of the 10,000 walkers, step after step with nothing else in between:
// the figure to hold against other indexes measured the same way.
void BM_PhysicsUpkeepAlone(benchmark::State& state) {
  Level level(4.0f);
  for (auto _ : state) {
    state.PauseTiming();
    level.MoveEverything();
    state.ResumeTiming();
    for (std::size_t i = 0; i < level.creeps.size(); ++i)
      level.world.SetPose(level.creeps[i].id, level.creepPoses[i]);
    level.world.UpdateIndex();
  }
}
BENCHMARK(BM_PhysicsUpkeepAlone)->Unit(benchmark::kMicrosecond);

// The collider components over the same 10,000 walkers: what the transform hook, reading the
// moved poses and the once-a-step rescan of layers and fields add to the index upkeep.
void BM_ColliderComponents(benchmark::State& state) {
  engine::TestWorld testWorld;
  engine::Physics::SetGrid({4.0f, 0.0f, 0.0f, 256.0f, 256.0f});
  Rng rng;
  std::vector<Creep> creeps(kCreeps);
  std::vector<engine::SceneObject*> objects;
  for (int i = 0; i < kCreeps; ++i) {
    Creep& c = creeps[static_cast<std::size_t>(i)];
    c.distance = static_cast<float>(i) * kPathLength / kCreeps;
    c.offsetX = rng.Range(-1.5f, 1.5f);
    c.offsetZ = rng.Range(-1.5f, 1.5f);
    c.height = 0.5f;
    c.speed = rng.Range(2.0f, 4.0f);
    engine::SceneObject* o = engine::SceneObject::Create("Creep");
    o->SetLayer(kWalking);
    o->GetTransform().SetPosition(Level::CreepPosition(c));
    o->Add<engine::SphereCollider>();
    objects.push_back(o);
  }
  engine::PhysicsSystem& physics = *engine::PhysicsSystem::Current();
  double moveUs = 0, syncUs = 0, rescanUs = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (std::size_t i = 0; i < creeps.size(); ++i) {  // the walkers' own moves, and the hook
      creeps[i].distance += creeps[i].speed * kStep;
      objects[i]->GetTransform().SetPosition(Level::CreepPosition(creeps[i]));
    }
    const auto t1 = Clock::now();
    physics.Sync();  // reads 10,000 moved poses into the index
    const auto t2 = Clock::now();
    physics.BeginFrame();
    physics.Sync();  // nothing moved: only the layer and field rescan
    const auto t3 = Clock::now();
    moveUs += Micros(t1 - t0);
    syncUs += Micros(t2 - t1);
    rescanUs += Micros(t3 - t2);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["move_and_hook_us"] = moveUs / n;
  state.counters["sync_us"] = syncUs / n;
  state.counters["rescan_us"] = rescanUs / n;
}
BENCHMARK(BM_ColliderComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
