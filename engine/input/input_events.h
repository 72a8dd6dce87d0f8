#pragma once
// Raw input as a backend (the window, a scenario, a script) reports it. The input system turns
// the events of one frame into that frame's snapshot.

#include <cstdint>
#include <vector>

#include "engine/math/types.h"

namespace engine {

enum class Key : std::uint8_t {
  None,
  Escape,
  Space,
  Enter,
  Tab,
  Backspace,
  Left,
  Right,
  Up,
  Down,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

/// Key by its name ("Escape", "Space", "R", "LeftShift", "Num1"...); Key::None when unknown.
Key KeyFromName(const char* name);
const char* KeyName(Key key);

/// One thing that happened to a device. Positions are window pixels, origin bottom-left, y up.
struct InputEvent {
  enum class Type : std::uint8_t {
    MouseMove,    // position
    MouseButton,  // button (0 left, 1 right, 2 middle), down
    MouseWheel,   // wheel (positive away from the player)
    Key,          // key, down
    TouchDown,    // device finger id in `touch`, position
    TouchMove,
    TouchUp,
    TouchCancel,
  };
  Type type = Type::MouseMove;
  Vec2 position{0, 0};
  int button = 0;
  bool down = false;
  float wheel = 0;
  Key key = Key::None;
  std::int64_t touch = 0;  // the backend's finger identity; the snapshot assigns game finger ids
};

using InputEvents = std::vector<InputEvent>;

}  // namespace engine
