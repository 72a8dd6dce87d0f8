#pragma once
// Keeps the game time a level began and ended at, so the result line can say how long the level
// ran even in a window run that loaded it from a menu. A world system: it watches every frame for
// a new level controller and for the level ending.

#include <optional>

#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace game {
class GameControl;
}

namespace garrison {

/// The start and end of the level the world is running.
class LevelClock : public engine::WorldSystem {
 public:
  /// The current world's clock of levels, made on first use; null without a world.
  static LevelClock* Current();

  void BeginFrame() override { Observe(); }
  /// Notes a new level or the end of the current one.
  void Observe();
  /// Game seconds the current level ran: to its end once it is over, else to now.
  double LevelSeconds();

 private:
  engine::Ref<game::GameControl> level_;
  double start_ = 0;
  std::optional<double> end_;
};

}  // namespace garrison
