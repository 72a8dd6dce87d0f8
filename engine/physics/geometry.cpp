/*
 * Answers three kinds of question about placed shapes: how far away a point is, whether two shapes
 * overlap, and where a moving sphere first hits. A sweep is treated as a ray against the target
 * grown by the moving radius, so the same ray helpers serve thin rays and thick casts. They expect
 * an origin outside the target, which the cast functions check first, and a unit direction, since
 * their quadratics leave out its length. Touching counts as overlap, and as a start that yields no
 * hit.
 */
#include "engine/physics/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

float LengthSquared(Vec3 v) { return glm::dot(v, v); }

// The box's local frame: points and directions turned into it and back.
Vec3 ToBoxLocal(const WorldShape& box, Vec3 p) { return glm::conjugate(box.rotation) * (p - box.center); }

Vec3 ClosestOnBox(const WorldShape& box, Vec3 p) {
  // Clamping in the local frame leaves an inside point where it is, so its distance comes out as
  // zero up to rounding. The conjugate undoes the rotation only for a unit quaternion.
  const Vec3 local = glm::clamp(ToBoxLocal(box, p), -box.halfExtents, box.halfExtents);
  return box.center + box.rotation * local;
}

// Squared distance between the segments p1-q1 and p2-q2.
float SegmentSegmentDistanceSquared(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
  constexpr float kTiny = 1e-12f;
  const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a <= kTiny && e <= kTiny) {
    // both are points
  } else if (a <= kTiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // Parallel segments make denom vanish. Any s then serves as a start, so 0 is taken and the
      // steps below find the matching t.
      s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      // The best t for this s may fall off the second segment. It is then pinned to that end, and
      // s must be solved again for the pinned point, or the distance would be too large.
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return LengthSquared((p1 + d1 * s) - (p2 + d2 * t));
}

// The distance from a box to a point sliding along a segment is convex in the slide, so a
// golden-section search finds the nearest approach.
float SegmentBoxDistanceSquared(const WorldShape& box, Vec3 a, Vec3 b) {
  auto at = [&](float t) { return DistanceSquaredToShape(box, a + (b - a) * t); };
  // The ends are sampled separately because the search below only closes in on them without
  // evaluating them.
  float best = std::min(at(0.0f), at(1.0f));
  if (best == 0.0f) return 0.0f;
  constexpr float kRatio = 0.6180339887f;
  float lo = 0.0f, hi = 1.0f;
  float x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
  float f1 = at(x1), f2 = at(x2);
  // Each round keeps about 61.8% of the interval and reuses one of the two inner samples, so it
  // costs one new distance. Forty rounds shrink the interval to roughly 4e-9 of the segment.
  for (int i = 0; i < 40 && best > 0.0f; ++i) {
    best = std::min({best, f1, f2});
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kRatio * (hi - lo);
      f1 = at(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kRatio * (hi - lo);
      f2 = at(x2);
    }
  }
  return std::min({best, f1, f2});
}

// Oriented boxes by separating axes: the three axes of each box and their nine cross products.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
  constexpr float kSlack = 1e-6f;  // keeps near-parallel edge axes from inventing separations
  const Vec3 axesA[3] = {a.rotation * Vec3{1, 0, 0}, a.rotation * Vec3{0, 1, 0}, a.rotation * Vec3{0, 0, 1}};
  const Vec3 axesB[3] = {b.rotation * Vec3{1, 0, 0}, b.rotation * Vec3{0, 1, 0}, b.rotation * Vec3{0, 0, 1}};
  const float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
  const float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Row i, column j relates axis i of box a to axis j of box b, so the tests below can work in
      // a's frame without building world-space axes.
      r[i][j] = glm::dot(axesA[i], axesB[j]);
      absR[i][j] = std::abs(r[i][j]) + kSlack;
    }
  const Vec3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, axesA[0]), glm::dot(d, axesA[1]), glm::dot(d, axesA[2])};
  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    // Boxes are apart when the centre offset along an axis exceeds both projected extents. Two
    // unit cubes 1.2 apart on X are separated, as 1.2 > 0.5 + 0.5, but turning b by 45 degrees
    // about Y raises rb to about 0.707 and this axis no longer separates them.
    if (std::abs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j]) return false;
  }
  // Face axes alone miss boxes that pass each other edge to edge, so the cross product of axis i
  // of a and axis j of b is tested as well.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

