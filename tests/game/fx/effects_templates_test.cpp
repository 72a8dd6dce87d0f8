// The shipped effect templates load and behave once placed.

#include <gtest/gtest.h>

#include <string>

#include "effects_fixture.h"
#include "engine/assets/assets.h"
#include "engine/display/line_strip.h"
#include "engine/display/model.h"
#include "game/core/object_pool_manager.h"
#include "game/fx/laser_fade.h"

namespace game {
namespace {

class EffectsTemplates : public test::EffectsFixture {};

TEST_F(EffectsTemplates, EveryShippedEffectLoadsWithItsComponents) {
  ASSERT_TRUE(LoadObjects(R"([{"name": "Level"}])"));
  // Each row pairs a template with a component that must sit on its root object, not on a child.
  const struct {
    const char* path;
    const char* component;
  } templates[] = {{"MuzzleFlash", "Blink_MGMuzzle"},
                   {"LaserBeam", "LaserFade"},
                   {"HitSpark", "SelfDeactivator"},
                   {"ResourcePump", "Model"},
                   {"AbilityIndicator", "AbilityIndicator"},
                   {"CreepStatus", "StunCheck"},
                   {"FlyerShadow", "ShadowCreep"}};
  for (const auto& t : templates) {
    engine::SceneObject* loaded = engine::Assets::Load(std::string("Effects/Components/") + t.path);
    ASSERT_TRUE(loaded) << t.path;
    // Looking the class up by name lets one loop check different component types without naming
    // them in C++.
    const engine::ClassInfo* cls = engine::Registry::Find(t.component);
    ASSERT_TRUE(cls) << t.component;
    EXPECT_TRUE(loaded->Get(*cls)) << t.path;
  }
  // A template can load and still report trouble, so errors logged by any of the loads above also
  // fail the test.
  for (const auto& line : log.lines) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(EffectsTemplates, APooledLaserBeamFadesAndGoesBackToItsPool) {
  ASSERT_TRUE(LoadObjects(R"([{"name": "Level"}])"));
  engine::SceneObject* beam = engine::Assets::Load("Effects/Components/LaserBeam");
  ASSERT_TRUE(beam);
  ObjectPoolManager::New(beam, 1);
  engine::SceneObject* out = ObjectPoolManager::Spawn(beam, 0);
  auto* line = out->Get<engine::LineStrip>();
  // The template's beam refers to its own line. If the copy still pointed there, it would fade the
  // template and leave the visible line unchanged.
  EXPECT_EQ(out->Get<LaserFade>()->lineR.Get(), line) << "the copy drives its own line";
  EXPECT_EQ(line->materials[0].GetColor("_TintColor").a, 0.5f);
  // Just past the quarter-second fade: the beam is dark but not yet handed back. The next 0.05 s
  // brings it to 0.32 s, by which time it must be parked.
  Seconds(0.27);
  EXPECT_EQ(line->materials[0].GetColor("_TintColor").a, 0.0f);
  EXPECT_TRUE(out->ActiveSelf());
  Seconds(0.05);
  EXPECT_FALSE(out->ActiveSelf());
  EXPECT_EQ(ObjectPoolManager::Spawn(beam, 0), out) << "reused";
  // The spawned object is the same one, so the line pointer still holds, and its alpha must be
  // back at the start value instead of the zero left by the last fade.
  EXPECT_EQ(line->materials[0].GetColor("_TintColor").a, 0.5f);
}

}  // namespace
}  // namespace game
