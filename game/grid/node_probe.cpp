/*
 * Answers ground, overlap and line questions with physics queries, and holds the pointer that
 * decides which probe Current returns. The three queries differ mainly in the layers they leave
 * out. With nothing installed, Current falls back to the physics probe, and a static reset clears
 * the pointer again.
 */
#include "game/grid/node_probe.h"

#include <limits>

#include "engine/core/static_reset.h"
#include "engine/physics/physics.h"
#include "game/core/garn.h"

namespace game {

namespace {
PhysicsNodeProbe physicsProbe;
NodeProbe* installed = nullptr;
const engine::StaticReset resetProbe([] { installed = nullptr; });

engine::LayerBits Bit(int layer) { return engine::LayerBit(layer); }
}  // namespace

NodeProbe& NodeProbe::Current() { return installed ? *installed : physicsProbe; }

void NodeProbe::Install(NodeProbe* probe) { installed = probe; }

std::optional<float> PhysicsNodeProbe::GroundBelow(engine::Vec3 point) {
  const engine::Vec3 from{point.x, point.y + kRayHeight, point.z};
  // The start point is raised by kRayHeight, so a surface more than 5000 above the grid point is
  // missed.
  const auto hit = engine::Physics::RayCast(from, {0, -1, 0}, std::numeric_limits<float>::infinity(),
                                            engine::Except(Bit(GARN::GetLayerTower())));
  if (!hit) return std::nullopt;
  return hit->point.y;
}

bool PhysicsNodeProbe::Obstructed(engine::Vec3 centre, float radius) {
  const engine::LayerBits ignored =
      Bit(GARN::GetLayerPlatform()) | Bit(GARN::GetLayerTower()) | Bit(GARN::GetLayerTerrain());
  return engine::Physics::CheckSphere(centre, radius, engine::Except(ignored));
}

bool PhysicsNodeProbe::LineBlocked(engine::Vec3 a, engine::Vec3 b) {
  // Terrain is not ignored here as it is in Obstructed: a hill between two nodes blocks the line,
  // while ground touching a node's sphere does not.
  const engine::LayerBits ignored = Bit(GARN::GetLayerPlatform()) | Bit(GARN::GetLayerTower());
  return engine::Physics::LineCast(a, b, engine::Except(ignored)).has_value();
}

}  // namespace game
