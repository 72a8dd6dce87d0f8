/*
 * Turns each path's route into evenly spread ground points and measures reach by counting them.
 * Refresh joins a path's sections into one polyline for AddRoute, which fills points_ and routeOf_
 * in step; the queries then scan all the points.
 */
#include "app/autoplay/path_samples.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "game/grid/path_td.h"

namespace garrison::autoplay {

void PathSamples::Refresh() {
  Clear();
  std::vector<engine::Vec3> route, section;
  for (game::PathTD* path : engine::Scene::FindAll<game::PathTD>()) {
    route.clear();
    for (int i = 0; i < static_cast<int>(path->wpSectionList.size()); ++i) {
      path->GetWPSectionPath(i, section);
      route.insert(route.end(), section.begin(), section.end());
    }
    AddRoute(route);
  }
}

void PathSamples::AddRoute(const std::vector<engine::Vec3>& points) {
  if (points.size() == 1) points_.push_back({points[0].x, points[0].z});
  for (std::size_t i = 1; i < points.size(); ++i) {
    const engine::Vec2 a{points[i - 1].x, points[i - 1].z};
    const engine::Vec2 b{points[i].x, points[i].z};
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    // Rounding up keeps gaps within kSpacing: 1.2 units give ceil(2.4) = 3 steps of 0.4. A
    // zero-length segment still gets one sample.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kSpacing)));
    // Each segment adds its start and the points between; the route's last point ends it.
    for (int s = 0; s < steps; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(steps);
      points_.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
    if (i + 1 == points.size()) points_.push_back(b);
  }
  // Only the new entries receive this route's number: after 10 samples, 4 more fill entries 10 to
  // 13. An empty route adds none but still uses up a number.
  routeOf_.resize(points_.size(), routes_);
  ++routes_;
}

int PathSamples::CoverageAt(engine::Vec3 p, float range) const {
  // Comparing squares avoids a root per sample; a point exactly at the range counts.
  const float r2 = range * range;
  int n = 0;
  for (const engine::Vec2& q : points_) {
    const float dx = q.x - p.x, dz = q.y - p.z;
    n += dx * dx + dz * dz <= r2 ? 1 : 0;
  }
  return n;
}

int PathSamples::CoverageAt(engine::Vec3 p, float range, int route) const {
  const float r2 = range * range;
  int n = 0;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (routeOf_[i] != route) continue;
    const float dx = points_[i].x - p.x, dz = points_[i].y - p.z;
    n += dx * dx + dz * dz <= r2 ? 1 : 0;
  }
  return n;
}

float PathSamples::DistanceTo(engine::Vec3 p) const {
  float best = std::numeric_limits<float>::infinity();
  for (const engine::Vec2& q : points_) best = std::min(best, std::hypot(q.x - p.x, q.y - p.z));
  return best;
}

}  // namespace garrison::autoplay
