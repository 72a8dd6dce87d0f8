#pragma once
// A buildable platform: a flat object on the platform layer whose top is cut into square tiles
// of the build grid. A platform that a path crosses is walkable: it carries a grid of nodes, and
// each crossing keeps its own route over it. Building a tower closes a node and re-routes every
// crossing whose route ran through it; the blocking check refuses a tile whose tower would leave
// a crossing without a route.

#include <vector>

#include "engine/core/component.h"
#include "game/grid/node_td.h"
#include "game/grid/sub_path.h"

namespace game {

class PathTD;

/// A platform towers are built on and creeps may walk across.
class PlatformTD : public engine::Component {
  GARRISON_CLASS(PlatformTD, engine::Component)
 public:
  engine::Vec2 size{0, 0};
  std::vector<int> unavailableTowerIDList;
  std::vector<int> availableTowerIDList;
  std::vector<SubPath> subPathList;
  bool walkable = false;
  int nextBuildNode = -1;  // node ID of the last check that found no block, -1 for none
  NodeGraph nodeGraph;
  bool GizmoShowNodes = true;

  /// Set-up by the build manager: layer, tiles, buildable types, then the node grid and the
  /// crossings' first searches when a path crosses. towerPrefabIDs: the buildable types in order.
  void Init(float gridSize, bool autoAdjustTextureToGrid, const std::vector<int>& towerPrefabIDs);
  /// Keeps only the turn about the vertical axis and scales the platform to whole tiles.
  void Format(float gridSize, bool autoAdjustTextureToGrid);
  /// The buildable types' prefab IDs, less those excluded on this platform.
  void VerifyTowers(const std::vector<int>& towerPrefabIDs);
  void SetWalkable(bool flag) { walkable = flag; }
  bool IsWalkable() const { return walkable; }
  float GetGridSize() const { return gridSize_; }

  /// A path registers its crossing; returns the crossing's index.
  int AddSubPath(PathTD* pathInstance, int wpID, engine::SceneObject* startP, engine::SceneObject* endP);
  /// The current route of crossing ID (the list itself), or null.
  const std::vector<engine::Vec3>* GetSubPathPath(int ID) const;
  SubPath* GetSubPath(int ID);
  int GetSubPathCount() const { return static_cast<int>(subPathList.size()); }

  /// True when a tower at pos would cut a crossing's route; when it would not, the detours are
  /// kept for the build that follows. A refused check changes nothing.
  bool CheckForBlock(engine::Vec3 pos);
  /// Closes the node nearest to pos for a tower and re-routes the crossings that ran through it;
  /// returns the node's ID for the tower to keep, or -1 (a mine, or a platform nobody walks).
  int BuildTower(engine::Vec3 pos, bool isMine = false);
  /// Opens a tower's node again and lets every crossing search anew.
  void UnbuildTower(int nodeID);

  /// The walkable node nearest to point, or null.
  NodeTD* GetNearestNode(engine::Vec3 point);
  NodeGraph& GetNodeGraph() { return nodeGraph; }
  NodeTD* GetNode(int ID);
  /// Lays the node grid, heightOffset above the ground.
  void GenerateNode(float heightOffset = 0);

 private:
  void ReRouteThrough(const NodeTD& node, bool useDetours);

  // Scratch of the blocking check, which runs every frame while a tower is dragged.
  std::vector<std::vector<engine::Vec3>> detours_;
  std::vector<char> hasDetour_;

  float gridSize_ = 1.5f;
};

}  // namespace game
