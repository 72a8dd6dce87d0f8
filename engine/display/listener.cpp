/*
 * Keeps one volume shared by the whole program, clamped on every write, so SetVolume(1.5f) stores
 * 1; the static reset restores 1.
 */
#include "engine/display/listener.h"

#include <algorithm>

#include "engine/core/static_reset.h"

namespace engine {

GARRISON_REGISTER(Listener) {
  r.StaticOp("Volume", &Listener::Volume);
  r.StaticOp("SetVolume", &Listener::SetVolume);
}

namespace {
float volume = 1;
StaticReset reset([] { volume = 1; });
}  // namespace

float Listener::Volume() { return volume; }
void Listener::SetVolume(float v) { volume = std::clamp(v, 0.0f, 1.0f); }

}  // namespace engine
