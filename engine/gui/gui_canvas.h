#pragma once
// The root of an interface tree. A canvas covers the whole screen; its children are laid out in
// canvas units, which are screen pixels divided by the canvas's scale factor (from a GuiScaler on
// the same object, else 1). Canvases draw in ascending `order`, ties in hierarchy order; the
// later one lies on top.

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace engine {

class GuiCanvas : public Component {
  GARRISON_CLASS(GuiCanvas, Component)
 public:
  int order = 0;

  /// Pixels per canvas unit for the current screen size.
  float ScaleFactor() const;
  /// The canvas rectangle in canvas units (the screen size over the scale factor).
  Vec2 Size() const;
};

enum class GuiScaleMode { ConstantPixels, ScaleWithScreen };
GARRISON_ENUM(GuiScaleMode, ConstantPixels, ScaleWithScreen)

/// How big a canvas unit is on this screen.
class GuiScaler : public Component {
  GARRISON_CLASS(GuiScaler, Component)
 public:
  GuiScaleMode mode = GuiScaleMode::ConstantPixels;
  /// The screen size the interface was designed for (ScaleWithScreen).
  Vec2 referenceSize{1280, 720};
  /// A factor on top of the mode's own: the whole factor in ConstantPixels mode.
  float scale = 1;
  /// ScaleWithScreen: 0 follows the width ratio, 1 the height ratio, between blends them
  /// geometrically.
  float match = 0.5f;

  /// The factor for a screen of that many pixels.
  float Factor(float screenWidth, float screenHeight) const;
};

}  // namespace engine
