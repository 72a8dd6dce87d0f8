/*
 * Turns the object about world Y in proportion to frame time; the default speed of 5 gives 175
 * degrees a second.
 */
#include "game/fx/rotate_y_axis.h"

#include "engine/core/clock.h"
#include "engine/core/transform.h"

namespace game {

GARRISON_REGISTER(RotateYaxis) { r.Field("speed", &RotateYaxis::speed); }

void RotateYaxis::OnFrame() {
  float degrees = speed * static_cast<float>(engine::Time::DeltaTime()) * 35;
  GetTransform().Rotate({0, degrees, 0}, engine::Space::World);
}

}  // namespace game
