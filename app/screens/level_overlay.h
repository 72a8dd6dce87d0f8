#pragma once
// A small panel the window draws over a level: life, resources, the wave and, at the end, won or
// lost. It reads the level through the game's public operations only. A level with its own
// heads-up display shows only the end banner.

#include <string>
#include <utility>
#include <vector>

#include "engine/render/render_frame.h"

namespace app {

/// What the overlay shows, read from the running level.
struct LevelStatus {
  enum class Result { Playing, Won, Lost };
  bool isLevel = false;  // the scene has a level controller
  int life = 0;
  int lifeCap = -1;                                    // -1: not capped
  std::vector<std::pair<std::string, int>> resources;  // name and amount, in database order
  int wave = 0;                                        // waves started so far
  int waveCount = -1;                                  // -1 in an endless level
  Result result = Result::Playing;
  bool hasHud = false;  // the level's own heads-up display shows life, resources and the wave
};

/// Reads the running level (isLevel false when the scene has no level controller).
LevelStatus ReadLevelStatus();
/// "Life 10   Gold 200   Wave 2/10" (the cap as "10/20"; an endless level shows "Wave 4").
std::string LevelStatusLine(const LevelStatus& status);
/// Adds the panel in the top-left corner (unless the level's heads-up display shows the same)
/// and, once the level is over, a banner in the middle.
void AddLevelOverlay(engine::RenderFrame& frame, const LevelStatus& status, int width, int height);

}  // namespace app
