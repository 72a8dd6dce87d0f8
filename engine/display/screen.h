#pragma once
// The size of the game's screen in whole pixels. The window sets it every frame; headless runs
// and tests keep the size they were given (1280 × 720 by default).

namespace engine {

class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);
};

}  // namespace engine
