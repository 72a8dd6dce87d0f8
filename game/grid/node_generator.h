#pragma once
// Lays a grid of nodes over a walkable platform: one node per tile centre, dropped onto the
// ground below, closed where an obstacle stands, and joined to its walkable neighbours.
// Neighbours are examined left, right, then the three of the row above (next row index), then
// the three of the row below; that order decides which node a search opens first.

#include "engine/core/component.h"
#include "game/grid/node_td.h"

namespace game {

class NodeProbe;
class PlatformTD;

/// The scene's grid maker (made on first use when the scene has none).
class NodeGenerator : public engine::Component {
  GARRISON_CLASS(NodeGenerator, engine::Component)
 public:
  bool connectDiagonalNeighbour = false;

  /// The instance, made on a new object "NodeGenerator" when there is none.
  static NodeGenerator* Instance();
  /// The platform's grid, heightOffset above the ground.
  static NodeGraph GenerateNode(PlatformTD* platform, float heightOffset = 0);
  /// A grid of columns x rows tiles of gridSize, from a corner along the axes of `rotation`,
  /// asking `probe` about the ground and obstacles.
  static NodeGraph Generate(engine::Vec3 corner, engine::Quat rotation, int columns, int rows, float gridSize,
                            float heightOffset, bool diagonal, NodeProbe& probe);

  /// Registers this one as the instance unless one exists (the level's set-up calls it before
  /// the paths, so the scene's own is found rather than a new one made).
  void Init();

  void OnCreate() override;
};

}  // namespace game
