#pragma once
// Exact tests between world shapes: distances, overlaps and casts. Touching counts as reaching.

#include "engine/physics/collider_shape.h"

namespace engine {

/// Squared distance from `point` to the shape's surface, 0 when inside or on it.
float DistanceSquaredToShape(const WorldShape& shape, Vec3 point);

/// True when the shape reaches the sphere (centre, radius); an infinite radius reaches everything.
bool ShapeReachesSphere(const WorldShape& shape, Vec3 center, float radius);

/// True when the two shapes touch or overlap.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

/// Where a moving sphere (radius 0: a ray) first touches a shape.
struct CastResult {
  float distance = 0.0f;  // travelled along the unit direction
  Vec3 point{0.0f};       // the touching point on the shape's surface
  Vec3 normal{0.0f};      // the shape's outward normal there
};

/// Casts a sphere of `radius` from `origin` along the unit `direction`, up to `maxDistance`
/// (may be infinite). Returns false on a miss, and when the sphere already touches the shape at
/// its start: a cast never reports what it starts inside or on.
bool CastShape(const WorldShape& shape, Vec3 origin, Vec3 direction, float radius, float maxDistance,
               CastResult& out);

/// The same for a plain sphere (centre, radius), without building a WorldShape.
bool CastSphere(Vec3 center, float sphereRadius, Vec3 origin, Vec3 direction, float radius, float maxDistance,
                CastResult& out);

/// Closest point to `p` on the segment a-b.
Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b);

}  // namespace engine
