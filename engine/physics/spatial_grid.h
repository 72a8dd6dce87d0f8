#pragma once
// A flat uniform grid over the ground plane (X, Z) that finds colliders near a point or a ray.
//
// Each collider sits in exactly one cell, the one holding its centre, so a move touches at most
// two cells and nothing needs de-duplicating. Queries widen their reach by the largest collider
// radius of a level. Colliders too large for the fine cells go to coarser levels (4x, 16x), and
// the few huge ones (terrain) to a list every query visits. Heights are not bucketed: a cell is
// a column, and the exact tests sort heights out. Positions outside the grid's bounds fall into
// the border cells, which stays correct, only slower.

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/types.h"
#include "engine/physics/layers.h"

namespace engine {

/// A collider as the grid sees it: its bounding sphere and what queries filter on first.
struct GridEntry {
  Vec3 center{0.0f};
  float radius = 0.0f;
  std::uint32_t id = 0;
  std::uint32_t slot = 0;
  LayerMask layerBit = 0;
  std::uint32_t flags = 0;
};

/// The ground area the grid covers finely, and its cell size.
struct GridSettings {
  float cellSize = 4.0f;
  float minX = -256.0f, minZ = -256.0f;
  float maxX = 256.0f, maxZ = 256.0f;
};

/// The grid; slots are the caller's dense indices, one entry per slot at most.
class SpatialGrid {
 public:
  static constexpr int kLevels = 3;  // cell sizes: cellSize, 4x, 16x

  explicit SpatialGrid(const GridSettings& settings = {});

  /// Inserts the slot's entry, or moves it when it is already in.
  void Place(std::uint32_t slot, const GridEntry& entry);
  /// Takes the slot out; nothing happens when it is not in.
  void Remove(std::uint32_t slot);
  bool Contains(std::uint32_t slot) const { return slot < where_.size() && where_[slot].level != kNowhere; }
  std::size_t Size() const { return size_; }

  /// Calls fn(entry) for every entry whose bounding sphere may reach the sphere (centre, radius);
  /// fn returns false to stop early.
  template <class Fn>
  void ForEachNear(Vec3 center, float radius, Fn&& fn) const;

  /// Calls fn(entry) for every entry a sphere of `radius` moving along the unit `direction` from
  /// `origin` may touch, cells nearest the origin first. fn may lower `limit` (the distance of the
  /// best hit so far); the march stops once nothing unvisited can come closer than `limit`.
  template <class Fn>
  void March(Vec3 origin, Vec3 direction, float radius, const float& limit, Fn&& fn);

 private:
  static constexpr std::uint8_t kNowhere = 0xFF;
  static constexpr std::uint8_t kHuge = kLevels;

  struct Level {
    float cellSize = 1.0f;
    float inverse = 1.0f;
    int nx = 1, nz = 1;
    float maxRadius = 0.0f;  // largest entry radius since the level was last empty
    std::size_t count = 0;
    std::vector<std::vector<GridEntry>> cells;
    std::vector<std::uint32_t> visited;  // march stamps, one per cell
  };
  struct Location {
    std::uint8_t level = kNowhere;
    std::uint32_t cell = 0;
    std::uint32_t index = 0;
  };

  static int Coord(float scaled, int n) {
    const float f = std::floor(scaled);
    if (!(f >= 0.0f)) return 0;  // also NaN
    if (f >= static_cast<float>(n - 1)) return n - 1;
    return static_cast<int>(f);
  }
  int LevelFor(float radius) const;
  std::vector<GridEntry>& Bucket(const Location& at);
  template <class Fn>
  void MarchLevel(Level& level, Vec3 origin, Vec3 direction, float radius, const float& limit, Fn& fn);

