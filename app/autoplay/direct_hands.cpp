#include "app/autoplay/direct_hands.h"

#include "app/autoplay/autoplay_bot.h"
#include "engine/input/input.h"
#include "game/build/build_manager.h"
#include "game/build/unit_tower.h"
#include "game/waves/spawn_manager.h"

namespace garrison::autoplay {

void DirectHands::Frame() {
  if (!drag_.Busy()) return;
  drag_.Frame();
  if (drag_.Busy()) return;
  if (game::BuildManager::GetTowerCount() > towersBeforeDrag_) {
    ++tally_.built;
  } else if (onTileRefused) {
    // The drop was not taken there (an interface panel over the tile, say): try elsewhere.
    onTileRefused(draggedTile_);
  }
}

Order DirectHands::Build(const BuildOrder& order) {
  towersBeforeDrag_ = game::BuildManager::GetTowerCount();
  const std::string why = game::BuildManager::BuildTower(order.typeIndex, &order.info);
  if (!why.empty()) {
    ++tally_.refused;
    return Order::Refused;
  }
  // In drag-and-drop building the preview is now on the pointer: carry it to the tile.
  if (game::BuildManager::UseDragNDrop() && game::BuildManager::GetTowerCount() == towersBeforeDrag_) {
    drag_.Begin(order.tile.pointer, engine::Input::TouchMode());
    draggedTile_ = order.tileIndex;
  } else {
    ++tally_.built;
  }
  return Order::Given;
}

Order DirectHands::Upgrade(game::UnitTower& tower, int choice) {
  if (!tower.Upgrade(choice).empty()) {
    ++tally_.refused;
    return Order::Refused;
  }
  ++tally_.upgraded;
  return Order::Given;
}

Order DirectHands::Sell(game::UnitTower& tower) {
  tower.Sell();
  ++tally_.sold;
  return Order::Given;
}

Order DirectHands::CallWave() {
  const int before = game::SpawnManager::GetCurrentWaveID();
  game::SpawnManager::Spawn();
  if (game::SpawnManager::GetCurrentWaveID() != before) ++tally_.wavesCalled;
  return Order::Given;
}

}  // namespace garrison::autoplay
