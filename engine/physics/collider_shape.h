#pragma once
// Collider shapes as authored on an object (local) and as placed in the world by its transform.

#include <cstdint>

#include "engine/math/types.h"

namespace engine {

enum class ShapeKind : std::uint8_t { Sphere, Box, Capsule };

/// A shape in its object's local space, as a collider component describes it.
struct ColliderShape {
  ShapeKind kind = ShapeKind::Sphere;
  Vec3 center{0.0f};    // offset from the object's origin, in local space
  float radius = 0.5f;  // sphere and capsule
  Vec3 size{1.0f};      // box: full edge lengths
  float height = 2.0f;  // capsule: end to end along local Y, caps included

  static ColliderShape Sphere(float radius, Vec3 center = Vec3{0.0f});
  static ColliderShape Box(Vec3 size, Vec3 center = Vec3{0.0f});
  static ColliderShape Capsule(float radius, float height, Vec3 center = Vec3{0.0f});
};

/// Where an object sits: world position, world rotation and world (lossy) scale.
struct Pose {
  Vec3 position{0.0f};
  Quat rotation = kIdentity;
  Vec3 scale{1.0f};
};

/// A shape in world space: what every query and contact test works on.
struct WorldShape {
  ShapeKind kind = ShapeKind::Sphere;
  Vec3 center{0.0f};
  float radius = 0.0f;        // sphere and capsule
  float boundRadius = 0.0f;   // a sphere around `center` holding the whole shape
  Vec3 halfExtents{0.0f};     // box, along its own axes
  Quat rotation = kIdentity;  // box orientation
  Vec3 segmentA{0.0f};        // capsule: the two centres of its caps
  Vec3 segmentB{0.0f};
};

/// Where an offset from the object's origin lands in the world.
Vec3 PlacedOffset(Vec3 offset, const Pose& pose);

/// Where the shape's centre lands in the world.
inline Vec3 PlacedCenter(const ColliderShape& shape, const Pose& pose) {
  if (shape.center.x == 0.0f && shape.center.y == 0.0f && shape.center.z == 0.0f) return pose.position;
  return PlacedOffset(shape.center, pose);
}

/// A sphere's world radius: its radius times the largest scale axis.
inline float PlacedSphereRadius(const ColliderShape& shape, const Pose& pose) {
  const Vec3 s = glm::abs(pose.scale);
  return (shape.radius < 0 ? -shape.radius : shape.radius) * glm::max(s.x, glm::max(s.y, s.z));
}

/// Places `shape` by `pose`. Spheres take the largest scale axis; boxes scale along their own axes;
/// capsules scale their length by Y and their radius by the larger of X and Z.
WorldShape PlaceShape(const ColliderShape& shape, const Pose& pose);

}  // namespace engine
