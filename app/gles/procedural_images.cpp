/*
 * Paints two square RGBA images pixel by pixel: a grey tile that darkens towards its border, and a
 * shield bearing a tower. Each maker sizes a buffer of four bytes per pixel, picks a pixel's
 * colour from its position, and stores it through one shared writer.
 */
#include "app/gles/procedural_images.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

void Put(engine::Image& image, int x, int y, int r, int g, int b, int a) {
  auto* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  p[0] = static_cast<std::uint8_t>(r);
  p[1] = static_cast<std::uint8_t>(g);
  p[2] = static_cast<std::uint8_t>(b);
  p[3] = static_cast<std::uint8_t>(a);
}

}  // namespace

engine::Image MakeGridImage(int size) {
  engine::Image image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
  // At least one pixel, so a tile smaller than 24 still gets a border.
  const int line = std::max(1, size / 24);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Distance to the nearest side. With size 256 the line is 10 wide: distances 0 to 9 give
      // 120, 10 to 19 give 200 and the rest 240.
      int edge = std::min({x, y, size - 1 - x, size - 1 - y});
      int value = edge < line ? 120 : edge < line * 2 ? 200 : 240;
      Put(image, x, y, value, value, value, 255);
    }
  }
  return image;
}

engine::Image MakeIconImage(int size) {
  // Filled with zeros, so the pixels skipped outside the shield stay fully transparent.
  engine::Image image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 0)};
  const float s = static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float u = (x + 0.5f) / s * 2 - 1;  // −1..1, right
      float v = 1 - (y + 0.5f) / s * 2;  // −1..1, up (rows run top to bottom)
      // A shield: flat top, sides curving to a point at the bottom.
      float halfWidth = v > 0 ? 0.85f : 0.85f * std::sqrt(std::max(0.0f, 1 - v * v));
      bool shield = v < 0.85f && v > -0.95f && std::abs(u) < halfWidth;
      if (!shield) continue;
      bool rim = std::abs(u) > halfWidth - 0.12f || v > 0.73f || v < -0.83f + 0.0f * u;
      // A tower: a body with three battlements.
      bool body = std::abs(u) < 0.3f && v > -0.6f && v < 0.3f;
      // The tower top, 0.84 wide, splits into five cells of 0.168; cells 0, 2 and 4 are raised and
      // 1 and 3 are gaps.
      bool battlement = v >= 0.3f && v < 0.5f && std::abs(u) < 0.42f &&
                        static_cast<int>(std::floor((u + 0.42f) / 0.168f)) % 2 == 0;
      bool door = std::abs(u) < 0.1f && v > -0.6f && v < -0.3f;
      if (rim) {
        Put(image, x, y, 230, 190, 70, 255);
      } else if ((body || battlement) && !door) {
        Put(image, x, y, 235, 235, 240, 255);
      } else {
        Put(image, x, y, 40, 90, 170, 255);
      }
    }
  }
  return image;
}

}  // namespace app
