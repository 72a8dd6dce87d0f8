#include "game/fx/laser_fade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"

namespace game {

GARRISON_REGISTER(LaserFade) {
  r.Field("lineR", &LaserFade::lineR);
  r.Field("uvAnimationRate", &LaserFade::uvAnimationRate);
  r.Field("uvOffset", &LaserFade::uvOffset);
}

GARRISON_REGISTER(LaserFade1) {}

void LaserFade::OnFrame() {
  uvOffset += uvAnimationRate * static_cast<float>(engine::Time::DeltaTime());
  if (!lineR) return;
  // Only the materials the beam has: scrolling must not add draw passes.
  int count = std::min(ScrolledMaterials(), static_cast<int>(lineR->materials.size()));
  for (int i = 0; i < count; ++i) lineR->materials[i].SetTextureOffset("_MainTex", uvOffset);
}

void LaserFade::OnActivate() { StartRoutine(Fade()); }

namespace {

void SetAlpha(engine::LineStrip& line, float alpha) {
  engine::Material& material = line.GetMaterial(0);
  engine::Color tint = material.GetColor("_TintColor");
  tint.a = alpha;
  material.SetColor("_TintColor", tint);
}

}  // namespace

engine::Routine LaserFade::Fade() {
  if (!lineR) co_return;
  lineR->GetMaterial(0).SetColor("_TintColor", {0.5f, 0.5f, 0.5f, 0.5f});
  // One physics step per wait, each fading by four times its length. The waits aim at fixed
  // deadlines and a frame longer than a step counts every step it spanned, so the fade lasts a
  // quarter of a second of game time whatever the step length and the frame rate.
  const double step = engine::Time::FixedStep();
  const double start = engine::Time::GameTime();
  int steps = 0;
  while (true) {
    int due = std::max(steps, static_cast<int>(std::floor((engine::Time::GameTime() - start) / step + 1e-9)));
    double d = 4 * step * due;
    if (d >= 1 - 1e-9) break;
    if (!lineR) co_return;
    SetAlpha(*lineR, static_cast<float>((1 - d) * 0.5));
    steps = due + 1;
    co_await engine::Seconds(start + steps * step - engine::Time::GameTime());
  }
  if (lineR) SetAlpha(*lineR, 0);
}

}  // namespace game
