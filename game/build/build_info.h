#pragma once
// The answer of a build-point check: which tile, on which platform, and whether it can be built.

#include <vector>

#include "engine/core/reflection.h"
#include "engine/math/types.h"

namespace game {

class PlatformTD;

/// Why a tile can or can't take a tower.
enum class TileStatus_ { NoPlatform = 0, Available = 1, Unavailable = 2, Blocked = 3, NotInBuildPhase = 4 };
GARRISON_ENUM(TileStatus_, NoPlatform, Available, Unavailable, Blocked, NotInBuildPhase)

/// A checked tile.
struct BuildInfo {
  GARRISON_RECORD(BuildInfo)
  TileStatus_ status = TileStatus_::Available;
  engine::Vec3 position{0, 0, 0};  // centre of the tile
  PlatformTD* platform = nullptr;
  std::vector<int> availableTowerIDList;  // indices into the build manager's tower list
};

}  // namespace game
