#pragma once
// Where the game is heard from (it rides on a camera) and the global volume every voice that does
// not ignore it is scaled by.

#include "engine/core/component.h"

namespace engine {

class Listener final : public Component {
  GARRISON_CLASS(Listener, Component)

 public:
  /// The listener volume, 0..1 (1 at start).
  static float Volume();
  static void SetVolume(float volume);
};

}  // namespace engine
