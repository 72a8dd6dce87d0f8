#pragma once
// Beam look: the beam's texture scrolls along it every frame, and each time the beam is shown it
// fades from half to no opacity over a quarter of a second.

#include "engine/core/component.h"
#include "engine/display/line_strip.h"

namespace game {

/// Scrolls the texture of the beam's first four materials.
class LaserFade : public engine::Component {
  GARRISON_CLASS(LaserFade, engine::Component)
 public:
  engine::Ref<engine::LineStrip> lineR;
  engine::Vec2 uvAnimationRate{1, 0};  // texture offset per second
  engine::Vec2 uvOffset{0, 0};

  void OnFrame() override;
  void OnActivate() override;

 protected:
  /// How many of the beam's materials scroll.
  virtual int ScrolledMaterials() const { return 4; }

 private:
  engine::Routine Fade();
};

/// The same beam with one scrolling material.
class LaserFade1 : public LaserFade {
  GARRISON_CLASS(LaserFade1, LaserFade)

 protected:
  int ScrolledMaterials() const override { return 1; }
};

}  // namespace game
