#include "app/window/window_app.h"

#include <charconv>

namespace app {

bool ParseWindowSize(std::string_view text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  auto first = std::from_chars(text.data(), text.data() + x, w);
  auto second = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  if (first.ec != std::errc() || first.ptr != text.data() + x || second.ec != std::errc() ||
      second.ptr != text.data() + text.size() || w <= 0 || h <= 0 || w > 16384 || h > 16384) {
    return false;
  }
  width = w;
  height = h;
  return true;
}

}  // namespace app
