#pragma once
// SDL's events as the engine's raw input events: window pixels with the origin at the bottom
// left, y up; fingers keep SDL's identity and the input snapshot numbers them.

#include <SDL.h>

#include <cstdint>

#include "app/window/held_input.h"
#include "engine/input/input_events.h"

namespace app {

/// The window's geometry, to turn SDL's top-left coordinates into drawing pixels.
struct InputSpace {
  int windowWidth = 1280, windowHeight = 720;      // SDL's mouse units
  int drawableWidth = 1280, drawableHeight = 720;  // pixels
};

/// Turns SDL events into input events, remembering what is held so that losing the window's
/// focus (or the app going to the background) cancels fingers and releases keys and buttons.
class InputTranslator {
 public:
  /// Appends what `event` means to the game to `out`; false for events that are not input.
  bool Translate(const SDL_Event& event, const InputSpace& space, engine::InputEvents& out);
  /// Cancels every finger and releases every held key and button.
  void ReleaseAll(engine::InputEvents& out);
  /// Plays as on a phone: the left mouse button and the moves while it is held become finger
  /// kMouseFinger; the mouse itself reports nothing.
  void SetMouseAsFinger(bool on) { mouseAsFinger_ = on; }
  static constexpr std::int64_t kMouseFinger = HeldInput::kMouseFinger;

 private:
  HeldInput held_;
  bool mouseAsFinger_ = false;
};
/// The engine's key for an SDL key, Key::None when the game has no use for it.
engine::Key KeyFromSdl(SDL_Keycode key);

}  // namespace app
