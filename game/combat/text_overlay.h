#pragma once
// A floating text over the play field (damage and healing numbers). Making one raises
// onTextOverlayE; the interface's floating-text display subscribes and draws it.

#include <string>

#include "engine/math/types.h"
#include "game/core/game_event.h"

namespace game {

/// One floating text, scattered a little around its anchor so numbers do not stack.
struct TextOverlay {
  engine::Vec3 pos{0, 0, 0};
  std::string msg;
  float scale = 1;
  engine::Color color;
  bool useColor = false;  // color was given

  /// Raised by every new text.
  static GameEvent<const TextOverlay&> onTextOverlayE;

  /// A coloured text at p plus a scatter of up to 0.75 on each axis (three draws); raised at once.
  TextOverlay(engine::Vec3 p, std::string m, engine::Color col, float s);
  /// The same without a colour.
  TextOverlay(engine::Vec3 p, std::string m, float s);
};

}  // namespace game
