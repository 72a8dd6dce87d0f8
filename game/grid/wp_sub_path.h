#pragma once
// A fixed chain of points on a waypoint: a section through this waypoint walks these points
// instead of the waypoint's own position.

#include <vector>

#include "engine/core/component.h"

namespace game {

/// The points a section walks through this waypoint.
class WPSubPath : public engine::Component {
  GARRISON_CLASS(WPSubPath, engine::Component)
 public:
  std::vector<engine::Vec3> posList;
};

}  // namespace game
