#pragma once
// One waypoint of a path as creeps walk it: a plain point, a fixed chain of points, or the
// current route across a platform.

#include <vector>

#include "engine/core/component.h"

namespace game {

class PlatformTD;

/// A path's section for one waypoint.
struct WPSection {
  GARRISON_RECORD(WPSection)

  engine::Ref<engine::SceneObject> waypointT;
  std::vector<engine::Vec3> posList;
  bool isPlatform = false;
  engine::Ref<PlatformTD> platform;
  int pathIDOnPlatform = -1;

  friend bool operator==(const WPSection&, const WPSection&) = default;

  /// A new copy of the section's points; for a platform section, the waypoint's position alone.
  std::vector<engine::Vec3> GetPosList() const;
  void SetPosList(std::vector<engine::Vec3> list) { posList = std::move(list); }
  /// First and last point of the platform's current route, else of posList.
  engine::Vec3 GetStartPos() const;
  engine::Vec3 GetEndPos() const;
  /// The points creeps walk through this section now, into `out` (its storage is reused).
  void GetPoints(std::vector<engine::Vec3>& out) const;

 private:
  const std::vector<engine::Vec3>* PlatformRoute() const;
};

}  // namespace game
