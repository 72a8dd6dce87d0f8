/*
 * Files colliders by slot into the cells of three grids, each four times coarser than the last, or
 * into one shared list when they are too wide for all three. Place picks level and cell, and
 * changes buckets only when either differs. A slot's entry, its packed bucket element and its
 * position in index_ must agree, so Place, Retag and Remove update them together. Slots have to be
 * reserved first.
 */
#include "engine/physics/spatial_grid.h"

#include <algorithm>
#include <cassert>

namespace engine {

SpatialGrid::SpatialGrid(const GridSettings& settings) : settings_(settings) {
  assert(settings.cellSize > 0.0f && settings.maxX > settings.minX && settings.maxZ > settings.minZ &&
         "the grid needs a positive cell size and a non-empty area");
  float cellSize = settings.cellSize;
  // With the default settings, 4-unit cells over 512 units give 128, 32 and 8 cells a side, taking
  // radii up to 1, 4 and 16.
  for (Level& level : levels_) {
    level.cellSize = cellSize;
    level.inverse = 1.0f / cellSize;
    level.fitRadius = 0.25f * cellSize;
    level.nx = std::max(1, static_cast<int>(std::ceil((settings.maxX - settings.minX) / cellSize)));
    level.nz = std::max(1, static_cast<int>(std::ceil((settings.maxZ - settings.minZ) / cellSize)));
    const std::size_t cells = static_cast<std::size_t>(level.nx) * level.nz;
    level.cells.resize(cells);
    level.visited.assign(cells, 0u);
    cellSize *= 4.0f;
  }
}

// The finest level whose cells are at least twice as wide as the collider (radius up to a
// quarter of a cell), which keeps the reach a query adds small.
int SpatialGrid::LevelFor(float radius) const {
  for (int i = 0; i < kLevels; ++i)
    if (radius <= levels_[i].fitRadius) return i;
  // An infinite or NaN radius also lands here, as it fails the comparisons.
  return kHuge;
}

void SpatialGrid::Place(std::uint32_t slot, const GridEntry& entry) {
  assert(entry.slot == slot && slot < entries_.size() && slot <= kSlotMask && entry.layer < 32 &&
         "a grid entry names its own, reserved slot and a layer 0-31");
  const int level = LevelFor(entry.radius);
  const std::uint32_t cell = level == kHuge ? 0u : CellOf(levels_[level], entry.center);
  GridEntry& e = entries_[slot];
  // A slot not yet in the grid has level kNowhere, which matches no real level, so it takes the
  // insert path.
  if (e.level != level || e.cell != cell) {
    Remove(slot);
    Cell& bucket = CellAt(level, cell);
    index_[slot] = static_cast<std::uint32_t>(bucket.size());
    bucket.push_back(Pack(slot, entry.layer));
    if (level != kHuge) ++levels_[level].count;
    ++size_;
  } else if (e.layer != entry.layer) {
    CellAt(level, cell)[index_[slot]] = Pack(slot, entry.layer);
  }
  // The copy brings in the caller's level and cell, so both are set again after it.
  e = entry;
  e.level = static_cast<std::uint8_t>(level);
  e.cell = cell;
  if (level != kHuge) {
    // Must follow Remove, which resets this to 0 when the slot was the level's last entry.
    float& widest = levels_[level].maxRadius;
    widest = std::max(widest, entry.radius);
  }
}

void SpatialGrid::Retag(std::uint32_t slot, int layer, std::uint8_t flags) {
  GridEntry& e = entries_[slot];
  e.flags = flags;
  if (e.layer == layer) return;
  e.layer = static_cast<std::uint8_t>(layer);
  if (e.level != kNowhere) CellAt(e.level, e.cell)[index_[slot]] = Pack(slot, layer);
}

void SpatialGrid::Remove(std::uint32_t slot) {
  GridEntry& e = entries_[slot];
  if (e.level == kNowhere) return;
  Cell& bucket = CellAt(e.level, e.cell);
  const std::uint32_t last = bucket.back();
  const std::uint32_t lastSlot = last & kSlotMask;
  // The last element fills the gap: taking 7 out of [7, 9, 4] leaves [4, 9], and slot 4's index
  // becomes 0.
  if (lastSlot != slot) {
    index_[lastSlot] = index_[slot];
    bucket[index_[slot]] = last;
  }
  bucket.pop_back();
  if (e.level != kHuge) {
    Level& level = levels_[e.level];
    if (--level.count == 0) level.maxRadius = 0.0f;
  }
  e.level = kNowhere;
  --size_;
}

}  // namespace engine
