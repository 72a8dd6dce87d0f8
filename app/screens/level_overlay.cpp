/*
 * Takes a snapshot of the running level, formats it as a line of text and draws it into a frame.
 * ReadLevelStatus is the step that asks the game; the other two functions work from the
 * LevelStatus alone. The status row is left out when the level has its own display, but the end
 * banner is drawn either way.
 */
#include "app/screens/level_overlay.h"

#include <algorithm>

#include "game/core/game_control.h"
#include "game/resources/resource_manager.h"
#include "game/ui/ui_hud.h"
#include "game/waves/spawn_manager.h"

namespace app {

LevelStatus ReadLevelStatus() {
  LevelStatus status;
  // This check comes before the other queries: without a level controller the default status goes
  // back, with isLevel false.
  if (!game::GameControl::Instance()) return status;
  status.isLevel = true;
  status.hasHud = game::UIHUD::Instance() != nullptr;
  status.life = game::GameControl::GetPlayerLife();
  status.lifeCap = game::GameControl::GetPlayerLifeCap();
  for (const game::Rsc& rsc : game::ResourceManager::GetResourceList()) {
    status.resources.emplace_back(rsc.name, rsc.value);
  }
  status.waveCount = game::SpawnManager::GetTotalWaveCount();
  // The spawner counts the last wave started from 0, and -1 before the first.
  if (game::SpawnManager* spawner = game::SpawnManager::Instance()) {
    // An ID of -1 becomes 0 waves started, and an ID of 3 becomes wave 4.
    status.wave = spawner->currentWaveID + 1;
    // With 10 waves, an ID of 10 still shows as wave 10. A negative count must skip this, because
    // std::clamp needs its upper bound to be no less than its lower one.
    if (status.waveCount >= 0) status.wave = std::clamp(status.wave, 0, status.waveCount);
  }
  // The winner is asked for only once the game is over; until then the result stays Playing.
  if (game::GameControl::IsGameOver()) {
    status.result = game::GameControl::HasPlayerWon() ? LevelStatus::Result::Won : LevelStatus::Result::Lost;
  }
  return status;
}

std::string LevelStatusLine(const LevelStatus& status) {
  std::string line = "Life " + std::to_string(status.life);
  // A cap of 0 is still shown; only a negative one drops the slash.
  if (status.lifeCap >= 0) line += "/" + std::to_string(status.lifeCap);
  for (const auto& [name, amount] : status.resources) {
    line += "   " + (name.empty() ? std::string("Resource") : name) + " " + std::to_string(amount);
  }
  line += "   Wave " + std::to_string(status.wave);
  if (status.waveCount >= 0) line += "/" + std::to_string(status.waveCount);
  return line;
}

void AddLevelOverlay(engine::RenderFrame& frame, const LevelStatus& status, int width, int height) {
  if (!status.isLevel) return;
  // The panel scales with the window so it stays readable on a phone-sized and a 4K surface.
  const float scale = std::clamp(static_cast<float>(std::min(width, height)) / 720.0f, 0.75f, 3.0f);
  const float rowHeight = 30 * scale;
  const float panelWidth = std::min(static_cast<float>(width), 560 * scale);
  if (!status.hasHud) {
    engine::UiQuad shade;
    // Screen y grows upward, so the row sits at the top edge: in a 1280 by 720 window it starts at
    // 720 - 30 = 690 and is 560 wide.
    shade.rect = {0, static_cast<float>(height) - rowHeight, panelWidth, rowHeight};
    shade.color = {0, 0, 0, 0.55f};
    frame.AddQuad(shade);
    engine::UiText text;
    text.rect = {10 * scale, shade.rect.y, panelWidth - 20 * scale, rowHeight};
    text.size = 18 * scale;
    text.color = {1, 1, 1, 1};
    text.alignY = engine::TextAlignY::Middle;
    text.wrap = false;
    frame.AddText(LevelStatusLine(status), text);
  }
  if (status.result == LevelStatus::Result::Playing) return;

  const bool won = status.result == LevelStatus::Result::Won;
  engine::UiQuad banner;
  // Starting half its height below the middle centres the banner: 310 to 410 in a window 720 high.
  banner.rect = {0, height * 0.5f - 50 * scale, static_cast<float>(width), 100 * scale};
  banner.color = won ? engine::Color{0.05f, 0.25f, 0.08f, 0.8f} : engine::Color{0.3f, 0.04f, 0.04f, 0.8f};
  frame.AddQuad(banner);
  engine::UiText title;
  title.rect = banner.rect;
  title.size = 64 * scale;
  title.color = won ? engine::Color{0.7f, 1, 0.6f, 1} : engine::Color{1, 0.6f, 0.55f, 1};
  title.alignX = engine::TextAlignX::Center;
  title.alignY = engine::TextAlignY::Middle;
  title.wrap = false;
  frame.AddText(won ? "Level won" : "Level lost", title);
}

}  // namespace app
