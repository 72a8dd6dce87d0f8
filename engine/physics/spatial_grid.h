#pragma once
// A flat uniform grid over the ground plane (X, Z) that finds colliders near a point or a ray.
//
// Each collider sits in exactly one cell, the one holding its centre, so a move touches at most
// two cells and nothing needs de-duplicating. Queries widen their reach by the largest collider
// radius of a level, so a few wide colliders must not widen every small query: colliders wider
// than a quarter of a cell go to coarser levels (4x, 16x), and the few huge ones (terrain) to a
// list every query visits. Heights are not bucketed: a cell is
// a column, and the exact tests sort heights out. Positions outside the grid's bounds fall into
// the border cells, which stays correct, only slower.

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/types.h"
#include "engine/physics/layers.h"

namespace engine {

/// A collider as the grid sees it: its bounding sphere, what queries filter on first, and where
/// it sits. 32 bytes, so a move touches one line.
struct GridEntry {
  Vec3 center{0.0f};
  float radius = 0.0f;
  std::uint32_t id = 0;
  std::uint32_t slot = 0;
  std::uint32_t cell = 0;  // set by the grid
  std::uint8_t layer = 0;
  std::uint8_t flags = 0;
  std::uint8_t level = 0xFF;  // set by the grid; 0xFF while not in it
  std::uint8_t spare = 0;

  bool OnMask(LayerBits mask) const { return ((mask >> layer) & 1u) != 0; }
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

  /// Makes room for slots below `count`; every other call needs its slot below that.
  void Reserve(std::uint32_t count) {
    if (count > entries_.size()) {
      entries_.resize(count);
      index_.resize(count);
    }
  }
  /// Inserts the slot's entry, or updates it when it is already in (moving cells if needed).
  void Place(std::uint32_t slot, const GridEntry& entry);
  /// Moves an entry that is in the grid: the common case of a collider following its object.
  /// Staying in its cell with the same radius costs a few compares.
  void Move(std::uint32_t slot, Vec3 center, float radius) {
    GridEntry& e = entries_[slot];
    if (radius == e.radius && e.level < kHuge) {
      e.center = center;
      if (CellOf(levels_[e.level], center) == e.cell) return;
    }
    GridEntry moved = e;
    moved.center = center;
    moved.radius = radius;
    Place(slot, moved);
  }
  /// Changes what queries filter on, for a slot that is in the grid.
  void Retag(std::uint32_t slot, int layer, std::uint8_t flags);
  /// Takes the slot out; nothing happens when it is not in.
  void Remove(std::uint32_t slot);
  bool Contains(std::uint32_t slot) const { return entries_[slot].level != kNowhere; }
  /// The entry of a slot that is in the grid.
  const GridEntry& Entry(std::uint32_t slot) const { return entries_[slot]; }
  std::size_t Size() const { return size_; }

  /// Calls fn(entry) for every entry on `mask` whose bounding sphere may reach the sphere
  /// (centre, radius); fn returns false to stop early.
  template <class Fn>
  void ForEachNear(Vec3 center, float radius, LayerBits mask, Fn&& fn) const;

  /// Calls fn(entry) for every entry on `mask` that a sphere of `radius` moving along the unit
  /// `direction` from `origin` may touch, cells nearest the origin first. fn may lower `limit`
  /// (the distance of the best hit so far); the march stops once nothing unvisited can come
  /// closer than `limit`.
  template <class Fn>
  void March(Vec3 origin, Vec3 direction, float radius, LayerBits mask, const float& limit, Fn&& fn);

 private:
  static constexpr std::uint8_t kNowhere = 0xFF;
  static constexpr std::uint8_t kHuge = kLevels;
  // A cell lists its slots with their layers packed in the top bits, so that layers a query does
  // not want are skipped without touching their entries.
  using Cell = std::vector<std::uint32_t>;
  static constexpr int kSlotBits = 27;
  static constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1;
  static std::uint32_t Pack(std::uint32_t slot, int layer) {
    return slot | (static_cast<std::uint32_t>(layer) << kSlotBits);
  }

