#pragma once
// A small battlefield for shot and targeting tests: units made in code (a test unit that aims
// its turret every fixed step, as towers and creeps do), shot templates parked as inactive
// objects, and a clock of 1/64 s frames with one fixed step each.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/combat/shoot_object.h"
#include "game/combat/unit.h"
#include "game/game_fixture.h"

namespace game::test {

/// A unit whose distance to the destination, construction state and turret aiming tests set.
class TestUnit : public Unit {
  GARRISON_CLASS(TestUnit, Unit)
 public:
  float distFromDestination = 0;  // as for a tower
  bool inConstruction = false;
  bool aims = true;  // turn the turret every fixed step (as towers and creeps do)

  float GetDistFromDestination() override { return distFromDestination; }
  bool IsInConstruction() override { return inConstruction; }
  void AimTurret() override;
};

class Battlefield : public GameFixture {
 protected:
  static constexpr double kFrame = 1.0 / 64;  // exact in binary, so waits end on known frames
  static constexpr int kCreepLayer = 31;
  static constexpr int kTowerLayer = 29;
  static constexpr float kBodyRadius = 0.1f;  // every unit's sphere collider

  void SetUp() override;

  /// A live unit at pos on layer, with a small sphere collider; creeps by default.
  TestUnit* MakeUnit(const std::string& name, engine::Vec3 pos, int layer = kCreepLayer, float hp = 10);
  /// A tower at pos that targets creeps, with one level of stats.
  TestUnit* MakeTower(const std::string& name, engine::Vec3 pos, float range = 10);
  /// An inactive shot template of the given kind.
  ShootObject* MakeShotTemplate(const std::string& name, ShootObjectType_ type);
  /// An inactive empty effect template.
  engine::SceneObject* MakeEffectTemplate(const std::string& name);
  /// A copy of the template out of the pool at pos, facing +Z.
  ShootObject* SpawnShot(ShootObject* shotTemplate, engine::Vec3 pos);
  /// A processed attack of src on tgt.
  AttackInstance Attack(Unit* src, Unit* tgt);

  void Frames(int n) { world.Frames(n, kFrame); }
  double Now() const { return engine::Time::GameTime(); }
  /// Runs frames until pred holds (at most maxFrames); the frames run.
  template <class Pred>
  int FramesUntil(Pred pred, int maxFrames = 1000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return i;
      Frames(1);
    }
    return -1;
  }

  engine::SceneObject* level = nullptr;
};

}  // namespace game::test
