#include "game/fx/laser_fade.h"

#include <algorithm>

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
  // Steps of one physics step; the waits aim at fixed deadlines so that frames longer than a
  // step do not stretch the fade: it lasts a quarter of a second whatever the step length.
  const double step = engine::Time::FixedStep();
  const double start = engine::Time::GameTime();
  int steps = 0;
  float d = 0;
  while (d < 1) {
    if (!lineR) co_return;
    SetAlpha(*lineR, (1 - d) * 0.5f);
    d += 4 * static_cast<float>(step);
    ++steps;
    co_await engine::Seconds(start + steps * step - engine::Time::GameTime());
  }
  if (lineR) SetAlpha(*lineR, 0);
}

}  // namespace game
