#pragma once
// Where creeps walk, as the bot sees it: points at even spacing along every path's current route
// (routes across platforms change as towers go up, so the bot samples them again before each
// decision). A tower's worth to the bot is how much of the route lies within its reach.

#include <vector>

#include "engine/math/types.h"

namespace garrison::autoplay {

/// Points along the level's routes, on the ground plane.
class PathSamples {
 public:
  static constexpr float kSpacing = 0.5f;

  /// Samples every path of the active scene again.
  void Refresh();
  /// Adds one route (a polyline) to the samples.
  void AddRoute(const std::vector<engine::Vec3>& points);
  void Clear() {
    points_.clear();
    routeOf_.clear();
    routes_ = 0;
  }
  /// How many routes were added.
  int Routes() const { return routes_; }
  bool Empty() const { return points_.empty(); }
  std::size_t Count() const { return points_.size(); }

  /// How many samples lie within range of p (on the ground plane): route length in reach,
  /// in units of kSpacing.
  int CoverageAt(engine::Vec3 p, float range) const;
  /// The same for one route only.
  int CoverageAt(engine::Vec3 p, float range, int route) const;
  /// Distance from p to the nearest sample on the ground plane; infinity without samples.
  float DistanceTo(engine::Vec3 p) const;

 private:
  std::vector<engine::Vec2> points_;  // x and z
  std::vector<int> routeOf_;          // each point's route
  int routes_ = 0;
};

}  // namespace garrison::autoplay
