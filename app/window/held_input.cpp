/*
 * Tracks pressed keys, buttons and fingers from the events given to Note, and uses that state to
 * make up releases and to turn the mouse into a finger. MouseAsFinger only rewrites the event, so
 * the caller must pass the result to Note; otherwise the mouse finger does not count as down and
 * its moves are dropped.
 */
#include "app/window/held_input.h"

#include <algorithm>

namespace app {

using Type = engine::InputEvent::Type;

void HeldInput::Note(const engine::InputEvent& e) {
  if (e.type == Type::Key && e.key != engine::Key::None) keys_[static_cast<int>(e.key)] = e.down;
  if (e.type == Type::MouseButton && e.button >= 0 && e.button < 3) buttons_[e.button] = e.down;
  if (e.type == Type::TouchDown) fingers_.push_back(e.touch);
  if (e.type == Type::TouchUp || e.type == Type::TouchCancel) std::erase(fingers_, e.touch);
}

void HeldInput::ReleaseAll(engine::InputEvents& out) {
  for (std::int64_t finger : fingers_) {
    engine::InputEvent e;
    e.type = Type::TouchCancel;
    e.touch = finger;
    out.push_back(e);
  }
  fingers_.clear();
  for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k) {
    if (!keys_[k]) continue;
    engine::InputEvent e;
    e.type = Type::Key;
    e.key = static_cast<engine::Key>(k);
    out.push_back(e);
    keys_[k] = false;
  }
  for (int b = 0; b < 3; ++b) {
    if (!buttons_[b]) continue;
    engine::InputEvent e;
    e.type = Type::MouseButton;
    e.button = b;
    out.push_back(e);
    buttons_[b] = false;
  }
}

bool HeldInput::MouseAsFinger(engine::InputEvent& e) const {
  if (e.type != Type::MouseMove && e.type != Type::MouseButton && e.type != Type::MouseWheel) return true;
  const bool fingerDown = std::find(fingers_.begin(), fingers_.end(), kMouseFinger) != fingers_.end();
  if (e.type == Type::MouseWheel || (e.type == Type::MouseButton && e.button != 0)) return false;
  if (e.type == Type::MouseMove) {
    if (!fingerDown) return false;
    e.type = Type::TouchMove;
  } else {
    // A press with the finger already down, or a release with none down, would repeat the current
    // state, so it is dropped: down true with fingerDown true returns false.
    if (e.down == fingerDown) return false;
    e.type = e.down ? Type::TouchDown : Type::TouchUp;
  }
  e.touch = kMouseFinger;
  return true;
}

}  // namespace app
