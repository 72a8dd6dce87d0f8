#include "app/autoplay/build_sweep.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <map>
#include <optional>
#include <tuple>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/display/camera.h"
#include "engine/display/screen.h"
#include "engine/math/vector_math.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "game/build/build_manager.h"
#include "game/core/garn.h"
#include "game/grid/platform_td.h"

namespace garrison::autoplay {

namespace {

float DistanceXZ(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Tiles are told apart by their centre to the centimetre and their platform.
using TileKey = std::tuple<long, long, long, const void*>;

TileKey KeyOf(engine::Vec3 centre, const game::PlatformTD* platform) {
  return {std::lround(centre.x * 100), std::lround(centre.y * 100), std::lround(centre.z * 100), platform};
}

// The colliders a sweep ray could meet, each as a box (or a sphere around it) with a little slack
// for rounding. A ray that passes them all by meets nothing, and one that does meets its platform
// before the far side of the farthest: the physics query is asked only what could be a hit, and
// never to march on past every platform. Tens of thousands of rays at the finest grid once took
// a visible frame (70-250 ms).
class PlatformBounds {
 public:
  explicit PlatformBounds(int layer) {
    for (engine::Collider* collider : engine::Scene::FindAll<engine::Collider>()) {
      if (collider->Object().Layer() != layer) continue;
      const engine::Transform& t = collider->Object().GetTransform();
      engine::WorldShape shape =
          engine::PlaceShape(collider->LocalShape(), {t.Position(), t.Rotation(), t.LossyScale()});
      shape.boundRadius = shape.boundRadius * 1.01f + 0.01f;
      shape.halfExtents = shape.halfExtents * 1.01f + engine::Vec3{0.01f, 0.01f, 0.01f};
      shapes_.push_back(shape);
      // World to the box's own axes: the transpose of its rotation.
      toLocal_.push_back(glm::transpose(glm::mat3_cast(shape.rotation)));
    }
  }

  /// How far along the ray to look, or nothing when it passes every collider by.
  std::optional<float> Reach(engine::Vec3 origin, engine::Vec3 towards) const {
    const engine::Vec3 direction = engine::Normalized(towards);
    float reach = -1;
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
      const engine::WorldShape& shape = shapes_[i];
      std::optional<float> out = LeavesSphere(shape, origin, direction);
      if (out && shape.kind == engine::ShapeKind::Box) out = LeavesBox(shape, toLocal_[i], origin, direction);
      if (out) reach = std::max(reach, *out);
    }
    if (reach < 0) return std::nullopt;
    return reach + 1;
  }

 private:
  static std::optional<float> LeavesSphere(const engine::WorldShape& shape, engine::Vec3 origin,
                                           engine::Vec3 dir) {
    const engine::Vec3 m = shape.center - origin;
    const float along = engine::Dot(m, dir);
    const float r = shape.boundRadius;
    if (along < -r || engine::Dot(m, m) - along * along > r * r) return std::nullopt;
    return along + r;
  }

  // Where the ray leaves the box, found in the box's own axes (slabs).
  static std::optional<float> LeavesBox(const engine::WorldShape& shape, const glm::mat3& toLocal,
                                        engine::Vec3 origin, engine::Vec3 dir) {
    const engine::Vec3 o = toLocal * (origin - shape.center);
    const engine::Vec3 d = toLocal * dir;
    float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
      const float half = shape.halfExtents[axis];
      if (std::fabs(d[axis]) < 1e-12f) {
        if (std::fabs(o[axis]) > half) return std::nullopt;
        continue;
      }
      float a = (-half - o[axis]) / d[axis], b = (half - o[axis]) / d[axis];
      if (a > b) std::swap(a, b);
      enter = std::max(enter, a);
      leave = std::min(leave, b);
    }
    if (enter > leave || leave < 0) return std::nullopt;
    return leave;
  }

  std::vector<engine::WorldShape> shapes_;
  std::vector<glm::mat3> toLocal_;
};

std::vector<BuildTile> Sweep(const engine::Camera& camera, float step, const PlatformBounds& bounds) {
  const int width = engine::Screen::Width();
  const int height = engine::Screen::Height();
  std::map<TileKey, std::size_t> seen;
  std::vector<BuildTile> tiles;
  const engine::LayerBits platformLayer = engine::LayerBit(game::GARN::GetLayerPlatform());
  const engine::ScreenRayCaster rays(camera.ToRenderCamera());
  for (float y = step / 2; y < static_cast<float>(height); y += step) {
    for (float x = step / 2; x < static_cast<float>(width); x += step) {
      engine::ScreenRay ray;
      rays.RayThrough({x, y}, ray.origin, ray.direction);
      const std::optional<float> reach = bounds.Reach(ray.origin, ray.direction);
      if (!reach) continue;
      std::optional<engine::PhysicsHit> hit =
          engine::Physics::RayCast(ray.origin, ray.direction, *reach, platformLayer);
      if (!hit) continue;
      game::PlatformTD* platform = hit->Object().Get<game::PlatformTD>();
      if (!platform) continue;
      const engine::Vec3 centre = game::BuildManager::GetTilePos(*platform, hit->point);
      auto [it, added] = seen.try_emplace(KeyOf(centre, platform), tiles.size());
      if (added) {
        tiles.push_back({{x, y}, hit->point, centre, platform, platform->IsWalkable()});
        continue;
      }
      // Keep the point nearest the centre, well away from the tile's edges.
      BuildTile& tile = tiles[it->second];
      if (DistanceXZ(hit->point, centre) < DistanceXZ(tile.point, centre)) {
        tile.pointer = {x, y};
        tile.point = hit->point;
      }
    }
  }
  return tiles;
}

// True when every tile whose centre is on screen was met within a quarter tile of its centre
// (a tile cut by the screen's edge may never be).
bool FineEnough(const engine::Camera& camera, const std::vector<BuildTile>& tiles) {
  const float grid = game::BuildManager::GetGridSize();
  const auto width = static_cast<float>(engine::Screen::Width());
  const auto height = static_cast<float>(engine::Screen::Height());
  return std::all_of(tiles.begin(), tiles.end(), [&](const BuildTile& t) {
    const engine::Vec3 s = camera.WorldToScreenPoint(t.centre);
    const bool onScreen = s.z > 0 && s.x >= 0 && s.y >= 0 && s.x < width && s.y < height;
    return !onScreen || DistanceXZ(t.point, t.centre) <= grid / 4;
  });
}

}  // namespace

std::vector<BuildTile> SweepBuildTiles(float step) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return {};
  const PlatformBounds bounds(game::GARN::GetLayerPlatform());
  std::vector<BuildTile> tiles = Sweep(*camera, step, bounds);
  // Tiles far from the camera are small on screen: halve the grid until each is met near its
  // centre (the finest grid, 4 pixels, still meets every tile eight pixels wide).
  while (!tiles.empty() && !FineEnough(*camera, tiles) && step > 4) {
    step /= 2;
    tiles = Sweep(*camera, step, bounds);
  }
  return tiles;
}

}  // namespace garrison::autoplay
