/*
 * Registers the fields of GuiImage and GuiText by name; both classes only hold data, which
 * CollectInterfaceDrawList reads to build its items, so no drawing logic is found here.
 */
#include "engine/gui/gui_graphics.h"

namespace engine {

GARRISON_REGISTER(GuiImage) {
  r.Field("sprite", &GuiImage::sprite);
  r.Field("color", &GuiImage::color);
  r.Field("fill", &GuiImage::fill);
  r.Field("fillMethod", &GuiImage::fillMethod);
  r.Field("slices", &GuiImage::slices);
  r.Field("receivesPointer", &GuiImage::receivesPointer);
}

GARRISON_REGISTER(GuiText) {
  r.Field("text", &GuiText::text);
  r.Field("size", &GuiText::size);
  r.Field("color", &GuiText::color);
  r.Field("align", &GuiText::align);
  r.Field("receivesPointer", &GuiText::receivesPointer);
}

}  // namespace engine
