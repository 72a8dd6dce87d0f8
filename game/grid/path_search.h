#pragma once
// The A* search over a node grid, with its working state kept here rather than in the nodes:
// a paused search and a blocking check can then run on the same grid without disturbing each
// other, and a new search needs no pass over the grid to clear it.
//
// The open set is a fixed array of slots sized to the grid plus a list of freed slots; picking
// the next node scans the used slots for the smallest total score, the lowest slot winning a tie.

#include <cstdint>
#include <limits>
#include <vector>

#include "game/grid/node_td.h"

namespace game {

/// One search's working state; reusable, so a warm search allocates only its result.
class PathSearch {
 public:
  enum class Status { Running, Found, Failed };

  /// Prepares a search from start to end; `blocked` (or -1) is treated as unwalkable.
  void Begin(const NodeGraph& graph, int start, int end, int blocked = -1);
  /// Runs until the search ends, or pauses once more than `pauseAfter` nodes were closed since
  /// this call began; a paused search continues with the next call.
  Status Run(int pauseAfter = std::numeric_limits<int>::max());
  Status GetStatus() const { return status_; }
  /// The route from start to end (empty unless found), before smoothing.
  void BuildRoute(std::vector<engine::Vec3>& out) const;
  /// Nodes closed so far by this search.
  int ClosedCount() const { return closed_; }
  /// The state of a node in this search.
  ListStateTD StateOf(int id) const;

 private:
  struct Cell {
    float g;
    float h;
    float f;
    int parent;
    int slot;
    std::uint32_t mark;  // openMark_ or closeMark_ of this search; anything else is unassigned
  };

  void Close(int id);
  int Pick();

  const NodeGraph* graph_ = nullptr;
  std::vector<Cell> cells_;
  std::vector<int> slotNode_;  // node in each open slot, -1 when empty
  std::vector<float> slotF_;   // its total score; +inf for an empty slot, so scans need no test
  std::vector<int> freed_;     // freed slots, taken first-freed first
  std::size_t freedHead_ = 0;
  int openListCounter_ = 0;
  int start_ = -1;
  int end_ = -1;
  int current_ = -1;
  int blocked_ = -1;
  int closed_ = 0;
  engine::Vec3 endPos_{0, 0, 0};
  std::uint32_t openMark_ = 1;
  std::uint32_t closeMark_ = 2;
  Status status_ = Status::Failed;
};

}  // namespace game
