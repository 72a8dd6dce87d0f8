#pragma once
// The level's build manager. This holds its grid and the set-up of the scene's platforms; the
// tower types, build-point checks, building and sample towers join it in the same class.

#include <vector>

#include "engine/core/component.h"

namespace game {

class PlatformTD;

/// How the player builds: tap a tile then pick a tower, or drag a tower onto a tile.
enum class BuildMode { PointNBuild, DragNDrop };
GARRISON_ENUM(BuildMode, PointNBuild, DragNDrop)

/// The single build manager of a level.
class BuildManager : public engine::Component {
  GARRISON_CLASS(BuildManager, engine::Component)
 public:
  static constexpr float kMinGridSize = 0.25f;
  static constexpr float kDefaultGridSize = 1.5f;

  BuildMode buildMode = BuildMode::PointNBuild;
  float gridSize = kDefaultGridSize;
  bool disableBuildWhenInPlay = false;
  bool autoAdjustTextureToGrid = true;
  std::vector<engine::Ref<PlatformTD>> buildPlatforms;
  std::vector<int> unavailableTowerIDList;
  std::vector<int> availableTowerIDList;
  int towerCount = 0;
  int currentSampleID = -1;

  /// Set-up of the scene's build manager, once the paths are set up: grid, tower types, then
  /// every platform of the scene.
  static void Init();
  static BuildManager* GetInstance();
  /// The tile edge; the default when the level has no build manager.
  static float GetGridSize();
  static bool UseDragNDrop();
  static int GetTowerCount();

  void OnCreate() override;

 protected:
  /// The buildable types' prefab IDs in build-menu order, as platforms check them.
  std::vector<int> TowerPrefabIDs() const;
  void InitPlatforms();
};

}  // namespace game
