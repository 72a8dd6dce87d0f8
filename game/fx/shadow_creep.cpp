/*
 * Copies the flyer's world position each frame with FlyHight taken off Z; without a flyer the
 * shadow stays put.
 */
#include "game/fx/shadow_creep.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace game {

GARRISON_REGISTER(ShadowCreep) {
  r.Field("FatherShadow", &ShadowCreep::FatherShadow);
  r.Field("FlyHight", &ShadowCreep::FlyHight);
}

void ShadowCreep::OnFrame() {
  if (!FatherShadow) return;
  engine::Vec3 p = FatherShadow->GetTransform().Position();
  GetTransform().SetPosition({p.x, p.y, p.z - FlyHight});
}

}  // namespace game
