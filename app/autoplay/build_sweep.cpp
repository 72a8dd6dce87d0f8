#include "app/autoplay/build_sweep.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <tuple>

#include "engine/core/scene_object.h"
#include "engine/display/camera.h"
#include "engine/display/screen.h"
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

std::vector<BuildTile> Sweep(const engine::Camera& camera, float step) {
  const int width = engine::Screen::Width();
  const int height = engine::Screen::Height();
  std::map<TileKey, std::size_t> seen;
  std::vector<BuildTile> tiles;
  const engine::LayerBits platformLayer = engine::LayerBit(game::GARN::GetLayerPlatform());
  for (float y = step / 2; y < static_cast<float>(height); y += step) {
    for (float x = step / 2; x < static_cast<float>(width); x += step) {
      const engine::ScreenRay ray = camera.ScreenPointToRay({x, y});
      std::optional<engine::PhysicsHit> hit = engine::Physics::RayCast(
          ray.origin, ray.direction, std::numeric_limits<float>::infinity(), platformLayer);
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
  std::vector<BuildTile> tiles = Sweep(*camera, step);
  // Tiles far from the camera are small on screen: halve the grid until each is met near its
  // centre (the finest grid, 4 pixels, still meets every tile eight pixels wide).
  while (!tiles.empty() && !FineEnough(*camera, tiles) && step > 4) {
    step /= 2;
    tiles = Sweep(*camera, step);
  }
  return tiles;
}

}  // namespace garrison::autoplay
