#include "engine/physics/spatial_grid.h"

#include <algorithm>
#include <cassert>

namespace engine {

SpatialGrid::SpatialGrid(const GridSettings& settings) : settings_(settings) {
  assert(settings.cellSize > 0.0f && settings.maxX > settings.minX && settings.maxZ > settings.minZ &&
         "the grid needs a positive cell size and a non-empty area");
  float cellSize = settings.cellSize;
  for (Level& level : levels_) {
    level.cellSize = cellSize;
    level.inverse = 1.0f / cellSize;
    level.nx = std::max(1, static_cast<int>(std::ceil((settings.maxX - settings.minX) / cellSize)));
    level.nz = std::max(1, static_cast<int>(std::ceil((settings.maxZ - settings.minZ) / cellSize)));
    const std::size_t cells = static_cast<std::size_t>(level.nx) * level.nz;
    level.cells.resize(cells);
    level.visited.assign(cells, 0u);
    cellSize *= 4.0f;
  }
}

// The finest level whose cells are at least twice as wide as the collider.
int SpatialGrid::LevelFor(float radius) const {
  for (int i = 0; i < kLevels; ++i)
    if (radius <= 0.5f * levels_[i].cellSize) return i;
  return kHuge;
}

std::vector<GridEntry>& SpatialGrid::Bucket(const Location& at) {
  return at.level == kHuge ? huge_ : levels_[at.level].cells[at.cell];
}

void SpatialGrid::Place(std::uint32_t slot, const GridEntry& entry) {
  assert(entry.slot == slot && "a grid entry names its own slot");
  if (slot >= where_.size()) where_.resize(slot + 1);
  Location target;
  target.level = static_cast<std::uint8_t>(LevelFor(entry.radius));
  if (target.level != kHuge) {
    Level& level = levels_[target.level];
    const int x = Coord((entry.center.x - settings_.minX) * level.inverse, level.nx);
    const int z = Coord((entry.center.z - settings_.minZ) * level.inverse, level.nz);
    target.cell = static_cast<std::uint32_t>(z) * level.nx + x;
  }
  Location& at = where_[slot];
  if (at.level == target.level && at.cell == target.cell) {  // moved within its cell
    Bucket(at)[at.index] = entry;
  } else {
    Remove(slot);
    std::vector<GridEntry>& bucket = Bucket(target);
    target.index = static_cast<std::uint32_t>(bucket.size());
    bucket.push_back(entry);
    where_[slot] = target;
    if (target.level != kHuge) ++levels_[target.level].count;
    ++size_;
  }
  if (target.level != kHuge) {
    float& widest = levels_[target.level].maxRadius;
    widest = std::max(widest, entry.radius);
  }
}

void SpatialGrid::Remove(std::uint32_t slot) {
  if (!Contains(slot)) return;
  Location& at = where_[slot];
  std::vector<GridEntry>& bucket = Bucket(at);
  const GridEntry& last = bucket.back();
  if (last.slot != slot) {
    where_[last.slot].index = at.index;
    bucket[at.index] = last;
  }
  bucket.pop_back();
  if (at.level != kHuge) {
    Level& level = levels_[at.level];
    if (--level.count == 0) level.maxRadius = 0.0f;
  }
  at.level = kNowhere;
  --size_;
}

}  // namespace engine
