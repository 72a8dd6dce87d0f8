#pragma once
// Where an interface element sits inside its parent's rectangle. Units are canvas units: pixels
// divided by the canvas scale factor. Objects inside a canvas carry this (the object-level "rect"
// key of content files) instead of a position, rotation and scale.
//
// The anchors pick a point or a span of the parent's rectangle (0..1 on each axis). The element's
// size is the anchors' span plus `size`, so with anchors together `size` is simply the size, and
// with anchors [0, 0]..[1, 1] a `size` of [0, 0] fills the parent. `position` is the pivot's
// offset from the anchors' reference point (the anchors' span taken at the pivot's fraction).
// Rotation (degrees, counter-clockwise) and scale turn and stretch the element and its children
// about the pivot.

#include <optional>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace engine {

/// A 2D affine map from an element's local units (origin at its pivot) to screen pixels.
struct GuiTransform {
  Vec2 axisX{1, 0}, axisY{0, 1}, origin{0, 0};

  Vec2 Apply(Vec2 local) const { return origin + axisX * local.x + axisY * local.y; }
  /// Local units of a screen point; false when the map is degenerate (a zero scale).
  bool Invert(Vec2 screen, Vec2& local) const;
  /// This map after moving by `offset`, turning by `degrees` and scaling by `scale`, in that order
  /// of nesting (the scale applies first to the child's points).
  GuiTransform Then(Vec2 offset, float degrees, Vec2 scale) const;
};

/// An element's resolved rectangle: its local rectangle [-pivot * size, (1 - pivot) * size]
/// and the map of that to the screen.
struct GuiPlacement {
  GuiTransform toScreen;
  Vec2 size{0, 0};
  Vec2 pivot{0, 0};

  Vec2 LocalMin() const { return -pivot * size; }
  bool Contains(Vec2 screenPoint) const;
  /// Screen corners: bottom-left, bottom-right, top-right, top-left (before any rotation).
  void Corners(Vec2 out[4]) const;
  Vec2 Centre() const;
};

class GuiRect : public Component {
  GARRISON_CLASS(GuiRect, Component)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{0, 0};
  Vec2 size{100, 100};
  float rotation = 0;
  Vec2 scale{1, 1};

  /// This element's placement now, or none when it is not inside a canvas.
  std::optional<GuiPlacement> Placement() const;
  /// The axis-aligned screen bounds in pixels: x, y of the bottom-left corner, then width, height.
  Vec2 ScreenMin() const;
  Vec2 ScreenSize() const;
  /// The screen point of the rectangle's centre (what a scenario "click" presses).
  Vec2 ScreenCentre() const;
  /// The pivot's place in the parent's local units, measured from the parent's pivot.
  Vec2 LocalPosition() const;
  void SetLocalPosition(Vec2 local);
  /// Moves the pivot onto a screen point (pixels), e.g. to pin a label over a tower.
  void SetScreenPosition(Vec2 pixels);
};

struct GuiLayoutCell;
class GuiCanvas;

/// A canvas's own placement: the whole screen, origin bottom-left, in canvas units.
GuiPlacement CanvasPlacement(const GuiCanvas& canvas);
/// A child's placement from its rect inside its parent's placement.
GuiPlacement ChildPlacement(const GuiPlacement& parent, const GuiRect& rect);
/// A child's placement in a layout cell (the cell decides position and size).
GuiPlacement CellPlacement(const GuiPlacement& parent, const GuiRect& rect, const GuiLayoutCell& cell);

/// The placement of any object inside a canvas (an object without a GuiRect shares its parent's),
/// or none when it is not under a canvas.
std::optional<GuiPlacement> PlacementOf(const SceneObject& object);

}  // namespace engine
