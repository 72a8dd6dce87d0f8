#pragma once
// A viewpoint. It looks along its object's forward (+Z); the main camera is the one the screen
// shows, and its math answers "which ray is under this pixel" and "where on screen is this point"
// with or without a window.

#include "engine/core/component.h"
#include "engine/display/active_list.h"
#include "engine/render/render_frame.h"

namespace engine {

/// A half-line from a point in a unit direction.
struct ScreenRay {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
  Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

class Camera final : public Component {
  GARRISON_CLASS(Camera, Component)

 public:
  bool main = false;
  float fieldOfView = 60;  // vertical, degrees
  float nearPlane = 0.3f;
  float farPlane = 1000;
  Color clearColor{0.19f, 0.30f, 0.47f, 1};

  /// The main camera: the earliest active, enabled camera marked main; null when there is none.
  static Camera* Main();
  /// Makes this the main camera, taking the mark from every other camera.
  void MakeMain();

  /// The ray from the near plane through a pixel (origin bottom-left, y up) of the screen.
  ScreenRay ScreenPointToRay(Vec2 pixel) const;
  /// A world point in screen pixels (origin bottom-left); z is its depth along the view.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// The camera as the renderer sees it, for a screen of the current size.
  RenderCamera ToRenderCamera() const;

  static const ActiveList<Camera>& Active();
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class ActiveList<Camera>;
  int activeSlot_ = -1;
};

}  // namespace engine
