/*
 * Finds a cheapest-first route from node to node, with straight-line distance to the end as the
 * estimate. Begin resets the state, Run alternates between closing the current node and picking
 * the best open one, and BuildRoute follows parent links back from the end. Begin must come first,
 * and the graph must outlive the search because only its address is kept. A pause leaves
 * everything in members, so the next Run simply carries on.
 */
#include "game/grid/path_search.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kEmpty = std::numeric_limits<float>::infinity();
}

void PathSearch::Begin(const NodeGraph& graph, int start, int end, int blocked) {
  graph_ = &graph;
  const std::size_t n = graph.size();
  if (cells_.size() < n) cells_.resize(n, Cell{0, 0, 0, -1, -1, 0});
  if (slotNode_.size() < n) {
    slotNode_.resize(n);
    slotF_.resize(n);
  }
  // Fresh marks make every node unassigned without touching the grid's cells.
  if (closeMark_ >= std::numeric_limits<std::uint32_t>::max() - 2) {
    for (Cell& c : cells_) c.mark = 0;
    openMark_ = 1;
    closeMark_ = 2;
  } else {
    openMark_ += 2;
    closeMark_ += 2;
  }
  freedHead_ = 0;
  freed_.clear();
  freed_.reserve(n);
  openListCounter_ = 0;
  start_ = start;
  end_ = end;
  blocked_ = blocked;
  current_ = start;
  closed_ = 0;
  status_ = Status::Running;
  if (start < 0 || end < 0 || static_cast<std::size_t>(start) >= n || static_cast<std::size_t>(end) >= n) {
    status_ = Status::Failed;
    return;
  }
  endPos_ = graph[end].pos;
  Cell& s = cells_[start];
  // The start never enters a slot, as Run closes it first. Its parent of -1 marks the root of the
  // route.
  s = Cell{0, 0, 0, -1, -1, 0};
}

ListStateTD PathSearch::StateOf(int id) const {
  if (id < 0 || static_cast<std::size_t>(id) >= cells_.size()) return ListStateTD::Unassigned;
  if (cells_[id].mark == openMark_) return ListStateTD::Open;
  if (cells_[id].mark == closeMark_) return ListStateTD::Close;
  return ListStateTD::Unassigned;
}

PathSearch::Status PathSearch::Run(int pauseAfter) {
  if (status_ != Status::Running) return status_;
  int scanned = 0;
  while (current_ != end_) {
    Close(current_);
    const int next = Pick();
    if (next < 0) {
      status_ = Status::Failed;
      return status_;
    }
    current_ = next;
    // current_ is already the next node to close, so pausing here loses nothing. If it is the end
    // node, the next call reports Found.
    if (++scanned > pauseAfter) return status_;
  }
  status_ = Status::Found;
  return status_;
}

void PathSearch::Close(int id) {
  const NodeTD* nodes = graph_->data();
  Cell* cells = cells_.data();
  const NodeTD& node = nodes[id];
  Cell& cur = cells[id];
  cur.mark = closeMark_;
  ++closed_;
  for (int k = 0; k < node.neighbourCount; ++k) {
    const int n = node.neighbourNode[k];
    Cell& c = cells[n];
    const float g = cur.g + node.neighbourCost[k];
    if (c.mark == openMark_) {
      // A cheaper way to an open node keeps its slot and only lowers the score. With h 5 and g
      // falling from 14 to 12, f goes from 19 to 17, and slotF_ must follow because Pick reads
      // only that.
      if (c.g > g) {
        c.parent = id;
        c.g = g;
        c.f = c.h + g;
        slotF_[c.slot] = c.f;
      }
    } else if (c.mark != closeMark_) {
      const engine::Vec3 d = nodes[n].pos - endPos_;
      const float h = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
      c.g = g;
      c.h = h;
      c.f = g + h;
      c.parent = id;
      c.mark = 0;
      // An unwalkable or blocked node gets no slot and stays unassigned, so each neighbour that
      // closes evaluates it again.
      if (nodes[n].walkable && n != blocked_) {
        c.mark = openMark_;
        int slot;
        if (freedHead_ < freed_.size()) {
          slot = freed_[freedHead_++];
        } else {
          // A node takes a slot at most once per search, so the counter cannot pass the grid size
          // the arrays were sized for.
          slot = openListCounter_++;
        }
        c.slot = slot;
        slotNode_[slot] = n;
        slotF_[slot] = c.f;
      }
    }
  }
}

int PathSearch::Pick() {
  const float* f = slotF_.data();
  const int n = openListCounter_;
  // Two passes in blocks of eight the compiler can keep in vector registers: the smallest score,
  // then the first slot that holds it, so the lowest slot wins a tie as a single pass would.
  constexpr int kLanes = 8;
  float lane[kLanes];
  for (float& m : lane) m = kEmpty;
  int i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    for (int k = 0; k < kLanes; ++k) lane[k] = f[i + k] < lane[k] ? f[i + k] : lane[k];
  }
  float best = kEmpty;
  for (float m : lane) best = m < best ? m : best;
  for (; i < n; ++i) best = f[i] < best ? f[i] : best;
  // Empty slots hold infinity, so this minimum means that no node is open and the search has
  // failed.
  if (best == kEmpty) return -1;
  int bestSlot = 0;
  for (; bestSlot + kLanes <= n; bestSlot += kLanes) {
    int hits = 0;
    // Exact comparison is right here, since best was copied from one of these slots.
    for (int k = 0; k < kLanes; ++k) hits |= f[bestSlot + k] == best;
    if (hits) break;
  }
  while (f[bestSlot] != best) ++bestSlot;
  const int node = slotNode_[bestSlot];
  slotNode_[bestSlot] = -1;
  slotF_[bestSlot] = kEmpty;
  freed_.push_back(bestSlot);
  return node;
}

void PathSearch::BuildRoute(std::vector<engine::Vec3>& out) const {
  out.clear();
  if (status_ != Status::Found) return;
  const NodeTD* nodes = graph_->data();
  for (int id = end_; id >= 0; id = cells_[id].parent) {
    out.push_back(nodes[id].pos);
    if (id == start_) break;
  }
  std::reverse(out.begin(), out.end());
}

}  // namespace game
