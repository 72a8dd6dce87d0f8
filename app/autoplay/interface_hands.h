#pragma once
// The bot's hands on the interface, as a player's: every order is pointer events at the screen
// places of the interface's own buttons (read from the canvas layout) and of tiles and towers
// (through the main camera). A tile is tapped and its build button pressed (twice in touch mode);
// a tower is tapped and its panel's upgrade or sell button pressed; the next wave is called from
// the heads-up display. Where a panel stands over the place to tap, it is put away first (the
// tower panel by its close button, the build menu by a tap on open ground); where the heads-up
// display does, the order is unreachable. An order the interface does not answer is refused.

#include "app/autoplay/autoplay_hands.h"
#include "app/autoplay/pointer_script.h"
#include "engine/core/handle.h"

namespace engine {
class SceneObject;
}

namespace garrison::autoplay {

class InterfaceHands final : public Hands {
 public:
  InterfaceHands(AutoplayTally& tally, bool touch);
  ~InterfaceHands() override;
  InterfaceHands(const InterfaceHands&) = delete;
  InterfaceHands& operator=(const InterfaceHands&) = delete;

  bool Busy() const override { return script_.Busy(); }
  void Frame() override { script_.Frame(); }
  Order Build(const BuildOrder& order) override;
  Order Upgrade(game::UnitTower& tower, int choice) override;
  Order Sell(game::UnitTower& tower) override;
  Order CallWave() override;
  Order TakeABreak() override;

  /// The screen point at an interface object's centre when a tap there reaches it (on screen, and
  /// nothing of the interface over it); nothing otherwise.
  static std::optional<engine::Vec2> Reach(engine::SceneObject* target);

 private:
  void OnTowerUpgrading(game::UnitTower*) { ++upgradesSeen_; }
  /// Puts away what stands over a screen point; false when that cannot be done.
  bool ClearTheWay(engine::Vec2 point);
  /// Opens the tower panel on a tower; false when the tower cannot be tapped.
  bool OpenPanel(game::UnitTower& tower);
  /// A new order: whatever was under way is dropped, and a script that runs out is a refusal.
  void Begin();
  void Refused();

  AutoplayTally& tally_;
  PointerScript script_;
  int upgradesSeen_ = 0;
};

}  // namespace garrison::autoplay
