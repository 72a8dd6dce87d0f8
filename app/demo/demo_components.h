#pragma once
// The demo scene's components: things that move, a routine that ticks, a spawner of template
// copies, and events raised through the trace, so the runners have a scene to show.

#include <vector>

#include "engine/core/component.h"

namespace demo {

/// Circles its starting point; raises onDemoLapE [object, laps] each full turn.
class DemoMover : public engine::Component {
  GARRISON_CLASS(DemoMover, engine::Component)
 public:
  float radius = 3;
  float speed = 90;  // degrees a second, game time
  float angle = 0;   // degrees along the circle
  int laps = 0;
  engine::Vec3 centre{0, 0, 0};

  void OnStart() override;
  void OnFrame() override;
  void SetSpeed(float degreesPerSecond) { speed = degreesPerSecond; }
  void Stop() { speed = 0; }
  /// Circles another object from now on.
  void CentreOn(engine::SceneObject* target);
  /// A mover's speed, or 0 for none.
  static float SpeedOf(DemoMover* mover) { return mover ? mover->speed : 0; }
  /// Active movers in the scene.
  static int Count();
};

/// Counts ticks in a routine every `interval` seconds of game time; raises onDemoTickE [ticks]
/// every `eventEvery` ticks and logs "Demo tick N" when `logTicks`.
class DemoTicker : public engine::Component {
  GARRISON_CLASS(DemoTicker, engine::Component)
 public:
  double interval = 0.5;
  int ticks = 0;
  int eventEvery = 1;
  bool logTicks = false;

  void OnStart() override;

 private:
  engine::Routine Tick();
};

/// Turns about the vertical axis on every fixed step.
class DemoSpinner : public engine::Component {
  GARRISON_CLASS(DemoSpinner, engine::Component)
 public:
  float degreesPerStep = 2;
  int fixedSteps = 0;

  void OnFixedStep() override;
};

/// Copies a template every `interval` seconds at a random spot within `range`, while fewer than
/// `maxAlive` of its copies live; raises onDemoSpawnE [copy].
class DemoSpawner : public engine::Component {
  GARRISON_CLASS(DemoSpawner, engine::Component)
 public:
  engine::Ref<engine::SceneObject> orb;
  double interval = 1;
  float range = 6;
  int maxAlive = 4;
  int spawned = 0;

  void OnStart() override;
  /// Copies one now; the copy, or null without a template.
  engine::SceneObject* SpawnOne();
  /// Copies of this spawner still alive.
  int Alive() const;

 private:
  engine::Routine Spawn();
  std::vector<engine::Ref<engine::SceneObject>> alive_;
};

/// Destroys its object after `lifetime` seconds; raises onDemoExpiredE [object] first.
class DemoLifetime : public engine::Component {
  GARRISON_CLASS(DemoLifetime, engine::Component)
 public:
  double lifetime = 3;

  void OnStart() override;

 private:
  engine::Routine Expire();
};

}  // namespace demo
