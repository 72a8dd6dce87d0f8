#include "app/web/browser_input.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using engine::Key;

TEST(BrowserInput, KeyCodesNameTheGamesKeys) {
  const struct {
    const char* code;
    Key key;
  } cases[] = {
      {"KeyA", Key::A},
      {"KeyB", Key::B},
      {"KeyZ", Key::Z},
      {"Digit0", Key::Num0},
      {"Digit9", Key::Num9},
      {"F1", Key::F1},
      {"F12", Key::F12},
      {"Escape", Key::Escape},
      {"Space", Key::Space},
      {"NumpadEnter", Key::Enter},
      {"ArrowUp", Key::Up},
      {"ShiftRight", Key::RightShift},
      {"BrowserBack", Key::Escape},
      // Nothing the game uses, and near misses of what it does.
      {"", Key::None},
      {"Key", Key::None},
      {"Keya", Key::None},
      {"KeyAB", Key::None},
      {"Digit", Key::None},
      {"F0", Key::None},
      {"F13", Key::None},
      {"Fx", Key::None},
      {"Numpad5", Key::None},
      {"MetaLeft", Key::None},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyFromBrowserCode(c.code), c.key) << '"' << c.code << '"';
}

TEST(BrowserInput, CanvasPointsBecomeDrawingPixelsFromTheBottomLeft) {
  // A phone's canvas: 390 x 844 CSS pixels drawn at three device pixels each.
  const CanvasSpace phone{390, 844, 1170, 2532};
  const struct {
    double x, y;
    float px, py;
  } cases[] = {{0, 0, 0, 2532}, {390, 844, 1170, 0}, {195, 422, 585, 1266}, {10.5, 800, 31.5, 132}};
  for (const auto& c : cases) {
    const engine::Vec2 p = CanvasToDrawable(c.x, c.y, phone);
    EXPECT_FLOAT_EQ(p.x, c.px) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(p.y, c.py) << c.x << "," << c.y;
  }
  // A canvas not laid out yet keeps the point rather than dividing by nothing.
  const engine::Vec2 p = CanvasToDrawable(5, 5, CanvasSpace{0, 0, 100, 100});
  EXPECT_FLOAT_EQ(p.x, 5);
  EXPECT_FLOAT_EQ(p.y, 95);
}

TEST(BrowserInput, ButtonsWheelAndDrawingSize) {
  EXPECT_EQ(ButtonFromBrowser(0), 0);
  EXPECT_EQ(ButtonFromBrowser(1), 2);  // the browser's middle is the engine's 2
  EXPECT_EQ(ButtonFromBrowser(2), 1);
  EXPECT_EQ(ButtonFromBrowser(3), -1);
  EXPECT_FLOAT_EQ(WheelFromBrowser(100, 0), -1);  // scrolling down pulls towards the player
  EXPECT_FLOAT_EQ(WheelFromBrowser(-3, 1), 1);
  EXPECT_FLOAT_EQ(WheelFromBrowser(1, 2), -1);
  EXPECT_EQ(DrawablePixels(390, 3), 1170);
  EXPECT_EQ(DrawablePixels(412.5, 2.625), 1083);
  EXPECT_EQ(DrawablePixels(0, 3), 1);  // a hidden canvas still has a pixel to draw into
  EXPECT_EQ(DrawablePixels(100, 0), 100);
}

}  // namespace
}  // namespace app
