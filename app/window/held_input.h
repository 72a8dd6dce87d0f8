#pragma once
// What a backend's input holds down (keys, mouse buttons, fingers), so that losing the window's
// focus or going to the background releases all of it, and the mouse played as a finger.

#include <cstdint>
#include <vector>

#include "engine/input/input_events.h"

namespace app {

class HeldInput {
 public:
  /// Records what `event` presses or lets go.
  void Note(const engine::InputEvent& event);
  /// Appends a cancel for every finger and a release for every held key and button.
  void ReleaseAll(engine::InputEvents& out);
  /// Turns a mouse event into finger kMouseFinger as a phone would see it: the left button and
  /// the moves while it is held; false for what a finger cannot do (other buttons, the wheel,
  /// moves with the button up).
  bool MouseAsFinger(engine::InputEvent& event) const;
  static constexpr std::int64_t kMouseFinger = -1;

 private:
  std::vector<std::int64_t> fingers_;
  bool keys_[static_cast<int>(engine::Key::Count)] = {};
  bool buttons_[3] = {};
};

}  // namespace app
