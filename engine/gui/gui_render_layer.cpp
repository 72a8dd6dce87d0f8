// Draws the canvas interface over the scene: the interface's draw list turned into the
// renderer's quads and texts, in the same back-to-front order.
#include <set>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/gui/gui_draw.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/sprite_library.h"

namespace engine {

namespace {

// Returns -1 for "no sprite". Sprites already in the library are found first; otherwise the file
// is loaded now. Names that fail stay in `missing` for the life of the process, so they aren't
// tried again.
int SpriteId(std::string_view name) {
  if (name.empty()) return -1;
  int id = SpriteLibrary::Find(name);
  if (id >= 0) return id;
  // A picture that is missing is reported once, not every frame.
  static std::set<std::string, std::less<>> missing;
  if (missing.count(name)) return -1;
  std::string error;
  id = SpriteLibrary::Load(Assets::Root() + "/sprites", name, error);
  if (id < 0) {
    missing.emplace(name);
    Log::Warning("Sprite " + std::string(name) + " cannot be drawn: " + error);
  }
  return id;
}

// A full picture needs no fill shape, whatever its method says.
FillMethod ToFill(const GuiDrawItem& item) {
  if (item.fill >= 1) return FillMethod::None;
  switch (item.fillMethod) {
    case GuiFillMethod::Horizontal:
      return FillMethod::Horizontal;
    case GuiFillMethod::Vertical:
      return FillMethod::Vertical;
    case GuiFillMethod::Radial:
      return FillMethod::Radial360;
  }
  return FillMethod::None;
}

// Relies on the alignments being numbered row by row from the top-left: 5 gives row 1 and column
// 2, so middle right.
void AlignOf(GuiTextAlign align, UiText& text) {
  int index = static_cast<int>(align);
  static constexpr TextAlignY rows[] = {TextAlignY::Top, TextAlignY::Middle, TextAlignY::Bottom};
  static constexpr TextAlignX columns[] = {TextAlignX::Left, TextAlignX::Center, TextAlignX::Right};
  text.alignY = rows[(index / 3) % 3];
  text.alignX = columns[index % 3];
}

// The list is static so that its capacity carries over between frames. Quads and texts are added
// in list order, which keeps the stacking.
void DrawInterface(RenderFrame& frame) {
  static std::vector<GuiDrawItem> items;
  items.clear();
  CollectInterfaceDrawList(items);
  for (const GuiDrawItem& item : items) {
    // Items carry a centre and the renderer takes a corner: centre (50, 50) with size (20, 10)
    // starts at (40, 45). The rectangle stays unrotated, with the rotation passed separately and
    // pivoting on the centre.
    ScreenRect rect{item.centre.x - item.size.x / 2, item.centre.y - item.size.y / 2, item.size.x,
                    item.size.y};
    if (item.kind == GuiDrawItem::Kind::Image) {
      UiQuad quad;
      quad.rect = rect;
      quad.rotation = item.rotation;
      quad.pivot = item.centre;
      quad.color = item.color;
      quad.sprite = SpriteId(item.sprite);
      quad.fill = item.fill;
      quad.fillMethod = ToFill(item);
      quad.sliceLeft = item.slices.left;
      quad.sliceBottom = item.slices.bottom;
      quad.sliceRight = item.slices.right;
      quad.sliceTop = item.slices.top;
      quad.sliceScale = item.sliceScale;
      frame.AddQuad(quad);
    } else {
      UiText text;
      text.rect = rect;
      text.rotation = item.rotation;
      text.pivot = item.centre;
      text.size = item.fontSize;
      text.color = item.color;
      AlignOf(item.align, text);
      frame.AddText(item.text, text);
    }
  }
}

// Runs during static initialisation, so linking this code in is enough to add the layer.
const bool registered = (SceneRenderer::AddInterfaceLayer(DrawInterface), true);

}  // namespace

}  // namespace engine
