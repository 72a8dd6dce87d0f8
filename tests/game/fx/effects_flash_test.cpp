// Muzzle flashes and beams: flicker, scrolling and the quarter-second fade.

#include <gtest/gtest.h>

#include <vector>

#include "effects_fixture.h"
#include "engine/core/transform.h"
#include "engine/display/line_strip.h"
#include "engine/display/model.h"
#include "game/fx/blink_mg_muzzle.h"
#include "game/fx/laser_fade.h"

namespace game {
namespace {

using engine::Random;
using engine::Vec2;
using engine::Vec3;

class EffectsFlash : public test::EffectsFixture {};

TEST_F(EffectsFlash, MuzzleFlashFlickersNoFasterThanEveryFiftiethOfASecondAroundHalfAUnitAhead) {
  ASSERT_TRUE(LoadObjects(R"([{"name": "Flash", "components": [{"class": "Model"},
      {"class": "Blink_MGMuzzle", "posOffset": 0.1}]}])"));
  auto* model = FindComponent<engine::Model>("Flash");
  engine::Transform& t = Find("Flash")->GetTransform();
  // One flicker takes three draws, for x, y and z. With posOffset 0.1, draws of 0, 0.5 and 1
  // become -0.1, 0 and +0.1, and z is centred on 0.5, which gives (-0.1, 0, 0.6).
  Random::Script({0.0, 0.5, 1.0});
  world.Frames(1);  // the flash is found at start and the first flicker follows
  EXPECT_EQ(FindComponent<Blink_MGMuzzle>("Flash")->ren.Get(), model);
  // The model starts enabled and each flicker toggles it, so the first one hides it.
  EXPECT_FALSE(model->Enabled());
  EXPECT_NEAR(t.LocalPosition().x, -0.1f, 1e-6f);
  EXPECT_NEAR(t.LocalPosition().y, 0.0f, 1e-6f);
  EXPECT_NEAR(t.LocalPosition().z, 0.6f, 1e-6f);

  // Each flicker flips visibility, so the frames where the enabled state changes are the flicker
  // times, and the gaps between them are the interval in hundredths of a second.
  std::vector<int> toggleFrames;
  bool shown = model->Enabled();
  for (int frame = 1; frame <= 100; ++frame) {
    world.Frames(1);
    Vec3 p = t.LocalPosition();
    ASSERT_LE(std::abs(p.x), 0.1f + 1e-6f);
    ASSERT_LE(std::abs(p.y), 0.1f + 1e-6f);
    ASSERT_LE(std::abs(p.z - 0.5f), 0.1f + 1e-6f);
    if (model->Enabled() != shown) toggleFrames.push_back(frame);
    shown = model->Enabled();
  }
  // At the longest allowed gap of 6 frames, 100 frames still hold 16 flickers (16 x 6 = 96).
  ASSERT_GE(toggleFrames.size(), 16u);
  // 0.05 s is five frames; a sixth is allowed because summed frame times may land just short of
  // the limit.
  for (std::size_t i = 1; i < toggleFrames.size(); ++i) {
    EXPECT_GE(toggleFrames[i] - toggleFrames[i - 1], 5) << "0.05 s between flickers";
    EXPECT_LE(toggleFrames[i] - toggleFrames[i - 1], 6);
  }

  // Shown again, the flash starts its flicker over from visible.
  Find("Flash")->SetActive(false);
  // Disabled by hand so that the check below can tell the cases apart: enabling first and then
  // toggling ends hidden, while toggling alone would end visible.
  model->SetEnabled(false);
  // Middle draws mean no offset, so z is exactly 0.5. No frame runs before the checks, so the
  // flicker has to happen while the object is being shown.
  Random::Script({0.5, 0.5, 0.5});
  Find("Flash")->SetActive(true);
  EXPECT_FALSE(model->Enabled()) << "enabled, then the first flicker at once";
  EXPECT_NEAR(t.LocalPosition().z, 0.5f, 1e-6f);
}

TEST_F(EffectsFlash, MuzzleFlashWithoutARendererDrawsNothingAndKeepsAskingEveryFrame) {
  ASSERT_TRUE(
      LoadObjects(R"([{"name": "Flash", "position": [3, 3, 3], "components": [{"class": "Blink_MGMuzzle"}]},
      {"name": "Late", "components": [{"class": "Model"}]}])"));
  Random::ResetDrawCount();
  world.Frames(20);
  // Without a renderer the flicker must stop before it draws random numbers or moves the object,
  // hence the zero count and the unchanged position.
  EXPECT_EQ(Random::DrawCount(), 0u);
  EXPECT_EQ(Find("Flash")->GetTransform().LocalPosition(), Vec3(3, 3, 3));

  auto* late = FindComponent<engine::Model>("Late");
  // The model belongs to another object, so the component would not find it on its own; setting
  // the field stands for a renderer turning up later. Three draws then mean exactly one flicker.
  FindComponent<Blink_MGMuzzle>("Flash")->ren = late;
  world.Frames(1);
  EXPECT_EQ(Random::DrawCount(), 3u) << "found on the next frame";
  EXPECT_FALSE(late->Enabled());
}

