#pragma once
// The browser's input as the engine's: key codes ("KeyB", "ArrowLeft") to keys, and a position
// on the canvas in CSS pixels (top left, y down) to drawing pixels (bottom left, y up). Kept free
// of the browser so it is tested natively.

#include <string_view>

#include "engine/input/input_events.h"

namespace app {

/// The canvas's size on the page (CSS pixels) and in drawing pixels.
struct CanvasSpace {
  double cssWidth = 0, cssHeight = 0;
  int drawableWidth = 0, drawableHeight = 0;
};

/// The engine's key for a KeyboardEvent.code, Key::None when the game has no use for it.
engine::Key KeyFromBrowserCode(std::string_view code);
/// Where a point at (x, y) CSS pixels from the canvas's top left falls in drawing pixels.
engine::Vec2 CanvasToDrawable(double x, double y, const CanvasSpace& space);
/// The engine's mouse button (0 left, 1 right, 2 middle) for a MouseEvent.button (0 left,
/// 1 middle, 2 right); -1 for the others (back, forward).
int ButtonFromBrowser(int button);
/// Wheel notches away from the player for a WheelEvent's deltaY in its deltaMode (0 pixels,
/// 1 lines, 2 pages).
float WheelFromBrowser(double deltaY, int deltaMode);
/// The drawing size for a canvas of `css` pixels on a screen of `ratio` device pixels each.
int DrawablePixels(double css, double ratio);

}  // namespace app
