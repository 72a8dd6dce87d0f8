#include "engine/input/screen.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// The screen size belongs to the world, so every test and scenario starts at the default.
struct ScreenSize : WorldSystem {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  bool cursorVisible = true;
};

}  // namespace

int Screen::Width() {
  return World::HasCurrent() ? World::Current().System<ScreenSize>().width : kDefaultWidth;
}

int Screen::Height() {
  return World::HasCurrent() ? World::Current().System<ScreenSize>().height : kDefaultHeight;
}

void Screen::SetSize(int width, int height) {
  if (!World::HasCurrent()) {
    Log::Warning("Screen::SetSize without a world has no effect: set it after making the world");
    return;
  }
  ScreenSize& s = World::Current().System<ScreenSize>();
  s.width = width > 0 ? width : 1;
  s.height = height > 0 ? height : 1;
}

bool Screen::CursorVisible() {
  return !World::HasCurrent() || World::Current().System<ScreenSize>().cursorVisible;
}

void Screen::SetCursorVisible(bool visible) {
  if (World::HasCurrent()) World::Current().System<ScreenSize>().cursorVisible = visible;
}

}  // namespace engine
