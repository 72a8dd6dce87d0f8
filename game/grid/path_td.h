#pragma once
// A path creeps walk: waypoints in order from the spawn point to the destination. Each waypoint
// becomes a section: a plain point, a chain of points (WPSubPath), or the current route across a
// platform the path crosses. A platform may not be the first or last waypoint (it needs one on
// each side to enter from and leave to); there it counts as a plain point.

#include <vector>

#include "engine/core/component.h"
#include "game/grid/wp_section.h"

namespace game {

/// One path of a level.
class PathTD : public engine::Component {
  GARRISON_CLASS(PathTD, engine::Component)
 public:
  bool isLinearPath = true;
  std::vector<engine::Ref<engine::SceneObject>> wpList;
  std::vector<WPSection> wpSectionList;
  bool createPathLine = true;
  float dynamicOffset = 1.0f;
  bool loop = false;
  int loopPoint = 0;
  bool showGizmo = true;
  engine::Color gizmoColor{0, 0, 1, 1};

  /// Builds the sections and registers the platform crossings; once per level.
  void Init();
  /// The points of section ID, a new list each call (platform sections: the current route).
  std::vector<engine::Vec3> GetWPSectionPath(int ID) const;
  /// The same into the caller's list, so a walker reuses its storage.
  void GetWPSectionPath(int ID, std::vector<engine::Vec3>& out) const;
  int GetPathWPCount() const { return static_cast<int>(wpList.size()); }
  engine::Vec3 GetSpawnPoint() const;
  engine::Quat GetSpawnDirection() const;
  bool ReachEndOfPath(int ID) const { return ID >= static_cast<int>(wpSectionList.size()); }
  int GetLoopPoint() const { return loopPoint; }
  bool IsLinearPath() const { return isLinearPath; }
  /// Walking length from the end of section wpID - 1 to the destination.
  float GetPathDistance(int wpID = 1) const;
  float GetPathDistanceFromStart() const { return GetPathDistance(1); }
  bool Initialised() const { return initialised_; }
  /// Draws the path line under a new child "PathLine".
  void CreatePathLine();

  void OnStart() override;

 private:
  bool initialised_ = false;
  bool lineDrawn_ = false;
};

}  // namespace game
