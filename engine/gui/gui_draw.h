#pragma once
// What a renderer needs to draw the interface, as a plain list in draw order (back to front).
// Filled fresh each call; the strings point into the components and stay valid until the
// interface changes.

#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/gui/gui_graphics.h"
#include "engine/math/types.h"

namespace engine {

struct GuiDrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  const SceneObject* object = nullptr;
  /// Screen pixels, origin bottom-left: bottom-left, bottom-right, top-right, top-left corners of
  /// the element's rectangle as turned and scaled, and its centre.
  Vec2 corners[4];
  Vec2 centre{0, 0};
  /// The rectangle's unrotated size in pixels, and its total turn in degrees counter-clockwise.
  Vec2 size{0, 0};
  float rotation = 0;
  /// The element's colour with the groups' opacity multiplied into alpha.
  Color color;
  int canvasOrder = 0;
  // Images.
  std::string_view sprite;  // empty: a plain rectangle
  float fill = 1;
  GuiFillMethod fillMethod = GuiFillMethod::Horizontal;
  GuiPadding slices;     // pixels
  float sliceScale = 1;  // pixels per canvas unit: a slice of n units shows n texels of the sprite
  // Text.
  std::string_view text;
  float fontSize = 0;  // pixels
  GuiTextAlign align = GuiTextAlign::MiddleCenter;
};

/// Every enabled image and text on an active object under an enabled canvas, back to front
/// (an image before the text on the same object). Allocates nothing once `out` has grown.
void CollectInterfaceDrawList(std::vector<GuiDrawItem>& out);

}  // namespace engine
