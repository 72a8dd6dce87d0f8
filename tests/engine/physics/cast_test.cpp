/*
 * Checks ray, line and sphere casts against colliders placed in small worlds. Add turns a shape
 * and pose into a collider and returns the id that a hit is later compared with. The first tests
 * use distances, points and normals worked out by hand, and the last compares the world's answers
 * with a plain loop over every collider. Each test builds its own worlds, so ids and layers never
 * carry over. Hits are optional, so a test asserts that one exists before reading several of its
 * fields.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/physics/geometry.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kTol = 1e-4f;

// The axis must have unit length, since glm::angleAxis does not normalise it.
Quat Turn(float degrees, Vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); }

ColliderId Add(PhysicsWorld& world, ColliderShape shape, Pose pose, int layer = 0, bool trigger = false) {
  ColliderDesc desc;
  desc.shape = shape;
  desc.pose = pose;
  desc.layer = layer;
  desc.isTrigger = trigger;
  return world.CreateCollider(desc);
}

// Compares each component on its own, so a failure shows which axis is off, and what names the
// case.
void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, kTol) << what;
  EXPECT_NEAR(actual.y, expected.y, kTol) << what;
  EXPECT_NEAR(actual.z, expected.z, kTol) << what;
}

TEST(RayCast, MeetsEachShapeAtItsSurface) {
  const float s = std::sqrt(0.5f);
  struct Case {
    const char* name;
    ColliderShape shape;
    Pose pose;
    Vec3 origin;
    float distance;
    Vec3 normal;
  };
  // All rays run along +Z. For the box turned 45 degrees, the nearest edge is sqrt(2) before the
  // centre, and the slanted face recedes by 0.5 at x = 0.5, giving 10 - sqrt(2) + 0.5. For the
  // capsule cap, the ray passes 0.3 from the cap's centre, so it meets radius 0.5 at sqrt(0.25 -
  // 0.09) = 0.4 before z = 10. That gives 9.6 and the normal (0.3, 0, -0.4) / 0.5.
  const Case cases[] = {
      {"sphere", ColliderShape::Sphere(1), {{0, 0, 5}}, {0, 0, 0}, 4, {0, 0, -1}},
      {"sphere scaled by its largest axis",
       ColliderShape::Sphere(1),
       {{0, 0, 5}, kIdentity, {1, 3, 1}},
       {0, 0, 0},
       2,
       {0, 0, -1}},
      // Local Z (half 3 after scaling) turns onto world X: x = 2.5 is only inside after both.
      {"box scaled then turned",
       ColliderShape::Box({2, 2, 2}),
       {{0, 0, 10}, Turn(90, {0, 1, 0}), {1, 1, 3}},
       {2.5f, 0, 0},
       9,
       {0, 0, -1}},
      {"box turned 45 degrees",
       ColliderShape::Box({2, 2, 2}),
       {{0, 0, 10}, Turn(45, {0, 1, 0})},
       {0.5f, 0, 0},
       10 - std::sqrt(2.0f) + 0.5f,
       {s, 0, -s}},
      {"box with a centre offset",
       ColliderShape::Box({2, 2, 2}, {0, 0, 3}),
       {{0, 0, 10}},
       {0, 0, 0},
       12,
       {0, 0, -1}},
      // Lying along X: the cap around (1.5, 0, 10) is met off-centre.
      {"capsule cap",
       ColliderShape::Capsule(0.5f, 4),
       {{0, 0, 10}, Turn(90, {0, 0, 1})},
       {1.8f, 0, 0},
       9.6f,
       {0.6f, 0, -0.8f}},
      {"capsule side",
       ColliderShape::Capsule(0.5f, 4),
       {{0, 0, 10}, Turn(90, {0, 0, 1})},
       {0, 0, 0},
       9.5f,
       {0, 0, -1}},
      // X scale 2 doubles the radius; the caps' centres sit at y = +-1.
      {"capsule scaled",
       ColliderShape::Capsule(0.5f, 4),
       {{0, 0, 10}, kIdentity, {2, 1, 1}},
       {0, 1.9f, 0},
       10 - std::sqrt(1 - 0.81f),
       {0, 0.9f, -std::sqrt(1 - 0.81f)}},
  };
  for (const Case& c : cases) {
    // A fresh world for each case keeps the earlier shapes, which sit on the same line, out of the
    // way.
    PhysicsWorld world;
    const ColliderId id = Add(world, c.shape, c.pose);
    const auto hit = world.RayCast(c.origin, {0, 0, 1}, kInf, AllLayers());
    ASSERT_TRUE(hit) << c.name;
    EXPECT_EQ(hit->collider, id) << c.name;
    EXPECT_NEAR(hit->distance, c.distance, kTol) << c.name;
    ExpectNear(hit->point, c.origin + Vec3{0, 0, c.distance}, c.name);
    ExpectNear(hit->normal, c.normal, c.name);
    // A limit just 0.01 short of the surface must find nothing, and neither may a ray pointing the
    // other way.
    EXPECT_FALSE(world.RayCast(c.origin, {0, 0, 1}, c.distance - 0.01f, AllLayers())) << c.name;
    EXPECT_FALSE(world.RayCast(c.origin, {0, 0, -1}, kInf, AllLayers())) << c.name;
  }
}

TEST(RayCast, ReportsTheNearestWithUnlimitedLengthAndTiesToTheLowerId) {
  PhysicsWorld world;
  Add(world, ColliderShape::Sphere(1), {{0, 0, 5000}});  // far outside the grid's area
  const ColliderId near = Add(world, ColliderShape::Sphere(1), {{0, 0, 40}});
  Add(world, ColliderShape::Sphere(1), {{0, 0, 80}});
  auto hit = world.RayCast({0, 0, 0}, {0, 0, 1}, kInf, AllLayers());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, near);
  EXPECT_FLOAT_EQ(hit->distance, 39);
  // Switching off the nearest sphere must uncover the one behind it, whose front is at 80 - 1 =
  // 79.
  world.SetEnabled(near, false);
  hit = world.RayCast({0, 0, 0}, {0, 0, 1}, kInf, AllLayers());
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->distance, 79);

  // Two spheres met at exactly the same distance, in neighbouring cells: the lower id wins even
  // though its cell is visited second.
  PhysicsWorld ties;
  // Created first to get the lower id. Both spheres lie 0.3 to the side of the ray, so each is met
  // at 10 - sqrt(1 - 0.09), about 9.05.
  const ColliderId right = Add(ties, ColliderShape::Sphere(1), {{0.3f, 0, 10}});
  const ColliderId left = Add(ties, ColliderShape::Sphere(1), {{-0.3f, 0, 10}});
  hit = ties.RayCast({0, 0, 0}, {0, 0, 1}, kInf, AllLayers());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, right);
  // Guards the premise of the tie: if ids stopped rising with creation, the check above would
  // prove nothing.
  EXPECT_LT(right, left);
}

TEST(RayCast, HonoursMaskAndTriggerChoice) {
  PhysicsWorld world;
  const ColliderId shot = Add(world, ColliderShape::Sphere(0.5f), {{0, 0, 3}}, 28, true);
  const ColliderId tower = Add(world, ColliderShape::Box({1, 1, 1}), {{0, 0, 6}}, 29);
  const ColliderId ground = Add(world, ColliderShape::Box({100, 1, 100}), {{0, 0, 200}}, 26);
  // Triggers are reported unless the caller passes TriggerHits::Ignore, as the next check does.
  EXPECT_EQ(world.RayCast({0, 0, 0}, {0, 0, 1}, kInf, AllLayers())->collider, shot);
  EXPECT_EQ(world.RayCast({0, 0, 0}, {0, 0, 1}, kInf, AllLayers(), TriggerHits::Ignore)->collider, tower);
  EXPECT_EQ(world.RayCast({0, 0, 0}, {0, 0, 1}, kInf, Except(LayerBit(28) | LayerBit(29)))->collider, ground);
  EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, 1}, kInf, LayerBit(5)));
}

TEST(Casts, NeverReportWhatTheyStartInsideOrOn) {
  PhysicsWorld world;
  const ColliderId own = Add(world, ColliderShape::Sphere(0.15f), {{0, 0, 0}}, 28, true);
  const ColliderId creep = Add(world, ColliderShape::Sphere(0.5f), {{0, 0, 5}}, 31);
  // Two units high and centred at y = -1, so its top lies exactly at y = 0, the height at which
  // the first casts start.
  const ColliderId terrain = Add(world, ColliderShape::Box({200, 2, 200}), {{0, -1, 0}}, 26);

  // From inside the bullet's own sphere: the creep ahead, not the bullet.
  auto hit = world.RayCast({0, 0, 0}, {0, 0, 1}, kInf, AllLayers());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, creep);
  hit = world.SphereCast({0, 0, 0}, 0.15f, {0, 0, 1}, kInf, AllLayers());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, creep);
  // The distance is how far the sphere's centre travels: the surfaces touch when the centres are
  // 0.5 + 0.15 = 0.65 apart. The point below lies on the creep's surface at z = 4.5, not at the
  // moving centre.
  EXPECT_NEAR(hit->distance, 5 - 0.65f, kTol);
  ExpectNear(hit->point, {0, 0, 4.5f}, "sphere cast point");

  // From a point on the terrain's top, along it and into it: the terrain is never reported.
  EXPECT_FALSE(world.LineCast({-20, 0, -20}, {-20, 0, 20}, LayerBit(26)));
  EXPECT_FALSE(world.RayCast({-20, 0, -20}, {0, -1, 0}, kInf, LayerBit(26)));
  // From just above it, the terrain is met.
  hit = world.RayCast({-20, 1, -20}, {0, -1, 0}, kInf, LayerBit(26));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, terrain);
  EXPECT_NEAR(hit->distance, 1, kTol);
  // A sphere cast that starts touching the terrain ignores it, and still meets the creep.
  hit = world.SphereCast({0, 0.15f, 0}, 0.15f, {0, 0, 1}, 10, Except(LayerBit(28)));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, creep);
  // A ray from inside the creep leaves through nothing else.
  EXPECT_FALSE(world.RayCast({0, 0, 5}, {0, 0, 1}, kInf, LayerBit(31)));
  // z = 5.5 is on the creep's surface, and even a ray pointing inwards from there does not report
  // it.
  EXPECT_FALSE(world.RayCast({0, 0, 5.5f}, {0, 0, -1}, kInf, LayerBit(31)));
  (void)own;
}

TEST(LineCast, StopsAtTheEndPoint) {
  PhysicsWorld world;
  const ColliderId wall = Add(world, ColliderShape::Box({4, 4, 1}), {{0, 0, 10}}, 29);
  auto hit = world.LineCast({0, 0, 0}, {0, 0, 20}, LayerBit(29));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, wall);
  EXPECT_NEAR(hit->distance, 9.5f, kTol);
  // The wall's front face is at 10 - 0.5 = 9.5, and a line ending exactly on it still counts as a
  // hit.
  EXPECT_TRUE(world.LineCast({0, 0, 0}, {0, 0, 9.5f}, LayerBit(29)));
  EXPECT_FALSE(world.LineCast({0, 0, 0}, {0, 0, 9.4f}, LayerBit(29)));
  // A line of no length has no direction to normalise and must simply find nothing.
  EXPECT_FALSE(world.LineCast({0, 0, 0}, {0, 0, 0}, LayerBit(29)));
}

TEST(SphereCast, MeetsBoxFacesAndRoundedEdges) {
  PhysicsWorld world;
  Add(world, ColliderShape::Box({2, 2, 2}), {{0, 0, 10}});
  auto hit = world.SphereCast({0, 0, 0}, 1, {0, 0, 1}, kInf, AllLayers());
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 8, kTol);
  ExpectNear(hit->point, {0, 0, 9}, "face point");
  ExpectNear(hit->normal, {0, 0, -1}, "face normal");
  // Passing half a unit beside the face, the sphere touches the vertical edge at (1, y, 9).
  hit = world.SphereCast({1.5f, 0, 0}, 1, {0, 0, 1}, kInf, AllLayers());
  ASSERT_TRUE(hit);
  // The centre passes 0.5 beside the edge, so the unit sphere touches it sqrt(1 - 0.25), about
  // 0.87, before z = 9. The normal points from the edge to the sphere's centre at that moment.
  EXPECT_NEAR(hit->distance, 9 - std::sqrt(0.75f), kTol);
  ExpectNear(hit->point, {1, 0, 9}, "edge point");
  ExpectNear(hit->normal, {0.5f, 0, -std::sqrt(0.75f)}, "edge normal");
  // At x = 2.1 the sphere stays 1.1 from the box's side, more than its radius of 1.
  EXPECT_FALSE(world.SphereCast({2.1f, 0, 0}, 1, {0, 0, 1}, kInf, AllLayers()));
}

// Random shapes, rays and sphere casts in every direction, some infinite: the grid's march must
// find what testing every collider finds.
TEST(Casts, AgreeWithTestingEveryCollider) {
  PhysicsSettings settings;
  // Colliders are placed up to 45 out and queries start up to 50 out, well beyond the 30 given
  // here, so casts also run outside the grid and across its border.
  settings.grid = {2.0f, -30.0f, -30.0f, 30.0f, 30.0f};
  PhysicsWorld world(settings);
  // The fixed seed makes a failing query number repeatable with the same standard library. Adding
  // or moving a draw changes all the shapes and queries after it.
  std::mt19937 rng(11);
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  std::vector<ColliderId> ids;
  for (int i = 0; i < 300; ++i) {
    // About one shape in seven is large, up to 20, so that some colliders spread over many cells
    // while most fit in a few.
    const float size = uniform(0, 1) < 0.85f ? uniform(0.1f, 1.0f) : uniform(1, 20);
    ColliderShape shape;
    switch (i % 3) {
      case 0:
        shape = ColliderShape::Sphere(size);
        break;
      case 1:
        shape = ColliderShape::Box({size, uniform(0.2f, 2), size});
        break;
      default:
        shape = ColliderShape::Capsule(size * 0.3f, size * 2);
        break;
    }
    Pose pose;
    pose.position = {uniform(-45, 45), uniform(-4, 4), uniform(-45, 45)};
    // Four random numbers are not a rotation until they are scaled to unit length.
    pose.rotation = glm::normalize(Quat{uniform(-1, 1), uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)});
    ids.push_back(Add(world, shape, pose, static_cast<int>(rng() % 3)));
  }
  for (int q = 0; q < 600; ++q) {
    const Vec3 origin{uniform(-50, 50), uniform(-4, 4), uniform(-50, 50)};
    Vec3 dir{uniform(-1, 1), uniform(-0.3f, 0.3f), uniform(-1, 1)};
    // Straight down has two components of exactly zero, which random draws would practically never
    // produce.
    if (q % 7 == 0) dir = {0, -1, 0};
    dir = glm::normalize(dir);
    // Odd queries have radius 0 and act as rays; even ones sweep a sphere.
    const float radius = q % 2 ? 0.0f : uniform(0, 1.5f);
    const float maxDistance = q % 3 ? kInf : uniform(0, 40);
    // The two draws may pick the same layer, so a mask holds one or two of the three layers in
    // use.
    const LayerBits mask = LayerBit(static_cast<int>(rng() % 3)) | LayerBit(static_cast<int>(rng() % 3));
    ColliderId expectedId = kNoCollider;
    // Starts at the query's limit and shrinks with each closer hit. It is also the limit handed to
    // CastShape, so later colliders only have to beat the best so far.
    float expectedDistance = maxDistance;
    for (const ColliderId id : ids) {
      CastResult r;
      if (!InMask(mask, world.Layer(id)) ||
          !CastShape(world.Placed(id), origin, dir, radius, expectedDistance, r))
        continue;
      // The strict comparison keeps the earlier collider when distances are equal, matching the
      // rule that ties go to the lower id, as ids holds them in creation order. The second half
      // accepts a first hit lying exactly at the limit.
      if (r.distance < expectedDistance || expectedId == kNoCollider) {
        expectedDistance = r.distance;
        expectedId = id;
      }
    }
    const auto hit = world.SphereCast(origin, radius, dir, maxDistance, mask);
    if (expectedId == kNoCollider) {
      EXPECT_FALSE(hit) << "query " << q;
    } else {
      ASSERT_TRUE(hit) << "query " << q;
      EXPECT_EQ(hit->collider, expectedId) << "query " << q;
      // The tolerance grows with distance because float error does: 1e-5 near the origin, 1e-3 at
      // a distance of 99.
      EXPECT_NEAR(hit->distance, expectedDistance, 1e-5f * (1 + expectedDistance)) << "query " << q;
    }
  }
}

}  // namespace
}  // namespace engine
