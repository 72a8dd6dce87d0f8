#pragma once
// The level's build manager: the grid, the buildable tower types and a preview of each, the
// scene's platforms, and the answer to "can this type go on the tile under the pointer?".
// Building spends the price, makes the tower and closes its tile on the platform, which
// re-routes the creeps; a build that would leave them no route is refused.
//
//   BuildInfo tile = BuildManager::CheckBuildPoint(pointer, -1);   // the player taps a tile
//   std::string why = BuildManager::BuildTower(typeIndex, &tile);  // then picks a tower
//
// In drag-and-drop mode BuildTower hands the type's preview to the pointer instead, and the
// preview builds itself where it is dropped (UnitTower::DragNDropRoutine).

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
  std::vector<engine::Ref<UnitTower>> towerList;  // the buildable types, in build-menu order
  int towerCount = 0;
  engine::LayerMask maskPlatform;                       // what a pointer ray looks for
  engine::LayerMask maskAll;                            // the ground: platforms and terrain
  engine::LayerMask maskIndicator;                      // what may stand on a tile under the cursor
  std::vector<engine::Ref<UnitTower>> sampleTowerList;  // one preview per type, same order
  int currentSampleID = -1;                             // the preview shown, -1 for none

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
  /// The same into `info`, whose list keeps its storage: for callers that check every frame.
  static void CheckBuildPoint(engine::Vec2 pointer, int towerID, BuildInfo& info);
  /// The same check for the tile under a world point on a platform.
  static BuildInfo CheckBuildPointAt(engine::Vec3 point, int towerID);
  /// The tile centre of a platform nearest to point, at the point's height above the platform.
  static engine::Vec3 GetTilePos(const PlatformTD& platform, engine::Vec3 point);
  /// The build menu's order to build type ID (an index into the tower list); "" on success,
  /// else the message to show. In drag-and-drop mode this hands the type's preview to pointer
  /// pointerID (a finger, -1 for the mouse) and ignores bInfo.
  /// bInfo is null when no tile is chosen.
  static std::string BuildTower(int ID, const BuildInfo* bInfo, int pointerID = -1);
  /// The same on a tile the caller holds (the bot, scenarios, bound actions); with the mouse
  /// when no pointer is named.
  static std::string BuildTower(int ID, const BuildInfo& bInfo, int pointerID) {
    return BuildTower(ID, &bInfo, pointerID);
  }
  static std::string BuildTower(int ID, const BuildInfo& bInfo) { return BuildTower(ID, &bInfo, -1); }
  /// Builds a tower template on a checked tile: cost, creation, construction, the node blocked.
  /// A refused build changes nothing.
  static std::string BuildTower_(UnitTower* tower, const BuildInfo* bInfo);
  static std::string BuildTower_(UnitTower* tower, const BuildInfo& bInfo) {
    return BuildTower_(tower, &bInfo);
  }
  /// Hands the preview of type ID to the pointer for dragging; "" when the drag starts, else why
  /// not (nothing is spent until the drop builds).
  static std::string StartDragNDrop(int ID, int pointerID);
  /// True while a tower is being dragged in drag-and-drop mode; the camera and the interface
  /// leave the pointer alone meanwhile.
  static bool InDragNDrop();
  /// Nothing: a drag ends by itself (drop, escape, right button).
  static void ExitDragNDrop() {}

  /// Shows the preview of type ID on a checked tile (nothing without a tile, or when it is shown
  /// already).
  static void ShowSampleTower(int ID, const BuildInfo* buildInfo);
  static void ShowSampleTower(int ID, const BuildInfo& buildInfo) { ShowSampleTower(ID, &buildInfo); }
  /// Hides the preview shown.
  static void ClearSampleTower();
  /// The preview of type ID (an index into the tower list), or null.
  static UnitTower* GetSampleTower(int ID);
  /// The preview of the type with that tower's prefab ID, or null.
  static UnitTower* GetSampleTower(UnitTower* tower);
  /// Places the tile cursor under a screen pointer, or hides it off the platforms and over
  /// obstacles.
  static void SetTileIndicator(engine::Vec2 cursor);

  /// Attaches a tower placed in the scene to the platform under it and sets it up.
  static void PreBuildTower(UnitTower* tower);
  /// Makes a further type buildable everywhere (a perk unlock).
  static void AddNewTower(UnitTower* newTower);
  /// The prefab IDs of a list of tower types, in order (gone entries skipped).
  static std::vector<int> PrefabIDs(const std::vector<engine::Ref<UnitTower>>& towerList);

  void OnCreate() override;
  /// Once every manager is set up: the layer masks and a preview of each buildable type.
  void OnStart() override;

 protected:
  /// The buildable types' prefab IDs in build-menu order, as platforms check them.
  std::vector<int> TowerPrefabIDs() const;
  void InitTowerTypes();
  void InitPlatforms();
  void PreparePools();
  /// Clears info and answers whether a check may look at tiles at all (a build manager, and
  /// building open); when not, info says why.
  static bool OpenForBuilding(BuildInfo& info);
  static void CheckUnderPointer(engine::Vec2 pointer, int towerID, BuildInfo& info);
  /// The build platform under a screen pointer and the point hit on it.
  bool PlatformUnder(engine::Vec2 pointer, PlatformTD*& platform, engine::Vec3& hitPoint) const;
  /// Steps shared by both checks once the platform and the point on it are known.
  void CheckTile(PlatformTD* platform, engine::Vec3 point, int towerID, BuildInfo& info);
  /// The index of a type in the tower list, or -1.
  int TowerIndex(const UnitTower* tower) const;
  /// The tile as it is now still takes that type.
  bool StillBuildable(UnitTower& tower, const BuildInfo& bInfo);
  /// What building type index costs now: its preview's price, which carries the perk reductions.
  std::vector<int> SampleCost(int index);
  void InitMasks();
  /// An inactive copy of a type without colliders, parked under the build manager.
  UnitTower* CreateSampleTower(UnitTower* towerPrefab);
  /// The preview of type index, made now if it is missing (types set after the level started).
  UnitTower* SampleAt(int index);
  /// The platform of a collider when it is one of the level's buildable platforms.
  PlatformTD* BuildPlatformOf(engine::Collider* collider) const;
  PlatformTD* BuildPlatformOf(PlatformTD* platform) const;

  BuildInfo recheck_;  // scratch of the check made again when building
};

}  // namespace game
