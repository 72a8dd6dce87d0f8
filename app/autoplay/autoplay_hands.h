#pragma once
// How the bot's orders reach the game. The bot decides; its hands carry the order out, either
// through the operations a player's taps reach (DirectHands) or as a player does it, with pointer
// events on the interface's buttons and on the tiles (InterfaceHands). An order can take several
// frames; the bot waits for its hands before its next turn. Outcomes land in the bot's tally.

#include <cstddef>
#include <functional>
#include <string>

#include "app/autoplay/build_sweep.h"
#include "game/build/build_info.h"

namespace game {
class UnitTower;
}

namespace garrison {
struct AutoplayTally;
}

namespace garrison::autoplay {

/// One build order: a type of the build menu on a tile the bot has checked.
struct BuildOrder {
  int typeIndex = 0;
  std::size_t tileIndex = 0;
  BuildTile tile;
  game::BuildInfo info;  // the tile's check, Available
};

/// What became of an order.
enum class Order {
  Given,        // carried out, or under way
  Refused,      // the game turned it down (counted in the tally)
  Unreachable,  // the interface stands in the way: the bot may try elsewhere
};

class Hands {
 public:
  virtual ~Hands() = default;
  /// An order is still being carried out.
  virtual bool Busy() const = 0;
  /// One frame of the order under way.
  virtual void Frame() = 0;

  virtual Order Build(const BuildOrder& order) = 0;
  virtual Order Upgrade(game::UnitTower& tower, int choice) = 0;
  virtual Order Sell(game::UnitTower& tower) = 0;
  /// Calls the next wave, as the spawn button does; Unreachable while the button is not offered.
  virtual Order CallWave() = 0;
  /// A short break: pause, look, resume (only hands that use the interface can).
  virtual Order TakeABreak() { return Order::Unreachable; }

  /// Told when a tile would not take a build (the bot stops trying it).
  std::function<void(std::size_t tileIndex)> onTileRefused;
  /// The bot's log of its orders (when it is asked to be verbose).
  std::function<void(const std::string&)> note;
};

}  // namespace garrison::autoplay