  GridSettings settings_;
  Level levels_[kLevels];
  std::vector<GridEntry> huge_;
  std::vector<Location> where_;
  std::size_t size_ = 0;
  std::uint32_t stamp_ = 0;
};

template <class Fn>
void SpatialGrid::ForEachNear(Vec3 center, float radius, Fn&& fn) const {
  for (const GridEntry& entry : huge_)
    if (!fn(entry)) return;
  for (const Level& level : levels_) {
    if (level.count == 0) continue;
    const float reach = radius + level.maxRadius;
    const int x0 = Coord((center.x - reach - settings_.minX) * level.inverse, level.nx);
    const int x1 = Coord((center.x + reach - settings_.minX) * level.inverse, level.nx);
    const int z0 = Coord((center.z - reach - settings_.minZ) * level.inverse, level.nz);
    const int z1 = Coord((center.z + reach - settings_.minZ) * level.inverse, level.nz);
    for (int z = z0; z <= z1; ++z) {
      const std::vector<GridEntry>* row = &level.cells[static_cast<std::size_t>(z) * level.nx];
      for (int x = x0; x <= x1; ++x)
        for (const GridEntry& entry : row[x])
          if (!fn(entry)) return;
    }
  }
}

template <class Fn>
void SpatialGrid::March(Vec3 origin, Vec3 direction, float radius, const float& limit, Fn&& fn) {
  for (const GridEntry& entry : huge_) fn(entry);
  if (++stamp_ == 0) {  // the stamps wrapped: forget every old visit
    for (Level& level : levels_) std::fill(level.visited.begin(), level.visited.end(), 0u);
    stamp_ = 1;
  }
  for (Level& level : levels_)
    if (level.count != 0) MarchLevel(level, origin, direction, radius, limit, fn);
}

// Walks the cells the path crosses in order. An entry whose centre lies in cell D can only be
// touched where the moving centre is within `reach` of it, that is inside a cell at most `span`
// cells from D; so visiting the span-neighbourhood of each crossed cell finds every candidate, and
// every entry first seen at a crossed cell is touched no earlier than the path enters that cell.
template <class Fn>
void SpatialGrid::MarchLevel(Level& level, Vec3 origin, Vec3 direction, float radius, const float& limit, Fn& fn) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const float reach = radius + level.maxRadius;
  const int widest = std::max(level.nx, level.nz);
  const float spanF = std::ceil(reach * level.inverse);
  const int span = spanF < static_cast<float>(widest) ? static_cast<int>(spanF) : widest;
  const float cs = level.cellSize;
  int cx = Coord((origin.x - settings_.minX) * level.inverse, level.nx);
  int cz = Coord((origin.z - settings_.minZ) * level.inverse, level.nz);

  // Per axis: the step direction, the distance to the next inner cell boundary, and per cell.
  auto setup = [&](float o, float d, float min, int c, int n, int& step, float& next, float& delta) {
    step = d > 0.0f ? 1 : (d < 0.0f ? -1 : 0);
    next = kInf;
    delta = step != 0 ? cs / std::abs(d) : kInf;
    if (step > 0 && c < n - 1) next = (min + static_cast<float>(c + 1) * cs - o) / d;
    if (step < 0 && c > 0) next = (min + static_cast<float>(c) * cs - o) / d;
  };
  int stepX, stepZ;
  float nextX, nextZ, deltaX, deltaZ;
  setup(origin.x, direction.x, settings_.minX, cx, level.nx, stepX, nextX, deltaX);
  setup(origin.z, direction.z, settings_.minZ, cz, level.nz, stepZ, nextZ, deltaZ);

  float enter = 0.0f;
  while (enter <= limit) {
    const int z0 = std::max(cz - span, 0), z1 = std::min(cz + span, level.nz - 1);
    const int x0 = std::max(cx - span, 0), x1 = std::min(cx + span, level.nx - 1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        const std::size_t cell = static_cast<std::size_t>(z) * level.nx + x;
        if (level.visited[cell] == stamp_) continue;
        level.visited[cell] = stamp_;
        for (const GridEntry& entry : level.cells[cell]) fn(entry);
      }
    if (nextX < nextZ) {
      enter = nextX;
      cx += stepX;
      nextX = (stepX > 0 ? cx < level.nx - 1 : cx > 0) ? nextX + deltaX : kInf;
    } else {
      if (nextZ == kInf) break;
      enter = nextZ;
      cz += stepZ;
      nextZ = (stepZ > 0 ? cz < level.nz - 1 : cz > 0) ? nextZ + deltaZ : kInf;
    }
  }
}

}  // namespace engine
