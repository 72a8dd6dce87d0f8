/*
 * Builds collider shapes in local space and turns them into the world-space form that overlap
 * tests and casts read. Both steps fill in what the kind uses and leave other fields at their
 * defaults, so a reader must look at `kind` first.
 */
#include "engine/physics/collider_shape.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape ColliderShape::Sphere(float radius, Vec3 center) {
  ColliderShape s;
  s.kind = ShapeKind::Sphere;
  s.radius = radius;
  s.center = center;
  return s;
}

ColliderShape ColliderShape::Box(Vec3 size, Vec3 center) {
  ColliderShape s;
  s.kind = ShapeKind::Box;
  s.size = size;
  s.center = center;
  return s;
}

ColliderShape ColliderShape::Capsule(float radius, float height, Vec3 center) {
  ColliderShape s;
  s.kind = ShapeKind::Capsule;
  s.radius = radius;
  s.height = height;
  s.center = center;
  return s;
}

Vec3 PlacedOffset(Vec3 offset, const Pose& pose) {
  // Scale comes first, then rotation, then translation. The scale keeps its sign, so a mirrored
  // object mirrors the offset.
  return pose.position + pose.rotation * (pose.scale * offset);
}

WorldShape PlaceShape(const ColliderShape& shape, const Pose& pose) {
  WorldShape w;
  w.kind = shape.kind;
  const Vec3 scale = glm::abs(pose.scale);
  w.center = PlacedCenter(shape, pose);
  switch (shape.kind) {
    case ShapeKind::Sphere:
      w.radius = PlacedSphereRadius(shape, pose);
      w.boundRadius = w.radius;
      break;
    case ShapeKind::Box:
      w.halfExtents = 0.5f * glm::abs(shape.size) * scale;
      w.rotation = pose.rotation;
      w.boundRadius = glm::length(w.halfExtents);
      break;
    case ShapeKind::Capsule: {
      w.radius = std::abs(shape.radius) * std::max(scale.x, scale.z);
      // Half the distance between cap centres: radius 0.5, height 2 and scale (1, 3, 2) give
      // w.radius = 1 and half = 3 - 1 = 2. A height shorter than both caps gives 0, leaving a
      // sphere.
      const float half = std::max(0.5f * std::abs(shape.height) * scale.y - w.radius, 0.0f);
      const Vec3 axis = pose.rotation * Vec3{0.0f, half, 0.0f};
      w.segmentA = w.center - axis;
      w.segmentB = w.center + axis;
      w.boundRadius = half + w.radius;
      break;
    }
  }
  return w;
}

}  // namespace engine
