#pragma once
// How the bot finds where it can build: it runs a pointer over the screen in a grid of points, as
// a player's eye would, and keeps one screen point per tile of a build platform it sees. The tile
// set only changes when the camera moves, so it is found once and kept.

#include <vector>

#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace game {
class PlatformTD;
}

namespace garrison::autoplay {

/// A tile of a build platform as seen on screen.
struct BuildTile {
  engine::Vec2 pointer{0, 0};    // a screen point (pixels, origin bottom-left) over the tile
  engine::Vec3 point{0, 0, 0};   // where that point meets the platform
  engine::Vec3 centre{0, 0, 0};  // the tile's centre
  engine::Ref<game::PlatformTD> platform;
  bool walkable = false;  // creeps may walk across the tile's platform
};

/// Every tile the main camera shows, in sweep order (rows from the bottom of the screen). The
/// grid starts at `step` pixels and is refined until each tile is met near its centre.
std::vector<BuildTile> SweepBuildTiles(float step = 16);

}  // namespace garrison::autoplay
