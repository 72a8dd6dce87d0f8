/*
 * Flattens the interface into draw items by walking it once and copying what each visited image or
 * text shows. Fill sets the geometry both kinds share; the walk's callback then adds colour,
 * content and sizes converted from canvas units to pixels.
 */
#include "engine/gui/gui_draw.h"

#include <cmath>

#include "engine/gui/gui_walk.h"
#include "engine/math/vector_math.h"

namespace engine {

namespace {

void Fill(GuiDrawItem& item, const GuiVisit& v) {
  const GuiPlacement& p = *v.placement;
  item.object = v.object;
  p.Corners(item.corners);
  item.centre = p.Centre();
  // The lengths of the transformed axes are the scales and the x axis's direction is the turn:
  // axisX (0, 2) means scale 2 at 90 degrees.
  float sx = Length(p.toScreen.axisX), sy = Length(p.toScreen.axisY);
  item.size = {p.size.x * sx, p.size.y * sy};
  item.rotation = std::atan2(p.toScreen.axisX.y, p.toScreen.axisX.x) * kRadToDeg;
  item.canvasOrder = v.canvasOrder;
}

}  // namespace

void CollectInterfaceDrawList(std::vector<GuiDrawItem>& out) {
  out.clear();
  WalkInterface([&](const GuiVisit& v) {
    if (const GuiImage* image = v.image) {
      GuiDrawItem& item = out.emplace_back();
      Fill(item, v);
      item.kind = GuiDrawItem::Kind::Image;
      item.color = WithAlpha(image->color, image->color.a * v.opacity);
      item.sprite = image->sprite.name;
      item.fill = image->fill;
      item.fillMethod = image->fillMethod;
      // Slices are in canvas units, so a border of 10 at scale 2 becomes 20 pixels.
      float s = Length(v.placement->toScreen.axisX);
      item.slices = {image->slices.left * s, image->slices.right * s, image->slices.top * s,
                     image->slices.bottom * s};
      item.sliceScale = s;
    }
    if (const GuiText* text = v.text) {
      GuiDrawItem& item = out.emplace_back();
      Fill(item, v);
      item.kind = GuiDrawItem::Kind::Text;
      item.color = WithAlpha(text->color, text->color.a * v.opacity);
      item.text = text->text;
      // The root of the determinant's size is the geometric mean scale for unsheared axes, and
      // turning does not change it. Scales of 4 and 1 give 2, so size 14 draws at 28 pixels.
      item.fontSize = static_cast<float>(text->size) *
                      std::sqrt(std::fabs(v.placement->toScreen.axisX.x * v.placement->toScreen.axisY.y -
                                          v.placement->toScreen.axisY.x * v.placement->toScreen.axisX.y));
      item.align = text->align;
    }
  });
}

}  // namespace engine
