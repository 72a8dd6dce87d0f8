#pragma once
// Small node grids drawn as text, one string per row from row 0 up: '.' open, '#' closed,
// and a world with a scene for the path finder to live in.

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/scene_fixture.h"
#include "game/grid/node_generator.h"
#include "game/grid/node_probe.h"
#include "game/grid/path_finder.h"

namespace glm {
inline void PrintTo(const vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm

namespace game::testing {

/// A grid of 1-unit tiles from the origin; node (column, row) sits at (column + 0.5, 0, row + 0.5).
inline NodeGraph DrawGrid(const std::vector<std::string>& rows, bool diagonal = false) {
  const int columns = static_cast<int>(rows.front().size());
  FlatNodeProbe flat;
  NodeGraph graph = NodeGenerator::Generate({0, 0, 0}, engine::kIdentity, columns,
                                            static_cast<int>(rows.size()), 1.0f, 0.0f, diagonal, flat);
  // Close the walls after wiring, as towers do: the search must honour walkability itself.
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < columns; ++c)
      if (rows[r][c] == '#') graph[r * columns + c].walkable = false;
  return graph;
}

inline const NodeTD* At(const NodeGraph& graph, int columns, int column, int row) {
  return &graph[row * columns + column];
}

inline engine::Vec3 Centre(int column, int row) { return {column + 0.5f, 0, row + 0.5f}; }

/// A loaded empty scene, so the path finder has somewhere to live.
class GridFixture : public engine::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    ASSERT_TRUE(LoadScene("grid", R"({"objects": [{"name": "Ground"}]})"));
  }
  PathFinder& Finder() { return *PathFinder::Instance(); }
  void SmoothingOff() { Finder().pathSmoothing = PathSmoothing::Off; }
};

}  // namespace game::testing
