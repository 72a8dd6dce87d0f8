/*
 * Works out where interface elements land on screen. A placement pairs a rectangle measured from
 * its pivot with an affine map to pixels. PlacementOf climbs to the nearest canvas and composes
 * these maps on the way back down, using a layout's cell instead of the anchors where there is
 * one. The GuiRect queries and setters walk that chain again on each call, so a change to a parent
 * shows at once.
 */
#include "engine/gui/gui_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/assets.h"
#include "engine/assets/json_values.h"
#include "engine/gui/gui_canvas.h"
#include "engine/gui/gui_layout.h"
#include "engine/math/vector_math.h"

namespace engine {

// Solves the 2x2 system by Cramer's rule. With axes (2, 0) and (0, 2) and origin (10, 10), screen
// (14, 20) gives d = (4, 10), det = 4 and local (2, 5). On failure `local` is left as it was.
bool GuiTransform::Invert(Vec2 screen, Vec2& local) const {
  float det = axisX.x * axisY.y - axisY.x * axisX.y;
  // The determinant is an area, so with square axes the limit is reached at a scale of about 1e-6.
  if (std::fabs(det) < 1e-12f) return false;
  Vec2 d = screen - origin;
  local = {(d.x * axisY.y - axisY.x * d.y) / det, (axisX.x * d.y - d.x * axisX.y) / det};
  return true;
}

GuiTransform GuiTransform::Then(Vec2 offset, float degrees, Vec2 scale) const {
  GuiTransform t;
  // The offset goes through the unturned map, so it is in the parent's units and the child's own
  // rotation and scale don't affect it.
  t.origin = Apply(offset);
  if (degrees == 0) {
    t.axisX = axisX * scale.x;
    t.axisY = axisY * scale.y;
  } else {
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    // At 90 degrees c = 0 and s = 1: the new x axis is the old y axis, and the new y axis is the
    // old x axis negated.
    t.axisX = (axisX * c + axisY * s) * scale.x;
    t.axisY = (axisY * c - axisX * s) * scale.y;
  }
  return t;
}

bool GuiPlacement::Contains(Vec2 screenPoint) const {
  Vec2 local;
  // An element squashed to nothing contains no point. Points on the edges count as inside.
  if (!toScreen.Invert(screenPoint, local)) return false;
  Vec2 min = LocalMin(), max = min + size;
  return local.x >= min.x && local.x <= max.x && local.y >= min.y && local.y <= max.y;
}

void GuiPlacement::Corners(Vec2 out[4]) const {
  Vec2 min = LocalMin(), max = min + size;
  out[0] = toScreen.Apply(min);
  out[1] = toScreen.Apply({max.x, min.y});
  out[2] = toScreen.Apply(max);
  out[3] = toScreen.Apply({min.x, max.y});
}

Vec2 GuiPlacement::Centre() const { return toScreen.Apply(LocalMin() + size * 0.5f); }

GuiPlacement CanvasPlacement(const GuiCanvas& canvas) {
  GuiPlacement p;
  float s = canvas.ScaleFactor();
  // Origin and pivot keep their zero defaults, so local (0, 0) is the screen's corner and one unit
  // is s pixels.
  p.toScreen.axisX = {s, 0};
  p.toScreen.axisY = {0, s};
  p.size = canvas.Size();
  return p;
}

namespace {

// Returns the point that `position` is measured from and hands back the anchors' span. In a parent
// 200 wide with pivot 0.5, anchors 0.25 to 0.75 start at -50 and span 100; a pivot of 0.5 puts the
// reference at 0.
Vec2 AnchorReference(const GuiPlacement& parent, const GuiRect& rect, Vec2& span) {
  Vec2 pmin = parent.LocalMin();
  Vec2 aMin = pmin + rect.anchorMin * parent.size;
  span = (rect.anchorMax - rect.anchorMin) * parent.size;
  return aMin + span * rect.pivot;
}

const GuiLayoutGroup* ActiveLayout(const SceneObject& parent) {
  const GuiLayoutGroup* layout = parent.Get<GuiLayoutGroup>();
  return layout && layout->Enabled() ? layout : nullptr;
}

}  // namespace

GuiPlacement ChildPlacement(const GuiPlacement& parent, const GuiRect& rect) {
  Vec2 span;
  Vec2 pivotPoint = AnchorReference(parent, rect, span) + rect.position;
  // Scale goes into the map, not the size. Anchors 0 to 1 in a parent 200 wide with a `size` of
  // -20 give a width of 180.
  return {parent.toScreen.Then(pivotPoint, rect.rotation, rect.scale), span + rect.size, rect.pivot};
}

// Anchors, position and size of the rect are ignored here; rotation and scale still apply about
// its pivot.
GuiPlacement CellPlacement(const GuiPlacement& parent, const GuiRect& rect, const GuiLayoutCell& cell) {
  Vec2 pivotPoint = cell.min + cell.size * rect.pivot;
  return {parent.toScreen.Then(pivotPoint, rect.rotation, rect.scale), cell.size, rect.pivot};
}

std::optional<GuiPlacement> PlacementOf(const SceneObject& object) {
  // Checked before the parent, so a nested canvas starts again from the screen and the recursion
  // ends there.
  if (const GuiCanvas* canvas = object.Get<GuiCanvas>()) return CanvasPlacement(*canvas);
  const SceneObject* parent = object.Parent();
  if (!parent) return std::nullopt;
  std::optional<GuiPlacement> outer = PlacementOf(*parent);
  if (!outer) return std::nullopt;
  const GuiRect* rect = object.Get<GuiRect>();
  if (!rect) return outer;
  if (const GuiLayoutGroup* layout = ActiveLayout(*parent); layout && GuiLayoutGroup::Participates(object)) {
    std::vector<GuiLayoutCell> cells;
    // The whole group is arranged to find one cell, so the cost grows with the number of siblings.
    layout->Arrange(outer->LocalMin(), outer->size, cells);
    for (const GuiLayoutCell& cell : cells) {
      if (cell.child == &object) return CellPlacement(*outer, *rect, cell);
    }
  }
  // Also reached when the layout produced no cell for this object.
  return ChildPlacement(*outer, *rect);
}

std::optional<GuiPlacement> GuiRect::Placement() const { return PlacementOf(Object()); }

namespace {

void Bounds(const GuiPlacement& p, Vec2& min, Vec2& max) {
  Vec2 c[4];
  p.Corners(c);
  // After a rotation any corner can be the extreme one, so all four are compared.
  min = max = c[0];
  for (int i = 1; i < 4; ++i) {
    min = glm::min(min, c[i]);
    max = glm::max(max, c[i]);
  }
}

}  // namespace

Vec2 GuiRect::ScreenMin() const {
  auto p = Placement();
  if (!p) return {0, 0};
  Vec2 min, max;
  Bounds(*p, min, max);
  return min;
}

Vec2 GuiRect::ScreenSize() const {
  auto p = Placement();
  if (!p) return {0, 0};
  Vec2 min, max;
  Bounds(*p, min, max);
  return max - min;
}

Vec2 GuiRect::ScreenCentre() const {
  auto p = Placement();
  return p ? p->Centre() : Vec2(0, 0);
}

Vec2 GuiRect::LocalPosition() const {
  const SceneObject* parent = Object().Parent();
  std::optional<GuiPlacement> outer = parent ? PlacementOf(*parent) : std::nullopt;
  if (!outer) return position;
  Vec2 span;
  return AnchorReference(*outer, *this, span) + position;
}

void GuiRect::SetLocalPosition(Vec2 local) {
  const SceneObject* parent = Object().Parent();
  std::optional<GuiPlacement> outer = parent ? PlacementOf(*parent) : std::nullopt;
  Vec2 span;
  // The inverse of LocalPosition. Outside a canvas there is no reference point, and the value is
  // stored as given.
  position = outer ? local - AnchorReference(*outer, *this, span) : local;
}

void GuiRect::SetScreenPosition(Vec2 pixels) {
  const SceneObject* parent = Object().Parent();
  std::optional<GuiPlacement> outer = parent ? PlacementOf(*parent) : std::nullopt;
  Vec2 local;
  // Without a canvas, or with a parent map that can't be inverted, the position stays unchanged.
  if (!outer || !outer->toScreen.Invert(pixels, local)) return;
  Vec2 span;
  position = local - AnchorReference(*outer, *this, span);
}

namespace {

// The object-level "rect" key: fills (or adds) the object's GuiRect. `scale` may be one number.
void ReadRectKey(SceneObject& object, const Json& value, const std::string& location,
                 const std::string& file) {
  if (!value.is_object())
    throw ContentException(
        {file, location, "expected {anchorMin, anchorMax, pivot, position, size, rotation, scale}"});
  GuiRect* rect = object.Get<GuiRect>();
  if (!rect) rect = object.Add<GuiRect>();
  JsonReadContext ctx;
  ctx.file = file;
  void* owner = static_cast<Component*>(rect);
  // "scale" is named apart because it may be a single number, which the code below handles.
  ReadFields(GuiRect::StaticClass().type, owner, value, location, ctx, {"scale"});
  if (value.contains("scale")) {
    const Json& s = value["scale"];
    if (s.is_number()) {
      float uniform = 1;
      ReadValue(TypeOf<float>(), &uniform, s, JsonPointerJoin(location, "scale"), ctx);
      rect->scale = {uniform, uniform};
    } else {
      ReadValue(TypeOf<Vec2>(), &rect->scale, s, JsonPointerJoin(location, "scale"), ctx);
    }
  }
}

// The comma expression makes the registration run during static initialisation.
const bool rectKeyRegistered = (RegisterObjectKey("rect", &ReadRectKey), true);

}  // namespace

GARRISON_REGISTER(GuiRect) {
  r.Field("anchorMin", &GuiRect::anchorMin);
  r.Field("anchorMax", &GuiRect::anchorMax);
  r.Field("pivot", &GuiRect::pivot);
  r.Field("position", &GuiRect::position);
  r.Field("size", &GuiRect::size);
  r.Field("rotation", &GuiRect::rotation);
  r.Field("scale", &GuiRect::scale);
  r.Op("SetScreenPosition", &GuiRect::SetScreenPosition);
  r.Op("SetLocalPosition", &GuiRect::SetLocalPosition);
}

}  // namespace engine
