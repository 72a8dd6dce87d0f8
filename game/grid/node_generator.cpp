/*
 * Turns a platform into a graph of nodes. GenerateNode measures the platform and hands plain
 * numbers to Generate, which asks the probe about ground, obstacles and blocked lines. Generate
 * works in passes: place all nodes, close the obstructed ones, then link what is left.
 */
#include "game/grid/node_generator.h"

#include <cmath>

#include "engine/core/static_reset.h"
#include "engine/core/world.h"
#include "engine/math/rotation.h"
#include "engine/math/vector_math.h"
#include "game/grid/node_probe.h"
#include "game/grid/platform_td.h"

namespace game {

namespace {
engine::Ref<NodeGenerator> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });

constexpr float kObstacleRadius = 0.45f;
// In tiles: straight neighbours lie 1 apart and diagonal ones about 1.41, so 1.1 leaves diagonals
// out and 1.5 lets them in.
constexpr float kStraightReach = 1.1f;
constexpr float kDiagonalReach = 1.5f;

float HorizontalDistance(engine::Vec3 a, engine::Vec3 b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

GARRISON_REGISTER(NodeGenerator) {
  r.Field("connectDiagonalNeighbour", &NodeGenerator::connectDiagonalNeighbour);
  r.Op("Init", &NodeGenerator::Init);
}

NodeGenerator* NodeGenerator::Instance() {
  // The result of Add is not kept, because the new component registers itself through OnCreate.
  if (!instance) engine::SceneObject::Create("NodeGenerator")->Add<NodeGenerator>();
  return instance.Get();
}

void NodeGenerator::OnCreate() { Init(); }

void NodeGenerator::Init() {
  if (!instance) instance = this;
}

NodeGraph NodeGenerator::GenerateNode(PlatformTD* platform, float heightOffset) {
  if (!platform) return {};
  NodeGenerator* self = Instance();
  const engine::Transform& t = platform->GetTransform();
  const float g = platform->GetGridSize();
  const engine::Vec3 scale = t.LossyScale();
  // A formatted platform is a whole number of tiles; the margin keeps 3 x 1.1 / 1.1 from reading 2.
  const int columns = static_cast<int>(scale.x / g + 1e-4f);
  const int rows = static_cast<int>(scale.z / g + 1e-4f);
  // Local -0.5 on X and Z is the corner of a unit square centred on the platform; the transform
  // applies its scale and rotation.
  const engine::Vec3 corner = t.TransformPoint({-0.5f, 0, -0.5f});
  return Generate(corner, t.Rotation(), columns, rows, g, heightOffset,
                  self && self->connectDiagonalNeighbour, NodeProbe::Current());
}

NodeGraph NodeGenerator::Generate(engine::Vec3 corner, engine::Quat rotation, int columns, int rows, float g,
                                  float heightOffset, bool diagonal, NodeProbe& probe) {
  NodeGraph graph;
  if (columns <= 0 || rows <= 0) return graph;
  const engine::Vec3 right = engine::Rotate(rotation, {1, 0, 0});
  const engine::Vec3 forward = engine::Rotate(rotation, {0, 0, 1});
  graph.resize(static_cast<std::size_t>(columns) * rows);

  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // The half tile puts the marker at the tile's centre: with g 2, column 0 sits 1 unit along.
      const engine::Vec3 marker = corner + right * (g * (column + 0.5f)) + forward * (g * (row + 0.5f));
      NodeTD& node = graph[row * columns + column];
      // The ID equals the index in the graph, and linking recovers the tile from it: with 4
      // columns, ID 6 is row 1, column 2.
      node.ID = row * columns + column;
      const std::optional<float> ground = probe.GroundBelow(marker);
      node.walkable = ground.has_value();
      // Without ground the node keeps the marker's height and stays in the graph as unwalkable, so
      // indices still match tiles.
      node.pos = {marker.x, ground ? *ground + heightOffset : marker.y, marker.z};
    }
  }

  // This must finish before linking, which reads the walkable flag of nodes further on in the
  // list.
  for (NodeTD& node : graph) {
    if (node.walkable && probe.Obstructed(node.pos, kObstacleRadius * g)) node.walkable = false;
  }

  const float reach = g * (diagonal ? kDiagonalReach : kStraightReach);
  auto consider = [&](NodeTD& node, int row, int column) {
    if (row < 0 || row >= rows || column < 0 || column >= columns) return;
    const NodeTD& other = graph[row * columns + column];
    if (!other.walkable) return;
    // Height is left out, so a slope changes neither the reach test nor the stored distance.
    const float d = HorizontalDistance(node.pos, other.pos);
    if (d >= reach) return;
    if (probe.LineBlocked(node.pos, other.pos)) return;
    // Links one way only; the other node adds its own link on its turn.
    node.AddNeighbour(other.ID, d);
  };
  for (NodeTD& node : graph) {
    if (!node.walkable) continue;
    const int row = node.ID / columns;
    const int column = node.ID % columns;
    consider(node, row, column - 1);
    consider(node, row, column + 1);
    // All three tiles of the row are offered; the reach test drops the diagonal ones when
    // diagonals are off.
    for (int dc = -1; dc <= 1; ++dc) consider(node, row + 1, column + dc);
    for (int dc = -1; dc <= 1; ++dc) consider(node, row - 1, column + dc);
  }
  return graph;
}

}  // namespace game
