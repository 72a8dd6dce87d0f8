/*
 * Computes where a layout group's children go, inside a rectangle given by its minimum corner and
 * size. Each Arrange appends one cell per participating child to the caller's list, leaves earlier
 * cells alone and works only on the cells from its own starting index. Rows and columns share
 * ArrangeLine, while the grid does its own counting. The y axis points up, so columns and grid
 * rows subtract from the top edge.
 */
#include "engine/gui/gui_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/gui/gui_rect.h"

namespace engine {

GARRISON_REGISTER_RECORD(GuiPadding) {
  r.Field("left", &GuiPadding::left);
  r.Field("right", &GuiPadding::right);
  r.Field("top", &GuiPadding::top);
  r.Field("bottom", &GuiPadding::bottom);
}

namespace {

// Free space may be negative when the content is too big: Center then spills over both ends
// equally and End spills over the start.
float AlignShift(GuiLayoutAlign align, float freeSpace) {
  switch (align) {
    case GuiLayoutAlign::Center:
      return freeSpace * 0.5f;
    case GuiLayoutAlign::End:
      return freeSpace;
    default:
      return 0;
  }
}

// Rows (axis 0) and columns (axis 1) share one walk: the main axis runs along the children.
void ArrangeLine(const GuiLayoutGroup& group, int axis, float spacing, Vec2 min, Vec2 size,
                 std::vector<GuiLayoutCell>& out) {
  const SceneObject& parent = group.Object();
  const GuiPadding& pad = group.padding;
  std::size_t first = out.size();
  float total = 0;
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    const SceneObject& child = *parent.Child(i);
    // This check must come before the size is read below, since it guarantees that the child has a
    // GuiRect.
    if (!GuiLayoutGroup::Participates(child)) continue;
    Vec2 childSize = child.Get<GuiRect>()->size;
    // Spacing goes between children only, so the first one adds none.
    if (out.size() > first) total += spacing;
    out.push_back({&child, {0, 0}, childSize});
    total += childSize[axis];
  }
  Vec2 innerMin = min + Vec2(pad.left, pad.bottom);
  Vec2 innerSize = size - Vec2(pad.left + pad.right, pad.top + pad.bottom);
  // Widths 50 and 30 with spacing 10 total 90; centred in 200 the cursor starts at 55, and the
  // second child lands at 55 + 50 + 10 = 115.
  float cursor = AlignShift(group.align, innerSize[axis] - total);
  int cross = 1 - axis;
  for (std::size_t i = first; i < out.size(); ++i) {
    GuiLayoutCell& cell = out[i];
    // Across the line each child is centred in the padded area, whatever the group's align.
    cell.min[cross] = innerMin[cross] + (innerSize[cross] - cell.size[cross]) * 0.5f;
    if (axis == 0) {
      cell.min.x = innerMin.x + cursor;
    } else {
      // Columns run from the top down.
      cell.min.y = innerMin.y + innerSize.y - cursor - cell.size.y;
    }
    cursor += cell.size[axis] + spacing;
  }
}

}  // namespace

// Tests the child's own active flag, not its parents', so a row can be arranged the same way while
// something above it is inactive.
bool GuiLayoutGroup::Participates(const SceneObject& child) {
  return child.ActiveSelf() && child.Get<GuiRect>() != nullptr;
}

void GuiRowLayout::Arrange(Vec2 min, Vec2 size, std::vector<GuiLayoutCell>& out) const {
  ArrangeLine(*this, 0, spacing, min, size, out);
}

void GuiColumnLayout::Arrange(Vec2 min, Vec2 size, std::vector<GuiLayoutCell>& out) const {
  ArrangeLine(*this, 1, spacing, min, size, out);
}

void GuiGridLayout::Arrange(Vec2 min, Vec2 size, std::vector<GuiLayoutCell>& out) const {
  const SceneObject& parent = Object();
  std::size_t first = out.size();
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    const SceneObject& child = *parent.Child(i);
    if (Participates(child)) out.push_back({&child, {0, 0}, cellSize});
  }
  int count = static_cast<int>(out.size() - first);
  if (count == 0) return;
  float innerWidth = size.x - padding.left - padding.right;
  int cols = columns;
  if (cols <= 0) {
    float step = cellSize.x + spacing.x;
    // The last column needs no gap after it, so one spacing is added to the width before dividing:
    // 320 wide with cells of 100 and spacing 10 gives 330 / 110 = 3. A step of zero or less can't
    // be divided by, so all cells share one row.
    cols = step > 0 ? static_cast<int>(std::floor((innerWidth + spacing.x) / step)) : count;
    // An area narrower than one cell still gets a column, which also keeps the divisions below
    // from dividing by zero.
    cols = std::max(cols, 1);
  }
  // Rounds up, so a partly filled row counts: 7 cells in 3 columns need (7 + 2) / 3 = 3 rows.
  int rows = (count + cols - 1) / cols;
  // Two cells in three columns are aligned as a block two cells wide, not three.
  int usedCols = std::min(cols, count);
  float blockWidth = static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * spacing.x;
  float left = min.x + padding.left + AlignShift(align, innerWidth - blockWidth);
  float top = min.y + size.y - padding.top;
  for (int i = 0; i < count; ++i) {
    // With 7 cells in 3 columns and 3 rows, index 5 lands in column 2, row 1 when filling
    // horizontally and in column 1, row 2 otherwise.
    int col = startAxis == GuiGridAxis::Horizontal ? i % cols : i / rows;
    int row = startAxis == GuiGridAxis::Horizontal ? i / cols : i % rows;
    GuiLayoutCell& cell = out[first + static_cast<std::size_t>(i)];
    cell.min.x = left + static_cast<float>(col) * (cellSize.x + spacing.x);
    cell.min.y = top - static_cast<float>(row) * (cellSize.y + spacing.y) - cellSize.y;
  }
}

GARRISON_REGISTER(GuiLayoutGroup) {
  r.Field("padding", &GuiLayoutGroup::padding);
  r.Field("align", &GuiLayoutGroup::align);
}

GARRISON_REGISTER(GuiRowLayout) { r.Field("spacing", &GuiRowLayout::spacing); }

GARRISON_REGISTER(GuiColumnLayout) { r.Field("spacing", &GuiColumnLayout::spacing); }

GARRISON_REGISTER(GuiGridLayout) {
  r.Field("cellSize", &GuiGridLayout::cellSize);
  r.Field("spacing", &GuiGridLayout::spacing);
  r.Field("columns", &GuiGridLayout::columns);
  r.Field("startAxis", &GuiGridLayout::startAxis);
}

}  // namespace engine
