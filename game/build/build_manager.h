#pragma once
// The level's build manager. This holds its grid and the set-up of the scene's platforms; the
// tower types, build-point checks, building and sample towers join it in the same class.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/build/build_info.h"

namespace engine {
class Collider;
}

namespace game {

class PlatformTD;
class UnitTower;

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
  std::vector<engine::Ref<UnitTower>> towerList;  // the buildable types, in build-menu order

  /// Set-up of the scene's build manager, once the paths are set up: grid, tower types, then
  /// every platform of the scene.
  static void Init();
  static BuildManager* GetInstance();
  /// The tile edge; the default when the level has no build manager.
  static float GetGridSize();
  static bool UseDragNDrop();
  static int GetTowerCount();
  /// The buildable types (empty without a build manager).
  static std::vector<engine::Ref<UnitTower>> GetTowerList();
  static int GetTowerListCount();
  /// The first buildable type with this prefab ID, or null.
  static UnitTower* GetTowerPrefab(int ID);

  /// Checks the tile under a screen pointer (pixels, origin bottom-left) as seen by the main
  /// camera, for type towerID (a prefab ID, or -1 for any type). No camera, or nothing of the
  /// level's platforms under the pointer: NoPlatform.
  static BuildInfo CheckBuildPoint(engine::Vec2 pointer, int towerID);
  /// The same check for the tile under a world point on a platform.
  static BuildInfo CheckBuildPointAt(engine::Vec3 point, int towerID);
  /// The tile centre of a platform nearest to point.
  static engine::Vec3 GetTilePos(const PlatformTD& platform, engine::Vec3 point);
  /// The build menu's order to build type ID (an index into the tower list); "" on success,
  /// else the message to show.
  /// In drag-and-drop mode this hands the type's preview to pointer pointerID (-1: the mouse).
  static std::string BuildTower(int ID, const BuildInfo* bInfo, int pointerID = -1);
  /// Builds a tower template on a checked tile: cost, creation, construction, the node blocked.
  /// A refused build changes nothing.
  static std::string _BuildTower(UnitTower* tower, const BuildInfo* bInfo);
  /// Attaches a tower placed in the scene to the platform under it and sets it up.
  static void PreBuildTower(UnitTower* tower);
  /// Makes a further type buildable everywhere (a perk unlock).
  static void AddNewTower(UnitTower* newTower);

  void OnCreate() override;

 protected:
  /// The buildable types' prefab IDs in build-menu order, as platforms check them.
  std::vector<int> TowerPrefabIDs() const;
  void InitTowerTypes();
  void InitPlatforms();
  /// Steps shared by both checks once the platform and the point on it are known.
  BuildInfo CheckTile(PlatformTD* platform, engine::Vec3 point, int towerID);
  /// The index of a type in the tower list, or -1.
  int TowerIndex(const UnitTower* tower) const;
  /// The tile as it is now still takes that type.
  bool StillBuildable(UnitTower& tower, const BuildInfo& bInfo);
  /// What building type index costs now: its preview's price, which carries the perk reductions.
  std::vector<int> SampleCost(int index);
  /// The platform of a collider when it is one of the level's buildable platforms.
  PlatformTD* BuildPlatformOf(engine::Collider* collider) const;
  PlatformTD* BuildPlatformOf(PlatformTD* platform) const;
};

}  // namespace game
