#pragma once
// Layout groups place their parent's active children (those with a GuiRect) in order, overriding
// the children's anchors and position. Rows and columns keep each child's own size; a grid gives
// every child the cell size. Padding and spacing are canvas units.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/math/types.h"

namespace engine {

/// Space kept clear inside a rectangle's edges.
struct GuiPadding {
  GARRISON_RECORD(GuiPadding)
  float left = 0, right = 0, top = 0, bottom = 0;
  friend bool operator==(const GuiPadding&, const GuiPadding&) = default;
};

/// Where a run of children sits along the free space: at the start (left, or top), centred, at
/// the end.
enum class GuiLayoutAlign { Start, Center, End };
GARRISON_ENUM(GuiLayoutAlign, Start, Center, End)

/// One child's rectangle as a layout places it, in the parent's local units.
struct GuiLayoutCell {
  const SceneObject* child = nullptr;
  Vec2 min{0, 0};
  Vec2 size{0, 0};
};

class GuiLayoutGroup : public Component {
  GARRISON_CLASS(GuiLayoutGroup, Component)
 public:
  GuiPadding padding;
  GuiLayoutAlign align = GuiLayoutAlign::Start;

  /// Appends a cell per laid-out child of the parent rectangle [min, min + size].
  virtual void Arrange(Vec2 min, Vec2 size, std::vector<GuiLayoutCell>& out) const = 0;
  /// True for the children this layout places: active, with a GuiRect.
  static bool Participates(const SceneObject& child);
};

/// Children left to right, each centred vertically.
class GuiRowLayout : public GuiLayoutGroup {
  GARRISON_CLASS(GuiRowLayout, GuiLayoutGroup)
 public:
  float spacing = 0;
  void Arrange(Vec2 min, Vec2 size, std::vector<GuiLayoutCell>& out) const override;
};

/// Children top to bottom, each centred horizontally.
class GuiColumnLayout : public GuiLayoutGroup {
  GARRISON_CLASS(GuiColumnLayout, GuiLayoutGroup)
 public:
  float spacing = 0;
  void Arrange(Vec2 min, Vec2 size, std::vector<GuiLayoutCell>& out) const override;
};

enum class GuiGridAxis { Horizontal, Vertical };
GARRISON_ENUM(GuiGridAxis, Horizontal, Vertical)

/// Children in cells from the top-left: along rows first (Horizontal) or down columns first.
/// `columns` fixes the column count; 0 fits as many as the width allows. `align` places the
/// block of cells horizontally.
class GuiGridLayout : public GuiLayoutGroup {
  GARRISON_CLASS(GuiGridLayout, GuiLayoutGroup)
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  int columns = 0;
  GuiGridAxis startAxis = GuiGridAxis::Horizontal;
  void Arrange(Vec2 min, Vec2 size, std::vector<GuiLayoutCell>& out) const override;
};

}  // namespace engine