  struct Level {
    float cellSize = 1.0f;
    float inverse = 1.0f;
    int nx = 1, nz = 1;
    float maxRadius = 0.0f;  // largest entry radius since the level was last empty
    float fitRadius = 0.0f;  // the largest radius this level takes
    std::size_t count = 0;
    std::vector<Cell> cells;
    std::vector<std::uint32_t> visited;  // march stamps, one per cell
  };

  // Truncation is the floor here: negatives (and NaN) are clamped to 0 first.
  static int Coord(float scaled, int n) {
    if (!(scaled >= 0.0f)) return 0;
    if (scaled >= static_cast<float>(n - 1)) return n - 1;
    return static_cast<int>(scaled);
  }
  std::uint32_t CellOf(const Level& level, Vec3 p) const {
    const int x = Coord((p.x - settings_.minX) * level.inverse, level.nx);
    const int z = Coord((p.z - settings_.minZ) * level.inverse, level.nz);
    return static_cast<std::uint32_t>(z) * level.nx + x;
  }
  int LevelFor(float radius) const;
  Cell& CellAt(int level, std::uint32_t cell) { return level == kHuge ? huge_ : levels_[level].cells[cell]; }
  template <class Fn>
  bool VisitCell(const Cell& cell, LayerBits mask, Fn& fn) const {
    for (const std::uint32_t packed : cell)
      if (((mask >> (packed >> kSlotBits)) & 1u) != 0 && !fn(entries_[packed & kSlotMask])) return false;
    return true;
  }
  template <class Fn>
  void MarchLevel(Level& level, Vec3 origin, Vec3 direction, float radius, LayerBits mask, const float& limit,
                  Fn& fn);

  GridSettings settings_;
  Level levels_[kLevels];
  Cell huge_;
  // By slot: the entries, kept apart from the cells so that a move within a cell writes only
  // here, in slot order; and each slot's place within its cell.
  std::vector<GridEntry> entries_;
  std::vector<std::uint32_t> index_;
  std::size_t size_ = 0;
  std::uint32_t stamp_ = 0;
};

template <class Fn>
void SpatialGrid::ForEachNear(Vec3 center, float radius, LayerBits mask, Fn&& fn) const {
  if (!VisitCell(huge_, mask, fn)) return;
  for (const Level& level : levels_) {
    if (level.count == 0) continue;
    const float reach = radius + level.maxRadius;
    const int x0 = Coord((center.x - reach - settings_.minX) * level.inverse, level.nx);
    const int x1 = Coord((center.x + reach - settings_.minX) * level.inverse, level.nx);
    const int z0 = Coord((center.z - reach - settings_.minZ) * level.inverse, level.nz);
    const int z1 = Coord((center.z + reach - settings_.minZ) * level.inverse, level.nz);
    for (int z = z0; z <= z1; ++z) {
      const Cell* row = &level.cells[static_cast<std::size_t>(z) * level.nx];
      for (int x = x0; x <= x1; ++x)
        if (!VisitCell(row[x], mask, fn)) return;
    }
  }
}

template <class Fn>
void SpatialGrid::March(Vec3 origin, Vec3 direction, float radius, LayerBits mask, const float& limit,
                        Fn&& fn) {
  auto visit = [&](const GridEntry& e) {
    fn(e);
    return true;
  };
  VisitCell(huge_, mask, visit);
  if (++stamp_ == 0) {  // the stamps wrapped: forget every old visit
    for (Level& level : levels_) std::fill(level.visited.begin(), level.visited.end(), 0u);
    stamp_ = 1;
  }
  for (Level& level : levels_)
    if (level.count != 0) MarchLevel(level, origin, direction, radius, mask, limit, visit);
}
// Walks the cells the path crosses in order. An entry whose centre lies in cell D can only be
// touched where the moving centre is within `reach` of it, that is inside a cell at most `span`
// cells from D; so visiting the span-neighbourhood of each crossed cell finds every candidate, and
// every entry first seen at a crossed cell is touched no earlier than the path enters that cell.
template <class Fn>
void SpatialGrid::MarchLevel(Level& level, Vec3 origin, Vec3 direction, float radius, LayerBits mask,
                             const float& limit, Fn& fn) {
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
        VisitCell(level.cells[cell], mask, fn);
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
