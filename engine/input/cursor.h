#pragma once
// Whether the window shows the mouse cursor (first-person mode hides it). Game code sets it; the
// window reads it each frame. Back to shown whenever static state is reset.

namespace engine {

class Cursor {
 public:
  static bool Visible();
  static void SetVisible(bool visible);
};

}  // namespace engine
