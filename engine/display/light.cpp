/*
 * Keeps the active lights in a shared list, from which Main picks the one that has been active
 * longest without a break.
 */
#include "engine/display/light.h"

#include "engine/core/static_reset.h"

namespace engine {

GARRISON_REGISTER(Light) {
  r.Field("color", &Light::color);
  r.Field("intensity", &Light::intensity);
  r.Field("ambient", &Light::ambient);
}

namespace {
ActiveList<Light> active;
StaticReset reset([] { active.Clear(); });
}  // namespace

Light* Light::Main() {
  Light* best = nullptr;
  std::uint64_t bestSerial = 0;
  for (std::size_t i = 0; i < active.Items().size(); ++i) {
    // Compares serials because removals reorder the list; a light that is deactivated and
    // reactivated gets a larger serial and falls behind.
    if (!best || active.Serial(i) < bestSerial) {
      best = active.Items()[i];
      bestSerial = active.Serial(i);
    }
  }
  return best;
}

const ActiveList<Light>& Light::Active() { return active; }
void Light::OnActivate() { active.Add(this, activeSlot_); }
void Light::OnDeactivate() { active.Remove(activeSlot_); }

}  // namespace engine
