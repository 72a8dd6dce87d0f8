/*
 * Each activation starts a routine that keeps toggling the model and moving the object.
 */
#include "game/fx/blink_mg_muzzle.h"

#include "engine/core/random.h"
#include "engine/core/transform.h"

namespace game {

GARRISON_REGISTER(Blink_MGMuzzle) {
  r.Field("posOffset", &Blink_MGMuzzle::posOffset);
  r.Field("ren", &Blink_MGMuzzle::ren);
  r.Op("Blink", &Blink_MGMuzzle::Blink);
}

void Blink_MGMuzzle::OnStart() {
  // The object's own model replaces an assigned one; without it the assigned one stays.
  if (engine::Model* own = Get<engine::Model>()) ren = own;
}

void Blink_MGMuzzle::OnActivate() {
  if (ren) ren->SetEnabled(true);
  StartRoutine(Flicker());
}

void Blink_MGMuzzle::Blink() {
  if (!ren) return;
  float x = engine::Random::Range(-posOffset, posOffset);
  float y = engine::Random::Range(-posOffset, posOffset);
  float z = engine::Random::Range(-posOffset, posOffset);
  // Written outright, so jitter does not add up: at posOffset 0.025, z stays within 0.475 to
  // 0.525.
  GetTransform().SetLocalPosition({x, y, 0.5f + z});
  ren->SetEnabled(!ren->Enabled());
}

engine::Routine Blink_MGMuzzle::Flicker() {
  while (true) {
    // On the first activation the flash is found only at start, a frame later: keep asking.
    if (!ren) {
      co_await engine::NextFrame();
      continue;
    }
    Blink();
    co_await engine::Seconds(0.05);
  }
}

}  // namespace game
