#pragma once
// The visible elements: pictures and text. They hold what the renderer draws; everything works
// without one. An enabled image receives pointer hits by default (even when fully transparent);
// text does not unless asked, so labels never block taps on what lies beneath.

#include <string>

#include "engine/core/component.h"
#include "engine/gui/gui_layout.h"
#include "engine/math/types.h"

namespace engine {

enum class GuiFillMethod { Horizontal, Vertical, Radial };
GARRISON_ENUM(GuiFillMethod, Horizontal, Vertical, Radial)

class GuiImage : public Component {
  GARRISON_CLASS(GuiImage, Component)
 public:
  Sprite sprite;  // empty: a plain rectangle of `color`
  Color color;
  /// How much of the picture shows, 0..1: left to right, bottom to top, or clockwise from the top.
  float fill = 1;
  GuiFillMethod fillMethod = GuiFillMethod::Horizontal;
  /// Nine-slice borders in canvas units (all zero: the picture stretches whole).
  GuiPadding slices;
  bool receivesPointer = true;
};

enum class GuiTextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
GARRISON_ENUM(GuiTextAlign, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
              LowerLeft, LowerCenter, LowerRight)

class GuiText : public Component {
  GARRISON_CLASS(GuiText, Component)
 public:
  std::string text;
  int size = 14;  // font size in canvas units
  Color color;
  GuiTextAlign align = GuiTextAlign::MiddleCenter;
  bool receivesPointer = false;
};

}  // namespace engine
