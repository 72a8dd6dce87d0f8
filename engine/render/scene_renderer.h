#pragma once
// Turns the current world's display components into a RenderFrame: the main camera, the light,
// every active model, line strip and particle, then the interface layers that subsystems add.

#include <functional>

#include "engine/render/render_frame.h"

namespace engine {

class SceneRenderer {
 public:
  /// Refills `frame` for a screen of the current size (Screen::Width/Height).
  static void Fill(RenderFrame& frame);
  /// Adds items drawn over the scene, in registration order (the canvas interface registers its
  /// walk here). Registrations live for the whole program.
  static void AddInterfaceLayer(std::function<void(RenderFrame&)> layer);
};

}  // namespace engine
