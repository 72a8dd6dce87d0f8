// Effects that end or restart themselves: the self-deactivating effect and the ability marker.

#include <gtest/gtest.h>

#include "effects_fixture.h"
#include "engine/assets/assets.h"
#include "engine/display/particle_emitter.h"
#include "game/core/object_pool_manager.h"
#include "game/fx/ability_indicator.h"
#include "game/fx/self_deactivator.h"

namespace game {
namespace {

using engine::Ref;
using engine::SceneObject;

class EffectsLifetime : public test::EffectsFixture {};

TEST_F(EffectsLifetime, PooledEffectGoesBackAfterItsDurationAndWaitsTheWholeDurationEachSpawn) {
  // No duration is given, so this test also pins the default of one second.
  WriteResource("Fx/Spark", R"({"object": {"name": "Spark", "components": [{"class": "SelfDeactivator"}]}})");
  ASSERT_TRUE(LoadObjects(R"([{"name": "Level"}])"));
  SceneObject* spark = engine::Assets::Load("Fx/Spark");
  ASSERT_TRUE(spark);
  int id = ObjectPoolManager::New(spark, 1);
  Pool& pool = ObjectPoolManager::Instance()->poolList.at(id);

  SceneObject* out = ObjectPoolManager::Spawn(spark, 0);
  // 0.95 s and then 1.05 s bracket the one-second duration without depending on the exact frame.
  Seconds(0.95);
  EXPECT_TRUE(out->ActiveSelf());
  Seconds(0.1);
  EXPECT_FALSE(out->ActiveSelf());
  EXPECT_EQ(pool.inactiveList.size(), 1u) << "parked, not destroyed";

  // Handed out, taken back early and handed out again: the old timer is gone.
  ASSERT_EQ(ObjectPoolManager::Spawn(spark, 0), out);
  // A timer left over from this showing would fire 0.4 s into the next one, so still being active
  // 0.95 s after the respawn proves it was dropped.
  Seconds(0.6);
  ObjectPoolManager::Unspawn(out);
  ASSERT_EQ(ObjectPoolManager::Spawn(spark, 0), out);
  Seconds(0.95);
  EXPECT_TRUE(out->ActiveSelf()) << "a full second again";
  Seconds(0.1);
  EXPECT_FALSE(out->ActiveSelf());
}

TEST_F(EffectsLifetime, UnpooledEffectIsDestroyedAfterItsDuration) {
  ASSERT_TRUE(LoadObjects(R"([{"name": "Dust", "components": [
      {"class": "SelfDeactivator", "useObjectPool": false, "duration": 0.5}]}])"));
  // A Ref reads as empty once its object is destroyed, so it can be tested afterwards where a raw
  // pointer would dangle.
  Ref<SceneObject> dust = Find("Dust");
  Seconds(0.45);
  EXPECT_TRUE(dust);
  Seconds(0.1);
  EXPECT_FALSE(dust);
}

TEST_F(EffectsLifetime, AbilityMarkerRestartsItsParticlesAFrameAfterShownSizedToItsScale) {
  ASSERT_TRUE(LoadObjects(R"([
      {"name": "Glow", "components": [{"class": "ParticleEmitter", "playOnCreate": false}]},
      {"name": "Marker", "active": false, "components": [{"class": "AbilityIndicator",
          "particleList": [{"ref": "Marker/Ring", "component": "ParticleEmitter"},
                           {"ref": "Glow", "component": "ParticleEmitter"}]}],
       "children": [{"name": "Ring", "components": [{"class": "ParticleEmitter", "playOnCreate": false}]}]}])"));
  auto* ring = FindComponent<engine::ParticleEmitter>("Marker/Ring");
  auto* glow = FindComponent<engine::ParticleEmitter>("Glow");
  // Glow lies outside the marker and already holds five particles, so the test can see both that
  // the list reaches objects elsewhere and that old particles are cleared.
  glow->Emit(5);
  Find("Marker")->SetActive(true);
  // The ability sizes the marker after showing it.
  Find("Marker")->GetTransform().SetLocalScale({4, 1, 2});
  // Nothing may happen at the moment of showing, because the scale is set only afterwards;
  // restarting at once would size the particles from the old scale.
  EXPECT_FALSE(glow->IsPlaying());
  EXPECT_EQ(glow->ParticleCount(), 5);

  world.Frames(1);
  for (auto* emitter : {ring, glow}) {
    EXPECT_TRUE(emitter->IsPlaying());
    // The expected size equals the sum of the scale's parts, 4 + 1 + 2 = 7, for the child and the
    // outside emitter alike.
    EXPECT_FLOAT_EQ(emitter->startSize, 7);
  }
  EXPECT_EQ(glow->ParticleCount(), 0) << "old particles cleared";

  Find("Marker")->SetActive(false);
  EXPECT_FALSE(glow->IsPlaying()) << "stopped even where it is not the marker's child";
}

}  // namespace
}  // namespace game
