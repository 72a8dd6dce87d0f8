#pragma once
// What the node generator asks of the world around a platform: the ground under a grid point,
// obstacles on a node, and whether anything stands between two nodes. The scene's physics
// answers by default; a flat, clear platform answers without any colliders (grids drawn by hand,
// benches), and tests install scripted ones.

#include <optional>

#include "engine/math/types.h"

namespace game {

class NodeProbe {
 public:
  virtual ~NodeProbe() = default;
  /// The height of the ground under a grid point: the first surface a ray straight down from
  /// kRayHeight above the point meets (any layer but towers), if any.
  virtual std::optional<float> GroundBelow(engine::Vec3 point) = 0;

  static constexpr float kRayHeight = 5000;
  /// True when a collider other than platforms, towers and terrain reaches the sphere.
  virtual bool Obstructed(engine::Vec3 centre, float radius) = 0;
  /// True when the line from a to b hits anything but platforms and towers.
  virtual bool LineBlocked(engine::Vec3 a, engine::Vec3 b) = 0;

  /// The probe the node generator uses now.
  static NodeProbe& Current();
  /// Installs a probe (null puts the default back); the caller keeps it alive meanwhile.
  static void Install(NodeProbe* probe);
};

/// The scene's colliders: a ray down against every layer but towers, an overlap against all but
/// platforms, towers and terrain, a line cast against all but platforms and towers.
class PhysicsNodeProbe : public NodeProbe {
 public:
  std::optional<float> GroundBelow(engine::Vec3 point) override;
  bool Obstructed(engine::Vec3 centre, float radius) override;
  bool LineBlocked(engine::Vec3 a, engine::Vec3 b) override;
};

/// A flat platform with nothing on it: ground at the grid point's own height.
class FlatNodeProbe : public NodeProbe {
 public:
  std::optional<float> GroundBelow(engine::Vec3 point) override { return point.y; }
  bool Obstructed(engine::Vec3, float) override { return false; }
  bool LineBlocked(engine::Vec3, engine::Vec3) override { return false; }
};

}  // namespace game
