#pragma once
// One node of a platform's walking grid. A node knows its neighbours by index into the same
// grid, so a grid is one flat array that a search walks without chasing heap pointers.

#include <cstdint>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/math/types.h"

namespace game {

/// Where a node stands during a search.
enum class ListStateTD : std::uint8_t { Unassigned, Open, Close };
GARRISON_ENUM(ListStateTD, Unassigned, Open, Close)

/// A grid node: its place, whether creeps may pass, and the steps to its neighbours.
struct NodeTD {
  GARRISON_RECORD(NodeTD)

  static constexpr int kMaxNeighbours = 8;

  int ID = -1;
  engine::Vec3 pos{0, 0, 0};
  bool walkable = true;
  int neighbourCount = 0;
  int neighbourNode[kMaxNeighbours] = {};    // indices into the grid
  float neighbourCost[kMaxNeighbours] = {};  // length of the step to each neighbour

  friend bool operator==(const NodeTD&, const NodeTD&) = default;

  /// Adds a neighbour; the grid never connects more than eight.
  void AddNeighbour(int id, float cost) {
    neighbourNode[neighbourCount] = id;
    neighbourCost[neighbourCount] = cost;
    ++neighbourCount;
  }
};

/// A platform's grid of nodes, ID = row x columns + column.
using NodeGraph = std::vector<NodeTD>;

}  // namespace game
