#pragma once
// The size of the screen (the window's drawable area, or the scenario's `screen`) in pixels.

namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  /// Integer pixels; 1280 x 720 until the app or a scenario says otherwise.
  static int Width();
  static int Height();
  /// Set by the window when it opens or resizes, and by scenarios; back to the default whenever
  /// static state is reset (each test world and scenario).
  static void SetSize(int width, int height);
  /// Whether the window shows the mouse cursor (first-person mode hides it); the window reads it.
  static bool CursorVisible();
  static void SetCursorVisible(bool visible);
};

}  // namespace engine
