/*
 * Records the starting local position, then sets each frame's height from it, so no drift builds
 * up.
 */
#include "game/fx/rsc_tower_pump.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/transform.h"

namespace game {

GARRISON_REGISTER(RscTowerPump) {
  r.Field("speed", &RscTowerPump::speed);
  r.Field("mag", &RscTowerPump::mag);
  r.Field("origin", &RscTowerPump::origin);
}

void RscTowerPump::OnStart() { origin = GetTransform().LocalPosition(); }

void RscTowerPump::OnFrame() {
  // The absolute sine makes every half wave a dip; at speed 5 one lasts about 0.63 s.
  float dip = mag * static_cast<float>(std::fabs(std::sin(engine::Time::GameTime() * speed)));
  GetTransform().SetLocalPosition({origin.x, origin.y - dip, origin.z});
}

}  // namespace game
