/*
 * Translates browser key codes, pointer positions, mouse buttons, wheel movement and canvas sizes
 * into the engine's terms. The functions keep no state and do not call each other; whatever they
 * need, such as the canvas's two sizes, comes in as an argument.
 */
#include "app/web/browser_input.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace app {

engine::Key KeyFromBrowserCode(std::string_view code) {
  using engine::Key;
  // Counts on the engine's letters and digits being consecutive: "KeyD" is Key::A plus 3.
  auto offset = [](Key first, char c, char from) {
    return static_cast<Key>(static_cast<int>(first) + (c - from));
  };
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return offset(Key::A, code[3], 'A');
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
    return offset(Key::Num0, code[5], '0');
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
    int n = 0;
    // "F12" gives 1, then 12. A character that is no digit makes n negative, and a digit after it
    // cannot bring it back into 1 to 12.
    for (char c : code.substr(1)) n = c >= '0' && c <= '9' ? n * 10 + (c - '0') : -100;
    if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
    return Key::None;
  }
  struct Named {
    std::string_view code;
    Key key;
  };
  static constexpr Named kNamed[] = {
      {"Escape", Key::Escape},
      {"Space", Key::Space},
      {"Enter", Key::Enter},
      {"NumpadEnter", Key::Enter},
      {"Tab", Key::Tab},
      {"Backspace", Key::Backspace},
      {"ArrowLeft", Key::Left},
      {"ArrowRight", Key::Right},
      {"ArrowUp", Key::Up},
      {"ArrowDown", Key::Down},
      {"ShiftLeft", Key::LeftShift},
      {"ShiftRight", Key::RightShift},
      {"ControlLeft", Key::LeftControl},
      {"ControlRight", Key::RightControl},
      {"AltLeft", Key::LeftAlt},
      {"AltRight", Key::RightAlt},
      {"BrowserBack", Key::Escape},
  };
  for (const Named& n : kNamed) {
    if (n.code == code) return n.key;
  }
  return Key::None;
}

engine::Vec2 CanvasToDrawable(double x, double y, const CanvasSpace& space) {
  // A canvas with no size on the page scales by 1 and avoids a division by zero. For 800x600 CSS
  // pixels drawn at 1600x1200, the point (100, 50) becomes (200, 1100).
  const double sx = space.cssWidth > 0 ? space.drawableWidth / space.cssWidth : 1;
  const double sy = space.cssHeight > 0 ? space.drawableHeight / space.cssHeight : 1;
  return {static_cast<float>(x * sx), static_cast<float>(space.drawableHeight - y * sy)};
}

int ButtonFromBrowser(int button) {
  switch (button) {
    case 0:
      return 0;
    case 1:
      return 2;
    case 2:
      return 1;
    default:
      return -1;
  }
}

float WheelFromBrowser(double deltaY, int deltaMode) {
  // A notch of a mouse wheel is about 100 pixels or 3 lines in the browsers.
  const double notches = deltaMode == 0 ? deltaY / 100 : deltaMode == 1 ? deltaY / 3 : deltaY;
  // Browsers count scrolling down as positive, the engine counts away from the player, hence the
  // sign: 200 pixels down is -2 notches.
  return static_cast<float>(-notches);
}

int DrawablePixels(double css, double ratio) {
  // At least 1, so a collapsed canvas still has a valid drawing size.
  return std::max(1, static_cast<int>(std::lround(css * (ratio > 0 ? ratio : 1))));
}

}  // namespace app