// Beam has five materials, one more than LaserFade scrolls. Single uses LaserFade1, which scrolls
// just the first. Short has fewer than four, so scrolling must stop at the end of its list without
// growing it.
constexpr const char* kBeams = R"([
  {"name": "Beam", "components": [
    {"class": "LineStrip", "points": [[0, 0, 0], [0, 0, 9]], "materials": [{}, {}, {}, {}, {}]},
    {"class": "LaserFade", "lineR": {"ref": "Beam", "component": "LineStrip"}, "uvAnimationRate": [2, 0.5]}]},
  {"name": "Single", "components": [
    {"class": "LineStrip", "points": [[0, 0, 0], [0, 0, 9]], "materials": [{}, {}]},
    {"class": "LaserFade1", "lineR": {"ref": "Single", "component": "LineStrip"}}]},
  {"name": "Short", "components": [
    {"class": "LineStrip", "points": [[0, 0, 0], [0, 0, 9]], "materials": [{}, {}]},
    {"class": "LaserFade", "lineR": {"ref": "Short", "component": "LineStrip"}}]}])";

TEST_F(EffectsFlash, BeamTextureScrollsOnItsFirstFourMaterialsOrTheFirstOnlyAndAddsNone) {
  ASSERT_TRUE(LoadObjects(kBeams));
  // Offset is rate times time: (2, 0.5) x 0.5 s = (1, 0.25). Single and Short set no rate, and
  // their expected 0.5 comes from a default of 1 per second along x.
  Seconds(0.5);
  auto offset = [&](const char* beam, int i) {
    return FindComponent<engine::LineStrip>(beam)->materials.at(i).GetTextureOffset("_MainTex");
  };
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(offset("Beam", i).x, 1.0f, 1e-4f) << i;
    EXPECT_NEAR(offset("Beam", i).y, 0.25f, 1e-4f) << i;
  }
  EXPECT_EQ(offset("Beam", 4), Vec2(0, 0));
  EXPECT_NEAR(offset("Single", 0).x, 0.5f, 1e-4f);
  EXPECT_EQ(offset("Single", 1), Vec2(0, 0));
  EXPECT_EQ(FindComponent<engine::LineStrip>("Short")->materials.size(), 2u);
  EXPECT_NEAR(offset("Short", 1).x, 0.5f, 1e-4f);
}

TEST_F(EffectsFlash, BeamFadesFromHalfToNothingOverAQuarterSecondWhateverThePhysicsStep) {
  ASSERT_TRUE(LoadObjects(kBeams));
  auto tint = [&] { return FindComponent<engine::LineStrip>("Beam")->materials[0].GetColor("_TintColor"); };
  EXPECT_EQ(tint().a, 0.5f) << "the fade starts as the beam is shown";
  // Lets the fade get under way, so that the first restart below begins from a partly faded beam.
  world.Frames(3);
  // Physics steps shorter than, equal to and longer than the 0.01 s frame, including 0.015, which
  // is no whole number of frames.
  for (double step : {0.005, 0.01, 0.015, 0.02, 0.05}) {
    SCOPED_TRACE(step);
    engine::Time::SetFixedStep(step);
    // Shown again, the fade starts over.
    Find("Beam")->SetActive(false);
    Find("Beam")->SetActive(true);
    const double start = Now();
    EXPECT_EQ(tint().r, 0.5f);
    EXPECT_EQ(tint().a, 0.5f);
    float last = 0.5f;
    double zeroAt = -1;
    // Stops at the first zero alpha or after 0.6 s. If the beam never goes dark, zeroAt stays -1
    // and the lower bound after the loop fails.
    for (int frame = 0; frame < 60 && zeroAt < 0; ++frame) {
      world.Frames(1);
      // The ideal alpha falls by 2 per second: 0.5 at the start, 0.3 at 0.1 s, 0 at 0.25 s. A
      // delay of one step plus one frame therefore costs up to 2 x (step + 0.01), which is 0.06
      // for a step of 0.02.
      double t = Now() - start;
      float a = tint().a;
      ASSERT_LE(a, last) << "never brightens";
      // Each value is held for at most one step and shown at most a frame late; steps shorter
      // than a frame are caught up.
      EXPECT_NEAR(a, 0.5 * (1 - 4 * t), 2 * (step + 0.01) + 1e-4) << t;
      if (a == 0) zeroAt = t;
      last = a;
    }
    EXPECT_GE(zeroAt, 0.25 - 1e-6);
    // The end may come late by one step and one frame but not early: for a step of 0.05, between
    // 0.25 and 0.31 s.
    EXPECT_LE(zeroAt, 0.25 + step + 0.01 + 1e-6);
    EXPECT_EQ(tint().r, 0.5f) << "only the alpha fades";
    world.Frames(5);
    EXPECT_EQ(tint().a, 0.0f) << "and stays faded";
  }
}

}  // namespace
}  // namespace game
