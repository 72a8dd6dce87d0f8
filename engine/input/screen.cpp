#include "engine/input/screen.h"

#include "engine/core/world.h"

namespace engine {

namespace {

// The screen size belongs to the world, so every test and scenario starts at the default.
struct ScreenSize : WorldSystem {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
};

}  // namespace

int Screen::Width() {
  return World::HasCurrent() ? World::Current().System<ScreenSize>().width : kDefaultWidth;
}

int Screen::Height() {
  return World::HasCurrent() ? World::Current().System<ScreenSize>().height : kDefaultHeight;
}

void Screen::SetSize(int width, int height) {
  if (!World::HasCurrent()) return;
  ScreenSize& s = World::Current().System<ScreenSize>();
  s.width = width > 0 ? width : 1;
  s.height = height > 0 ? height : 1;
}

}  // namespace engine
