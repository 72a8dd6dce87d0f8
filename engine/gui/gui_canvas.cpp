/*
 * Works out how many screen pixels one canvas unit takes and, from that, the canvas size in units.
 * The canvas takes the factor from an enabled GuiScaler and otherwise uses 1.
 */
#include "engine/gui/gui_canvas.h"

#include <cmath>

#include "engine/display/screen.h"
#include "engine/math/vector_math.h"

namespace engine {

float GuiCanvas::ScaleFactor() const {
  const GuiScaler* scaler = Get<GuiScaler>();
  if (!scaler || !scaler->Enabled()) return 1;
  float f = scaler->Factor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  // Size divides by this, so a zero, negative or NaN factor falls back to 1.
  return f > 0 ? f : 1;
}

Vec2 GuiCanvas::Size() const {
  return Vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())) / ScaleFactor();
}

float GuiScaler::Factor(float screenWidth, float screenHeight) const {
  if (mode == GuiScaleMode::ConstantPixels) return scale;
  if (referenceSize.x <= 0 || referenceSize.y <= 0) return scale;
  // Blending the logarithms keeps a screen twice as wide and half as tall at factor 1 for 0.5.
  float byWidth = std::log2(screenWidth / referenceSize.x);
  float byHeight = std::log2(screenHeight / referenceSize.y);
  float m = Clamp01(match);
  // A 2000 × 500 screen against a 1000 × 500 reference gives logarithms 1 and 0: match 0 yields 2,
  // match 1 yields 1, and 0.5 yields about 1.41, each times scale.
  return std::exp2(byWidth + (byHeight - byWidth) * m) * scale;
}

GARRISON_REGISTER(GuiCanvas) { r.Field("order", &GuiCanvas::order); }

GARRISON_REGISTER(GuiScaler) {
  r.Field("mode", &GuiScaler::mode);
  r.Field("referenceSize", &GuiScaler::referenceSize);
  r.Field("scale", &GuiScaler::scale);
  r.Field("match", &GuiScaler::match);
}

}  // namespace engine
