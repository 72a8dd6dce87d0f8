/*
 * Holds the screen size shared by the whole program; each side is kept at 1 or more, so SetSize(0,
 * 600) gives 1 × 600.
 */
#include "engine/display/screen.h"

#include <algorithm>

#include "engine/core/static_reset.h"

namespace engine {

namespace {
int width = 1280;
int height = 720;
StaticReset reset([] {
  width = 1280;
  height = 720;
});
}  // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }
void Screen::SetSize(int w, int h) {
  width = std::max(1, w);
  height = std::max(1, h);
}

}  // namespace engine
