#pragma once
// One crossing of a platform by a path: the grid nodes where the path enters and leaves, the
// current route between them, and the detour the last blocking check found. Creeps and path
// indicators hear of every new route through SubPath::onPathChangedE and walk the old one until
// then.

#include <vector>

#include "engine/core/component.h"
#include "game/core/game_event.h"
#include "game/grid/node_td.h"

namespace game {

class PathTD;
class PlatformTD;
struct SubPath;

/// Handlers take the sub-path whose route changed.
using PathChangedHandler = void (*)(SubPath* subPath);
using PathChangedEvent = GameEvent<SubPath*>;

/// A path's crossing of one platform.
struct SubPath {
  GARRISON_RECORD(SubPath)

  engine::Ref<PathTD> parentPath;
  engine::Ref<PlatformTD> parentPlatform;
  int wpIDPlatform = 0;
  engine::Ref<engine::SceneObject> connectStart;
  engine::Ref<engine::SceneObject> connectEnd;
  int startN = -1;  // node IDs in the platform's grid, -1 for none
  int endN = -1;
  int pathIDOnPlatform = -1;  // this crossing's index in the platform's list
  std::vector<engine::Vec3> path;
  std::vector<engine::Vec3> altPath;

  friend bool operator==(const SubPath&, const SubPath&) = default;

  /// Raised after every change of a route.
  static PathChangedEvent onPathChangedE;

  /// Finds the entry and exit nodes, stands by on the midpoint and starts the first search.
  void Init(PlatformTD* platform);
  /// Starts a search for a new route; it arrives through SetPath.
  void SearchNewPath(const NodeGraph& nodeGraph);
  /// Takes a found route and tells the listeners; an empty one (no route) changes nothing.
  void SetPath(const std::vector<engine::Vec3>& wpList);
  /// Takes the detour of the last blocking check.
  void SwitchToSubPath();
  /// True when the route passes within 0.85 tiles of the node.
  bool IsNodeInPath(const NodeTD& node) const;

  NodeTD* StartNode() const;
  NodeTD* EndNode() const;
};

}  // namespace game
