/*
 * Checks how NodeGenerator::Generate turns column and row counts into a node graph: positions,
 * walkability, neighbour lists and costs. A scripted probe plays the ground and the obstacles and
 * answers by integer grid point, so a test closes a tile or separates two nodes by filling a set
 * before calling Generate. The fixture also installs that probe globally for the length of each
 * test.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/math/rotation.h"
#include "game/grid/grid_fixture.h"
#include "game/grid/node_probe.h"

namespace game::testing {
namespace {

using engine::Vec3;

/// Holes in the ground, obstacles on nodes and walls between them, by grid point.
class ScriptedProbe : public NodeProbe {
 public:
  // Keys are (column, row) as Cell computes them, which matches node coordinates only on an
  // unturned grid of unit tiles starting at the origin.
  std::set<std::pair<int, int>> holes, obstacles;
  std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> walls;
  float groundHeight = 2;
  float lastObstacleRadius = 0;

  // Truncation takes a tile centre to its tile: (1.5, 2.5) gives {1, 2}. It rounds toward zero, so
  // points between -1 and 0 fall into cell 0 as well.
  static std::pair<int, int> Cell(Vec3 p) { return {static_cast<int>(p.x), static_cast<int>(p.z)}; }
  std::optional<float> GroundBelow(Vec3 point) override {
    if (holes.count(Cell(point))) return std::nullopt;
    return groundHeight;
  }
  bool Obstructed(Vec3 centre, float radius) override {
    lastObstacleRadius = radius;
    return obstacles.count(Cell(centre)) > 0;
  }
  bool LineBlocked(Vec3 a, Vec3 b) override {
    // Both orders are looked up, so a wall entered once blocks the link whichever node it is
    // tested from.
    return walls.count({Cell(a), Cell(b)}) > 0 || walls.count({Cell(b), Cell(a)}) > 0;
  }
};

class NodeGrid : public GridFixture {
 protected:
  void SetUp() override {
    GridFixture::SetUp();
    NodeProbe::Install(&probe);
  }
  void TearDown() override {
    // The probe is a member of this fixture, so the global pointer has to be cleared before the
    // fixture is destroyed.
    NodeProbe::Install(nullptr);
    GridFixture::TearDown();
  }
  ScriptedProbe probe;
};

std::set<int> Neighbours(const NodeTD& n) { return {n.neighbourNode, n.neighbourNode + n.neighbourCount}; }

TEST_F(NodeGrid, NodesSitAtTileCentresOnTheGroundInRowMajorOrder) {
  const NodeGraph g = NodeGenerator::Generate({0, 0, 0}, engine::kIdentity, 3, 2, 1.0f, 0.25f, false, probe);
  ASSERT_EQ(g.size(), 6u);
  for (int id = 0; id < 6; ++id) {
    EXPECT_EQ(g[id].ID, id);
    // With three columns, node 4 is column 1, row 1, at x 1.5 and z 1.5. The height is the probe's
    // ground of 2 plus the 0.25 offset.
    EXPECT_EQ(g[id].pos, Vec3(id % 3 + 0.5f, 2.25f, id / 3 + 0.5f));
    EXPECT_TRUE(g[id].walkable);
  }
}

TEST_F(NodeGrid, TurnedGridFollowsItsAxes) {
  // With 2-unit tiles node 1 sits at (3, 0, 1) before the turn, and the turn carries it to (1, 0,
  // -3).
  const NodeGraph g =
      NodeGenerator::Generate({0, 0, 0}, engine::Euler(0, 90, 0), 2, 1, 2.0f, 0, false, probe);
  // +X turned 90 degrees about Y points to -Z.
  EXPECT_NEAR(g[1].pos.x, 1, 1e-5);
  EXPECT_NEAR(g[1].pos.z, -3, 1e-5);
}

TEST_F(NodeGrid, HolesAndObstaclesCloseNodesAndStraightNeighboursConnect) {
  probe.holes = {{1, 0}};
  probe.obstacles = {{1, 2}};
  const NodeGraph g = NodeGenerator::Generate({0, 0, 0}, engine::kIdentity, 3, 3, 1.0f, 0, false, probe);
  EXPECT_FALSE(g[1].walkable);
  EXPECT_FALSE(g[7].walkable);
  EXPECT_FLOAT_EQ(probe.lastObstacleRadius, 0.45f);
  // Nodes 1 and 7 are the centre node's neighbours in its own column; with both closed, only left
  // and right remain.
  EXPECT_EQ(Neighbours(g[4]), (std::set<int>{3, 5}));
  EXPECT_EQ(Neighbours(g[0]), (std::set<int>{3}));
  EXPECT_EQ(g[1].neighbourCount, 0);
  EXPECT_FLOAT_EQ(g[4].neighbourCost[0], 1.0f);
}

TEST_F(NodeGrid, NeighboursComeLeftRightThenRowAboveThenRowBelow) {
  const NodeGraph straight =
      NodeGenerator::Generate({0, 0, 0}, engine::kIdentity, 3, 3, 1.0f, 0, false, probe);
  // "Above" means the next higher row index: node 7 is in row 2, node 1 in row 0.
  EXPECT_EQ(
      std::vector<int>(straight[4].neighbourNode, straight[4].neighbourNode + straight[4].neighbourCount),
      (std::vector<int>{3, 5, 7, 1}));
  const NodeGraph diagonal =
      NodeGenerator::Generate({0, 0, 0}, engine::kIdentity, 3, 3, 1.0f, 0, true, probe);
  EXPECT_EQ(
      std::vector<int>(diagonal[4].neighbourNode, diagonal[4].neighbourNode + diagonal[4].neighbourCount),
      (std::vector<int>{3, 5, 6, 7, 8, 0, 1, 2}));
  // Entry 2 is node 6, a diagonal step, so its cost is the diagonal of a unit tile.
  EXPECT_NEAR(diagonal[4].neighbourCost[2], std::sqrt(2.0f), 1e-5);
}

TEST_F(NodeGrid, WallBetweenTwoNodesKeepsThemApart) {
  probe.walls = {{{0, 0}, {1, 0}}};
  const NodeGraph g = NodeGenerator::Generate({0, 0, 0}, engine::kIdentity, 2, 2, 1.0f, 0, false, probe);
  EXPECT_EQ(Neighbours(g[0]), (std::set<int>{2}));
  EXPECT_EQ(Neighbours(g[1]), (std::set<int>{3}));
}

TEST_F(NodeGrid, GeneratorIsMadeOnFirstUse) {
  NodeGenerator* made = NodeGenerator::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Object().Name(), "NodeGenerator");
  EXPECT_FALSE(made->connectDiagonalNeighbour);
}

}  // namespace
}  // namespace game::testing
