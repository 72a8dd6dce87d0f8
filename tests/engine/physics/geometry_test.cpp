/*
 * Checks PlaceShape and ShapesOverlap on hand-worked numbers. A ColliderShape in object space goes
 * with a Pose through PlaceShape, and the resulting WorldShape carries the scaled sizes that the
 * overlap test reads. The first test looks at those placed values directly, the second feeds
 * placed pairs to ShapesOverlap. Most distances sit just to one side of contact, so a small error
 * in a reach flips the answer.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider_shape.h"
#include "engine/physics/geometry.h"

namespace engine {
namespace {

Quat Turn(float degrees, Vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); }

TEST(PlaceShape, FollowsTheObjectsWorldScale) {
  const Pose pose{{1, 2, 3}, Turn(90, {0, 1, 0}), {2, 3, -4}};
  const WorldShape sphere = PlaceShape(ColliderShape::Sphere(0.5f, {0, 0, 1}), pose);
  EXPECT_FLOAT_EQ(sphere.radius, 2.0f);  // largest axis, sign ignored
  // The offset is scaled by the object (z -4) and turned onto world -X.
  EXPECT_NEAR(sphere.center.x, 1 - 4, 1e-5f);
  EXPECT_NEAR(sphere.center.z, 3, 1e-5f);

  const WorldShape box = PlaceShape(ColliderShape::Box({1, 1, 1}), pose);
  // Box takes full edge lengths: half of 1 is 0.5, times the scale sizes 2, 3 and 4 gives 1, 1.5
  // and 2. The negative Z scale must not leave a negative half extent.
  EXPECT_EQ(box.halfExtents, (Vec3{1, 1.5f, 2}));

  const WorldShape capsule = PlaceShape(ColliderShape::Capsule(0.5f, 4), pose);
  EXPECT_FLOAT_EQ(capsule.radius, 2.0f);  // by the larger of X and Z
  // The height 4 grows by the Y scale 3 to 12, so half is 6. Taking off the radius 2 at each end
  // leaves a segment of 8 between the cap centres.
  EXPECT_NEAR(glm::length(capsule.segmentB - capsule.segmentA), 2 * (6 - 2), 1e-5f);
  // A capsule too short for its radius is a sphere.
  const WorldShape ball = PlaceShape(ColliderShape::Capsule(1, 1), Pose{});
  EXPECT_EQ(ball.segmentA, ball.segmentB);
  EXPECT_FLOAT_EQ(ball.boundRadius, 1);
}

TEST(ShapesOverlap, DecidesEachPairOfKinds) {
  auto place = [](ColliderShape s, Vec3 at, Quat q = kIdentity) { return PlaceShape(s, Pose{at, q}); };
  const ColliderShape cube = ColliderShape::Box({2, 2, 2});
  const ColliderShape rod = ColliderShape::Capsule(0.5f, 4);
  struct Case {
    const char* name;
    WorldShape a, b;
    bool overlap;
  };
  // The turned cubes each reach 1.414 along Y, 2.828 together, so 2.9 is apart and 2.7 crosses.
  // For the diagonal rod, the corner at (1, 1) lies 0.3 x 1.414 = 0.42 from its middle, inside the
  // radius 0.5; from (1.4, 1.4) it is 0.57, outside.
  const Case cases[] = {
      {"spheres touching", place(ColliderShape::Sphere(1), {0, 0, 0}),
       place(ColliderShape::Sphere(1), {2, 0, 0}), true},
      {"spheres apart", place(ColliderShape::Sphere(1), {0, 0, 0}),
       place(ColliderShape::Sphere(1), {2.01f, 0, 0}), false},
      {"sphere off a box corner", place(cube, {0, 0, 0}), place(ColliderShape::Sphere(0.5f), {1.4f, 1.4f, 0}),
       false},
      {"sphere on a box face", place(cube, {0, 0, 0}), place(ColliderShape::Sphere(0.5f), {1.4f, 0, 0}),
       true},
      // Two turned boxes separated only along the cross product of two edges.
      {"boxes edge to edge apart", place(cube, {0, 0, 0}, Turn(45, {0, 0, 1})),
       place(cube, {0, 2.9f, 0}, Turn(45, {1, 0, 0})), false},
      {"boxes edge to edge crossing", place(cube, {0, 0, 0}, Turn(45, {0, 0, 1})),
       place(cube, {0, 2.7f, 0}, Turn(45, {1, 0, 0})), true},
      {"capsule beside a box", place(cube, {0, 0, 0}), place(rod, {1.6f, 0, 0}), false},
      {"capsule grazing a box", place(cube, {0, 0, 0}), place(rod, {1.5f, 0, 0}), true},
      {"capsule end above a box", place(cube, {0, 0, 0}), place(rod, {0, 3.6f, 0}), false},
      // Lying diagonally past the corner: its middle is what comes nearest.
      {"capsule lying across a box corner", place(cube, {0, 0, 0}),
       place(rod, {1.3f, 1.3f, 0}, Turn(45, {0, 0, 1})), true},
      {"capsule lying past a box corner", place(cube, {0, 0, 0}),
       place(rod, {1.4f, 1.4f, 0}, Turn(45, {0, 0, 1})), false},
      {"capsules crossing", place(rod, {0, 0, 0}, Turn(90, {1, 0, 0})),
       place(rod, {0, 0.9f, 0}, Turn(90, {0, 0, 1})), true},
      {"capsules crossing apart", place(rod, {0, 0, 0}, Turn(90, {1, 0, 0})),
       place(rod, {0, 1.1f, 0}, Turn(90, {0, 0, 1})), false},
      {"capsules parallel apart", place(rod, {0, 0, 0}), place(rod, {1.1f, 0, 0}), false},
  };
  // Each pair runs in both orders, because the answer must not depend on which kind of shape comes
  // first.
  for (const Case& c : cases) {
    EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlap) << c.name;
    EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
  }
}

}  // namespace
}  // namespace engine