// First entry of a ray into a sphere whose outside holds the origin.
bool RaySphere(Vec3 o, Vec3 d, Vec3 c, float radius, float& t, Vec3& normal) {
  const Vec3 m = o - c;
  const float b = glm::dot(m, d);
  const float cc = glm::dot(m, m) - radius * radius;
  // The origin is outside and the ray heads away from the centre, so the sphere lies behind it.
  if (cc > 0.0f && b > 0.0f) return false;
  const float disc = b * b - cc;
  if (disc < 0.0f) return false;
  // The smaller root is the entry: an origin 5 from the centre of a sphere of radius 1, aimed at
  // it, has b = -5 and disc = 1, so t = 4. The clamp absorbs a slightly negative root.
  t = std::max(-b - std::sqrt(disc), 0.0f);
  const Vec3 n = o + d * t - c;
  const float len = glm::length(n);
  normal = len > 0.0f ? n / len : -d;
  return true;
}

// First entry into a capsule: the earliest entry into its side or either cap.
bool RayCapsule(Vec3 o, Vec3 d, Vec3 a, Vec3 b, float radius, float& t, Vec3& normal) {
  bool hit = false;
  t = kInfinity;
  const Vec3 ba = b - a;
  const float baba = glm::dot(ba, ba);
  if (baba > 1e-12f) {
    const Vec3 oa = o - a;
    const float bard = glm::dot(ba, d), baoa = glm::dot(ba, oa);
    const float rdoa = glm::dot(d, oa), oaoa = glm::dot(oa, oa);
    const float qa = baba - bard * bard;
    const float qb = baba * rdoa - baoa * bard;
    const float qc = baba * oaoa - baoa * baoa - radius * radius * baba;
    const float h = qb * qb - qa * qc;
    // qa drops to zero when the ray runs along the axis. It cannot enter through the side then,
    // and the caps decide.
    if (qa > 1e-12f && h >= 0.0f) {
      const float side = (-qb - std::sqrt(h)) / qa;
      const float y = baoa + side * bard;
      // The quadratic describes an endless cylinder. y is the position along the axis scaled by
      // its squared length, so this keeps hits between the cap centres.
      if (side >= 0.0f && y > 0.0f && y < baba) {
        t = side;
        normal = (oa + d * side - ba * (y / baba)) / radius;
        hit = true;
      }
    }
  }
  float capT;
  Vec3 capNormal;
  for (Vec3 cap : {a, b}) {
    if (RaySphere(o, d, cap, radius, capT, capNormal) && capT < t) {
      t = capT;
      normal = capNormal;
      hit = true;
    }
  }
  return hit;
}

// First entry into an axis-aligned box around the origin of the local frame.
bool RayBox(Vec3 o, Vec3 d, Vec3 half, float& t, Vec3& normal) {
  float tMin = 0.0f, tMax = kInfinity;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      // A ray parallel to this pair of faces can't cross them: it misses if it starts outside
      // them, and otherwise they set no limit. This also avoids dividing by zero.
      if (std::abs(o[i]) > half[i]) return false;
      continue;
    }
    const float inv = 1.0f / d[i];
    float t1 = (-half[i] - o[i]) * inv, t2 = (half[i] - o[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    // The ray is inside the box once it has entered all three slabs, so the latest entry gives the
    // distance and the face that was hit.
    if (t1 > tMin) {
      tMin = t1;
      axis = i;
    }
    tMax = std::min(tMax, t2);
    // Leaving one slab before entering another is a miss. A box behind the ray ends here too,
    // because its tMax is negative.
    if (tMin > tMax) return false;
  }
  if (axis < 0) return false;  // the origin is inside
  t = tMin;
  normal = Vec3{0.0f};
  normal[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
  return true;
}

// A sphere swept against a box meets the box grown by the radius: three slabs, and twelve edge
// capsules that also round the corners.
bool RayRoundedBox(Vec3 o, Vec3 d, Vec3 half, float radius, float& t, Vec3& normal) {
  // With no radius there is nothing to round, and the edge capsules would divide their normals by
  // zero.
  if (radius <= 0.0f) return RayBox(o, d, half, t, normal);
  bool hit = false;
  t = kInfinity;
  float partT;
  Vec3 partNormal;
  for (int axis = 0; axis < 3; ++axis) {
    Vec3 grown = half;
    grown[axis] += radius;
    if (RayBox(o, d, grown, partT, partNormal) && partT < t) {
      // The parts overlap, and the nearest entry among them is the entry into their union.
      t = partT;
      normal = partNormal;
      hit = true;
    }
  }
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (int corner = 0; corner < 4; ++corner) {
      Vec3 a{0.0f};
      // The two bits of `corner` choose the signs on the other two axes, giving the four edges
      // parallel to `axis`.
      a[u] = (corner & 1) ? half[u] : -half[u];
      a[v] = (corner & 2) ? half[v] : -half[v];
      Vec3 b = a;
      a[axis] = -half[axis];
      b[axis] = half[axis];
      if (RayCapsule(o, d, a, b, radius, partT, partNormal) && partT < t) {
        t = partT;
        normal = partNormal;
        hit = true;
      }
    }
  }
  return hit;
}

}  // namespace

Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Both ends coincide, and the division below would be 0 / 0.
  if (len2 <= 0.0f) return a;
  return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

