#include "engine/input/screen.h"

#include <algorithm>

#include "engine/core/static_reset.h"

namespace engine {

namespace {

// Process-wide, so the window can set it before the world exists; every test and scenario
// starts again from the default.
int width = Screen::kDefaultWidth;
int height = Screen::kDefaultHeight;
bool cursorVisible = true;
StaticReset reset([] {
  width = Screen::kDefaultWidth;
  height = Screen::kDefaultHeight;
  cursorVisible = true;
});

}  // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }

void Screen::SetSize(int w, int h) {
  width = std::max(1, w);
  height = std::max(1, h);
}

bool Screen::CursorVisible() { return cursorVisible; }
void Screen::SetCursorVisible(bool visible) { cursorVisible = visible; }

}  // namespace engine
