/*
 * Tracks the active cameras in one shared list, picks the main one and converts between screen
 * pixels and world space. Both conversions go through ToRenderCamera, which builds a new snapshot
 * of transform, lens fields and screen size on every call, so no cached state can go stale.
 */
#include "engine/display/camera.h"

#include "engine/core/static_reset.h"
#include "engine/core/transform.h"
#include "engine/display/screen.h"

namespace engine {

GARRISON_REGISTER(Camera) {
  r.Field("main", &Camera::main);
  r.Field("fieldOfView", &Camera::fieldOfView);
  r.Field("near", &Camera::nearPlane);
  r.Field("far", &Camera::farPlane);
  r.Field("clearColor", &Camera::clearColor);
  r.Op("MakeMain", &Camera::MakeMain);
  r.Op("WorldToScreenPoint", &Camera::WorldToScreenPoint);
}

namespace {
ActiveList<Camera> active;
// Clear also puts each listed camera's slot back to -1; with a stale slot, a later Add would
// return without adding it.
StaticReset reset([] { active.Clear(); });
}  // namespace

Camera* Camera::Main() {
  Camera* best = nullptr;
  std::uint64_t bestSerial = 0;
  for (std::size_t i = 0; i < active.Items().size(); ++i) {
    Camera* camera = active.Items()[i];
    // Removal moves the last member into the freed slot, so list order is not activation order and
    // serials must decide: among marked cameras with serials 5, 2 and 7, the one with 2 wins.
    if (camera->main && (!best || active.Serial(i) < bestSerial)) {
      best = camera;
      bestSerial = active.Serial(i);
    }
  }
  return best;
}

void Camera::MakeMain() {
  for (Camera* camera : active.Items()) camera->main = false;
  // Must follow the loop, which clears this camera's mark too when it is active.
  main = true;
}

RenderCamera Camera::ToRenderCamera() const {
  RenderCamera camera;
  const Transform& transform = GetTransform();
  camera.position = transform.Position();
  camera.rotation = transform.Rotation();
  camera.fieldOfView = fieldOfView;
  camera.nearPlane = nearPlane;
  camera.farPlane = farPlane;
  camera.viewport = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  camera.clearColor = clearColor;
  return camera;
}

ScreenRay Camera::ScreenPointToRay(Vec2 pixel) const {
  ScreenRay ray;
  ToRenderCamera().ScreenToRay(pixel, ray.origin, ray.direction);
  return ray;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ToRenderCamera().WorldToScreen(world); }

const ActiveList<Camera>& Camera::Active() { return active; }
void Camera::OnActivate() { active.Add(this, activeSlot_); }
void Camera::OnDeactivate() { active.Remove(activeSlot_); }

}  // namespace engine
