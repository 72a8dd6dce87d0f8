/*
 * Listens for the first-person camera switch while active, and answers by moving under the main
 * camera. Activation alone moves nothing.
 */
#include "game/fx/bg_star.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/display/camera.h"
#include "game/core/garn.h"

namespace game {

GARRISON_REGISTER(BGStar) { r.Op("OnFPSSwitchCamera", &BGStar::OnFPSSwitchCamera); }

void BGStar::OnActivate() { GARN::onFPSSwitchCameraE.Subscribe<&BGStar::OnFPSSwitchCamera>(this); }
void BGStar::OnDeactivate() { GARN::onFPSSwitchCameraE.Unsubscribe<&BGStar::OnFPSSwitchCamera>(this); }

void BGStar::OnFPSSwitchCamera() {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  Object().SetParent(&camera->Object());
  // Set after the reparenting, because the position is relative to the new parent.
  GetTransform().SetLocalPosition({0, 0, 0});
}

}  // namespace game
