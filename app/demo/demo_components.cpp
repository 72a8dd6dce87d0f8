/*
 * Gives a demo scene motion, timed routines and trace events. The mover and the spinner work in
 * per-frame and fixed-step calls, while the ticker, spawner and lifetime each start a routine in
 * OnStart that waits between its steps. DemoSpawner counts its copies by reference, so one that
 * has been destroyed, for instance by DemoLifetime, makes room for another.
 */
#include "app/demo/demo_components.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/event_trace.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

namespace demo {

using engine::Json;

GARRISON_REGISTER(DemoMover) {
  r.Field("radius", &DemoMover::radius);
  r.Field("speed", &DemoMover::speed);
  r.Field("angle", &DemoMover::angle);
  r.Field("laps", &DemoMover::laps);
  r.Field("centre", &DemoMover::centre);
  r.Op("SetSpeed", &DemoMover::SetSpeed);
  r.Op("Stop", &DemoMover::Stop);
  r.StaticOp("Count", &DemoMover::Count);
  r.Op("CentreOn", &DemoMover::CentreOn);
  r.StaticOp("SpeedOf", &DemoMover::SpeedOf);
}

// Replaces any centre set before the start with the object's own position.
void DemoMover::OnStart() { centre = GetTransform().Position(); }

void DemoMover::OnFrame() {
  angle += speed * static_cast<float>(engine::Time::DeltaTime());
  if (angle >= 360) {
    // Subtracting keeps the overshoot, 363 becoming 3, so the motion stays even from lap to lap.
    angle -= 360;
    ++laps;
    engine::EventTrace::Raise("onDemoLapE", Json::array({engine::EventTrace::ObjectArg(&Object()), laps}));
  }
  // The position comes from the centre and the angle, not from the last position, so a new centre
  // shows the next time this runs. Angle 0 lies radius along x, 90 lies radius along z.
  const float radians = angle * 3.14159265f / 180.0f;
  GetTransform().SetPosition(centre +
                             engine::Vec3{radius * std::cos(radians), 0, radius * std::sin(radians)});
}

void DemoMover::CentreOn(engine::SceneObject* target) {
  // The position is copied once, so the circle does not follow a target that moves later.
  if (target) centre = target->GetTransform().Position();
}

int DemoMover::Count() { return static_cast<int>(engine::Scene::FindAll<DemoMover>().size()); }

GARRISON_REGISTER(DemoTicker) {
  r.Field("interval", &DemoTicker::interval);
  r.Field("ticks", &DemoTicker::ticks);
  r.Field("eventEvery", &DemoTicker::eventEvery);
  r.Field("logTicks", &DemoTicker::logTicks);
}

void DemoTicker::OnStart() { StartRoutine(Tick()); }

engine::Routine DemoTicker::Tick() {
  while (true) {
    co_await engine::Seconds(interval);
    ++ticks;
    if (logTicks) engine::Log::Info("Demo tick " + std::to_string(ticks));
    // Testing eventEvery first avoids a remainder by 0 and lets 0 turn the events off. With 3,
    // ticks 3, 6 and 9 raise one.
    if (eventEvery > 0 && ticks % eventEvery == 0)
      engine::EventTrace::Raise("onDemoTickE", Json::array({ticks}));
  }
}

GARRISON_REGISTER(DemoSpinner) {
  r.Field("degreesPerStep", &DemoSpinner::degreesPerStep);
  r.Field("fixedSteps", &DemoSpinner::fixedSteps);
}

void DemoSpinner::OnFixedStep() {
  ++fixedSteps;
  GetTransform().Rotate({0, degreesPerStep, 0});
}

GARRISON_REGISTER(DemoSpawner) {
  r.Field("orb", &DemoSpawner::orb);
  r.Field("interval", &DemoSpawner::interval);
  r.Field("range", &DemoSpawner::range);
  r.Field("maxAlive", &DemoSpawner::maxAlive);
  r.Field("spawned", &DemoSpawner::spawned);
  r.Op("SpawnOne", &DemoSpawner::SpawnOne);
  r.Op("Alive", &DemoSpawner::Alive);
}

void DemoSpawner::OnStart() { StartRoutine(Spawn()); }

int DemoSpawner::Alive() const {
  return static_cast<int>(std::count_if(alive_.begin(), alive_.end(), [](auto& ref) { return bool(ref); }));
}

engine::SceneObject* DemoSpawner::SpawnOne() {
  if (!orb) return nullptr;
  // Dropping dead references first keeps alive_ from growing with every copy ever made.
  std::erase_if(alive_, [](auto& ref) { return !ref; });
  // x and z are drawn separately, in that order, so copies land in a square around the spawner and
  // not in a circle.
  engine::Vec3 at = GetTransform().Position() + engine::Vec3{engine::Random::Range(-range, range), 0,
                                                             engine::Random::Range(-range, range)};
  engine::SceneObject* copy = engine::Scene::Copy(*orb, at, engine::kIdentity);
  alive_.emplace_back(copy);
  ++spawned;
  engine::EventTrace::Raise("onDemoSpawnE", Json::array({engine::EventTrace::ObjectArg(copy)}));
  return copy;
}

engine::Routine DemoSpawner::Spawn() {
  while (true) {
    co_await engine::Seconds(interval);
    // The maxAlive limit is kept only here; a direct SpawnOne call goes past it.
    if (Alive() < maxAlive) SpawnOne();
  }
}

GARRISON_REGISTER(DemoLifetime) { r.Field("lifetime", &DemoLifetime::lifetime); }

void DemoLifetime::OnStart() { StartRoutine(Expire()); }

engine::Routine DemoLifetime::Expire() {
  co_await engine::Seconds(lifetime);
  // Raised before Destroy, while the object is still there to be named in the event.
  engine::EventTrace::Raise("onDemoExpiredE", Json::array({engine::EventTrace::ObjectArg(&Object())}));
  engine::SceneObject::Destroy(&Object());
}

}  // namespace demo
