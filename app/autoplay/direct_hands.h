#pragma once
// The bot's hands without the interface: the operations a player's taps reach (the build order
// of the build menu, a tower's upgrade and sale, the spawner's next-wave call), and the pointer
// only to carry a dragged tower onto its tile.

#include "app/autoplay/autoplay_hands.h"
#include "app/autoplay/drag_driver.h"

namespace garrison::autoplay {

class DirectHands final : public Hands {
 public:
  explicit DirectHands(AutoplayTally& tally) : tally_(tally) {}

  bool Busy() const override { return drag_.Busy(); }
  void Frame() override;
  Order Build(const BuildOrder& order) override;
  Order Upgrade(game::UnitTower& tower, int choice) override;
  Order Sell(game::UnitTower& tower) override;
  Order CallWave() override;

 private:
  AutoplayTally& tally_;
  DragDriver drag_;
  int towersBeforeDrag_ = 0;
  std::size_t draggedTile_ = 0;
};

}  // namespace garrison::autoplay