float DistanceSquaredToShape(const WorldShape& shape, Vec3 point) {
  switch (shape.kind) {
    case ShapeKind::Sphere: {
      const float d = std::max(glm::length(point - shape.center) - shape.radius, 0.0f);
      return d * d;
    }
    case ShapeKind::Box:
      return LengthSquared(point - ClosestOnBox(shape, point));
    case ShapeKind::Capsule: {
      const Vec3 axisPoint = ClosestOnSegment(point, shape.segmentA, shape.segmentB);
      const float d = std::max(glm::length(point - axisPoint) - shape.radius, 0.0f);
      return d * d;
    }
  }
  return kInfinity;
}

bool ShapeReachesSphere(const WorldShape& shape, Vec3 center, float radius) {
  // Written as a negation so that NaN is refused along with negative radii, whose square would
  // otherwise look like a valid reach.
  if (!(radius >= 0.0f)) return false;
  switch (shape.kind) {
    case ShapeKind::Sphere: {
      const float reach = radius + shape.radius;
      return LengthSquared(center - shape.center) <= reach * reach;
    }
    case ShapeKind::Box:
      return LengthSquared(center - ClosestOnBox(shape, center)) <= radius * radius;
    case ShapeKind::Capsule: {
      const float reach = radius + shape.radius;
      return LengthSquared(center - ClosestOnSegment(center, shape.segmentA, shape.segmentB)) <=
             reach * reach;
    }
  }
  return false;
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
  // Ordering the pair by kind (sphere, box, capsule) halves the cases below: a box meets only a
  // box or a capsule here, and a capsule only another capsule. The swap happens at most once.
  if (b.kind < a.kind) return ShapesOverlap(b, a);
  switch (a.kind) {
    case ShapeKind::Sphere:
      return ShapeReachesSphere(b, a.center, a.radius);
    case ShapeKind::Box:
      if (b.kind == ShapeKind::Box) return BoxesOverlap(a, b);
      return SegmentBoxDistanceSquared(a, b.segmentA, b.segmentB) <= b.radius * b.radius;
    case ShapeKind::Capsule: {
      const float reach = a.radius + b.radius;
      return SegmentSegmentDistanceSquared(a.segmentA, a.segmentB, b.segmentA, b.segmentB) <= reach * reach;
    }
  }
  return false;
}

bool CastSphere(Vec3 center, float sphereRadius, Vec3 origin, Vec3 direction, float radius, float maxDistance,
                CastResult& out) {
  const float reach = sphereRadius + radius;
  if (LengthSquared(origin - center) <= reach * reach) return false;  // starts touching it
  float t;
  Vec3 normal;
  if (!RaySphere(origin, direction, center, reach, t, normal) || t > maxDistance) return false;
  out.distance = t;
  out.normal = normal;
  // The moving centre stops one radius short of the surface, so the contact lies that far against
  // the normal. From 0 along +X with radius 0.5, a unit sphere at x = 5 gives t = 3.5 and a
  // contact at x = 4.
  out.point = origin + direction * t - normal * radius;
  return true;
}

bool CastShape(const WorldShape& shape, Vec3 origin, Vec3 direction, float radius, float maxDistance,
               CastResult& out) {
  if (shape.kind == ShapeKind::Sphere)
    return CastSphere(shape.center, shape.radius, origin, direction, radius, maxDistance, out);
  // This has to precede the ray helpers, which can report a hit at distance 0 or a miss for an
  // origin inside. It works for radius 0 as well, since inside points have distance 0.
  if (DistanceSquaredToShape(shape, origin) <= radius * radius) return false;  // starts touching it
  float t;
  Vec3 normal;
  if (shape.kind == ShapeKind::Capsule) {
    if (!RayCapsule(origin, direction, shape.segmentA, shape.segmentB, shape.radius + radius, t, normal))
      return false;
  } else {
    // Turning the ray into the box's frame preserves lengths, so t holds in the world unchanged
    // and just the normal needs turning back.
    const Quat toLocal = glm::conjugate(shape.rotation);
    if (!RayRoundedBox(toLocal * (origin - shape.center), toLocal * direction, shape.halfExtents, radius, t,
                       normal))
      return false;
    normal = shape.rotation * normal;
  }
  if (t > maxDistance) return false;
  out.distance = t;
  out.normal = glm::normalize(normal);
  out.point = origin + direction * t - out.normal * radius;
  return true;
}

}  // namespace engine
