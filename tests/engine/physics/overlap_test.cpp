/*
 * Checks the sphere queries of PhysicsWorld: which colliders SphereOverlap lists, in what order,
 * and that CheckSphere gives the matching yes or no. Colliders are made through CreateCollider,
 * changed through the setters and queried straight after, with no update step in between, so a
 * change must show at once. Lists are compared whole, which makes a wrong order or a duplicate
 * fail as surely as a missing collider. The last test compares random queries with a plain loop
 * over all colliders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/physics/geometry.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// The defaults put the sphere on layer 0 with no owner, so a test names a layer or owner just
// where it matters.
ColliderId AddSphere(PhysicsWorld& world, Vec3 at, float radius, int layer = 0, void* owner = nullptr) {
  ColliderDesc desc;
  desc.shape = ColliderShape::Sphere(radius);
  desc.pose.position = at;
  desc.layer = layer;
  desc.owner = owner;
  return world.CreateCollider(desc);
}

std::vector<ColliderId> Ids(const std::vector<OverlapHit>& hits) {
  std::vector<ColliderId> ids;
  for (const OverlapHit& h : hits) ids.push_back(h.collider);
  return ids;
}

// Keeps the order the world reports, without sorting, so that callers can check it.
std::vector<ColliderId> Overlap(PhysicsWorld& world, Vec3 c, float r, LayerBits mask = AllLayers()) {
  std::vector<OverlapHit> hits;
  world.SphereOverlap(c, r, mask, hits);
  return Ids(hits);
}

TEST(SphereOverlap, ListsCollidersInAscendingIdWhateverTheirPlace) {
  PhysicsWorld world;
  // Created far to near, spread over several cells and both sides of the origin.
  const ColliderId a = AddSphere(world, {9, 0, 9}, 0.5f);
  const ColliderId b = AddSphere(world, {-7, 0, 3}, 0.5f);
  const ColliderId c = AddSphere(world, {0, 0, 0}, 0.5f);
  const ColliderId d = AddSphere(world, {3, 0, -8}, 0.5f);
  EXPECT_EQ(Overlap(world, {0, 0, 0}, 20), (std::vector<ColliderId>{a, b, c, d}));
  // Ids must grow with creation for the lists above to count as ascending.
  EXPECT_TRUE(a < b && b < c && c < d);
  // Moving a collider across cells keeps its place in the order.
  world.SetPose(a, Pose{{-1, 0, 0}});
  EXPECT_EQ(Overlap(world, {0, 0, 0}, 20), (std::vector<ColliderId>{a, b, c, d}));
  // Ids far apart (thousands of colliders made in between) come in order too.
  for (int i = 0; i < 5000; ++i) AddSphere(world, {100, 0, static_cast<float>(i % 50)}, 0.5f);
  // The 5000 spheres sit at x 100, far outside the query radius of 20, so they widen the gap
  // between ids without entering the result.
  const ColliderId e = AddSphere(world, {2, 0, 2}, 0.5f);
  world.SetPose(d, Pose{{-2, 0, -2}});
  EXPECT_EQ(Overlap(world, {0, 0, 0}, 20), (std::vector<ColliderId>{a, b, c, d, e}));
}

TEST(SphereOverlap, TwoCollidersOfOneOwnerBothAppear) {
  PhysicsWorld world;
  // The address of this local serves as the owner, and nothing reads its value. The query reports
  // one hit for each collider and does not merge hits by owner.
  int unit = 0;
  const ColliderId body = AddSphere(world, {0, 0, 0}, 0.5f, 31, &unit);
  const ColliderId head = AddSphere(world, {0, 1, 0}, 0.3f, 31, &unit);
  std::vector<OverlapHit> hits;
  world.SphereOverlap({0, 0, 0}, 3, AllLayers(), hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, body);
  EXPECT_EQ(hits[1].collider, head);
  EXPECT_EQ(hits[0].owner, &unit);
  EXPECT_EQ(hits[1].owner, &unit);
}

TEST(SphereOverlap, MaskSelectsLayers) {
  PhysicsWorld world;
  const ColliderId walker = AddSphere(world, {1, 0, 0}, 0.5f, 31);
  const ColliderId flyer = AddSphere(world, {0, 3, 0}, 0.5f, 30);
  const ColliderId tower = AddSphere(world, {-1, 0, 0}, 0.5f, 29);
  const ColliderId low = AddSphere(world, {0, 0, 1}, 0.5f, 0);
  struct Case {
    LayerBits mask;
    std::vector<ColliderId> expected;
  };
  // The spheres all lie within reach of the query, so the mask alone decides. Layer 31 uses the
  // top bit of the mask, and an empty mask selects nothing.
  const Case cases[] = {
      {AllLayers(), {walker, flyer, tower, low}},
      {LayerBit(31) | LayerBit(30), {walker, flyer}},
      {Except(LayerBit(29)), {walker, flyer, low}},
      {LayerBit(0), {low}},
      {0, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Overlap(world, {0, 0, 0}, 5, c.mask), c.expected) << std::hex << c.mask;
}

TEST(SphereOverlap, CountsAColliderWhenItsShapeReachesTheSphere) {
  PhysicsWorld world;
  // A platform 20 wide whose centre is 11 away: only its near edge is inside the query sphere.
  ColliderDesc platform;
  platform.shape = ColliderShape::Box({20, 1, 20});
  platform.pose.position = {11, 0, 0};
  const ColliderId box = world.CreateCollider(platform);
  // A rotated, scaled box: edges reach 2 from its centre along world X after the turn.
  ColliderDesc turned;
  turned.shape = ColliderShape::Box({1, 1, 1});
  turned.pose.position = {0, 0, 20};
  turned.pose.rotation = glm::angleAxis(glm::radians(90.0f), Vec3{0, 1, 0});
  turned.pose.scale = {1, 1, 4};
  const ColliderId plank = world.CreateCollider(turned);
  // A long capsule lying on its side, centre far away, cap inside.
  ColliderDesc lying;
  lying.shape = ColliderShape::Capsule(0.5f, 10);
  lying.pose.position = {0, 0, -6};
  lying.pose.rotation = glm::angleAxis(glm::radians(90.0f), Vec3{1, 0, 0});
  const ColliderId capsule = world.CreateCollider(lying);

  // The platform's near face is at x 11 - 10 = 1 and the capsule's end at z -6 + 5 = -1. Both are
  // 1 away from the origin: inside 1.5, outside 0.9. The plank at z 20 is out of reach.
  EXPECT_EQ(Overlap(world, {0, 0, 0}, 1.5f), (std::vector<ColliderId>{box, capsule}));
  EXPECT_EQ(Overlap(world, {0, 0, 0}, 0.9f), (std::vector<ColliderId>{}));
  // The plank is 1 x 4 = 4 long and the turn lays that along X, so it ends at x -2. From -2.5 the
  // gap is 0.5, between the two radii tried.
  EXPECT_EQ(Overlap(world, {-2.5f, 0, 20}, 0.6f), (std::vector<ColliderId>{plank}));
  EXPECT_EQ(Overlap(world, {-2.5f, 0, 20}, 0.4f), (std::vector<ColliderId>{}));
  // Touching counts.
  EXPECT_EQ(Overlap(world, {11, 3, 0}, 2.5f), (std::vector<ColliderId>{box}));
}

TEST(SphereOverlap, InfiniteRadiusFindsEveryColliderOnTheMask) {
  PhysicsWorld world;
  std::vector<ColliderId> onMask;
  // Positions run from -2000 to 49 x 97 - 2000 = 2753. Odd ones go on layer 31 and even ones on
  // 26, so half must be filtered out even though the radius takes in everything.
  for (int i = 0; i < 50; ++i) {
    const float far = static_cast<float>(i) * 97.0f - 2000.0f;  // many outside the grid's area
    const ColliderId id = AddSphere(world, {far, static_cast<float>(i), -far}, 0.5f, i % 2 ? 31 : 26);
    if (i % 2) onMask.push_back(id);
  }
  ColliderDesc terrain;
  terrain.shape = ColliderShape::Box({5000, 1, 5000});
  terrain.layer = 31;
  // Made last, so its id also ends the expected list, which is in creation order.
  onMask.push_back(world.CreateCollider(terrain));
  EXPECT_EQ(Overlap(world, {3, 0, 3}, kInf, LayerBit(31)), onMask);
  EXPECT_TRUE(world.CheckSphere({3, 0, 3}, kInf, LayerBit(31)));
  EXPECT_FALSE(world.CheckSphere({3, 0, 3}, kInf, LayerBit(5)));
}

TEST(SphereOverlap, DisabledAndDestroyedCollidersAreAbsentAtOnceAndKeepTheirIds) {
  PhysicsWorld world;
  const ColliderId a = AddSphere(world, {0, 0, 0}, 0.5f);
  const ColliderId b = AddSphere(world, {1, 0, 0}, 0.5f);
  const ColliderId c = AddSphere(world, {2, 0, 0}, 0.5f);
  world.SetEnabled(b, false);
  EXPECT_EQ(Overlap(world, {0, 0, 0}, 5), (std::vector<ColliderId>{a, c}));
  // The neighbours' surfaces are at x 0.5 and 1.5, so b is the one collider that could answer
  // here.
  EXPECT_FALSE(world.CheckSphere({1, 0, 0}, 0.1f, AllLayers()));
  // A parked pool copy moved while disabled comes back where it now is, with its old id.
  world.SetPose(b, Pose{{30, 0, 0}});
  world.SetEnabled(b, true);
  EXPECT_EQ(Overlap(world, {30, 0, 0}, 1), (std::vector<ColliderId>{b}));
  EXPECT_EQ(Overlap(world, {0, 0, 0}, 5), (std::vector<ColliderId>{a, c}));
  // Destroyed ids are never given again; the new collider sorts after every older one.
  world.DestroyCollider(a);
  EXPECT_FALSE(world.Exists(a));
  const ColliderId d = AddSphere(world, {0, 0, 0}, 0.5f);
  EXPECT_GT(d, c);
  // The new sphere stands where a stood but is listed after c: the order follows the id and not
  // the place.
  EXPECT_EQ(Overlap(world, {0, 0, 0}, 5), (std::vector<ColliderId>{c, d}));
}

TEST(SphereOverlap, QueriesSeeTheLatestPoseShapeAndLayer) {
  PhysicsWorld world;
  const ColliderId id = AddSphere(world, {0, 0, 0}, 0.5f, 31);
  world.SetPose(id, Pose{{10, 0, 0}});
  EXPECT_TRUE(world.CheckSphere({10, 0, 0}, 0.1f, AllLayers()));
  EXPECT_FALSE(world.CheckSphere({0, 0, 0}, 0.1f, AllLayers()));
  world.SetShape(id, ColliderShape::Sphere(3));
  // With radius 3 the sphere reaches back to x 7. The earlier radius 0.5 would have stopped at
  // 9.5, so a stale shape fails here.
  EXPECT_TRUE(world.CheckSphere({7.5f, 0, 0}, 0.1f, AllLayers()));
  world.SetLayer(id, 29);
  EXPECT_FALSE(world.CheckSphere({10, 0, 0}, 1, LayerBit(31)));
  EXPECT_TRUE(world.CheckSphere({10, 0, 0}, 1, LayerBit(29)));
  // The object's scale grows the sphere by its largest axis.
  world.SetPose(id, Pose{{10, 0, 0}, kIdentity, {1, 2, 1}});
  // The largest scale, 2 on Y, makes the radius 6 in every direction, which covers z 5.5; the
  // unscaled 3 would not.
  EXPECT_TRUE(world.CheckSphere({10, 0, 5.5f}, 0.1f, AllLayers()));
  // Alone in its level and moved to another cell, it is still found by its edge from a
  // neighbouring cell.
  world.SetShape(id, ColliderShape::Sphere(1.9f));
  // A pose given without a scale also takes back the stretch set above.
  world.SetPose(id, Pose{{10, 0, 0}});
  EXPECT_TRUE(world.CheckSphere({10, 0, 0}, 0.1f, LayerBit(29)));
  world.SetPose(id, Pose{{3.9f, 0, 0}});
  // The centres are 2 apart and the radii add up to 1.9 + 0.1, so the two spheres just touch.
  EXPECT_TRUE(world.CheckSphere({5.9f, 0, 0}, 0.1f, LayerBit(29)));
}

TEST(SphereOverlap, TriggersCanBeLeftOut) {
  PhysicsWorld world;
  const ColliderId solid = AddSphere(world, {0, 0, 0}, 0.5f);
  ColliderDesc bullet;
  bullet.shape = ColliderShape::Sphere(0.15f);
  bullet.isTrigger = true;
  const ColliderId shot = world.CreateCollider(bullet);
  // Triggers are part of the result unless the caller passes TriggerHits::Ignore.
  EXPECT_EQ(Overlap(world, {0, 0, 0}, 1), (std::vector<ColliderId>{solid, shot}));
  std::vector<OverlapHit> hits;
  world.SphereOverlap({0, 0, 0}, 1, AllLayers(), hits, TriggerHits::Ignore);
  EXPECT_EQ(Ids(hits), (std::vector<ColliderId>{solid}));
}

// Shapes of every kind and size (fine cells, coarse levels, huge), many outside the grid's area,
// moving, switching on and off: the grid must answer exactly what testing every collider answers.
TEST(SphereOverlap, AgreesWithTestingEveryColliderWhileThingsMove) {
  PhysicsSettings settings;
  // Positions go out to 60 and queries to 70 on each side, past the 40 given here.
  settings.grid = {2.0f, -40.0f, -40.0f, 40.0f, 40.0f};
  PhysicsWorld world(settings);
  // The fixed seed repeats the same run, so a failing round and query can be reproduced.
  std::mt19937 rng(7);
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  auto randomPose = [&] {
    Pose p;
    p.position = {uniform(-60, 60), uniform(-5, 5), uniform(-60, 60)};
    // Braced values are evaluated left to right, which keeps the random draws in a fixed order.
    p.rotation = glm::normalize(Quat{uniform(-1, 1), uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)});
    p.scale = {uniform(0.5f, 2), uniform(0.5f, 2), uniform(0.5f, 2)};
    return p;
  };
  auto randomShape = [&] {
    // About four in five shapes are at most 1 in size; the rest go up to 30.
    const float size = uniform(0, 1) < 0.8f ? uniform(0.1f, 1.0f) : uniform(1, 30);
    switch (rng() % 3) {
      case 0:
        return ColliderShape::Sphere(size);
      case 1:
        return ColliderShape::Box({size, uniform(0.1f, 2), size * 0.5f});
      default:
        return ColliderShape::Capsule(size * 0.3f, size * 2);
    }
  };
  std::vector<ColliderId> ids;
  for (int i = 0; i < 400; ++i) {
    ColliderDesc desc;
    desc.shape = randomShape();
    desc.pose = randomPose();
    desc.layer = static_cast<int>(rng() % 4);
    ids.push_back(world.CreateCollider(desc));
  }
  std::vector<OverlapHit> hits;
  for (int round = 0; round < 30; ++round) {
    for (int k = 0; k < 60; ++k) {
      const ColliderId id = ids[rng() % ids.size()];
      // Two of the four outcomes fall to the default, so half of the changes are moves, a quarter
      // toggle a collider and a quarter replace its shape. Disabled colliders are changed as well.
      switch (rng() % 4) {
        case 0:
          world.SetEnabled(id, !world.IsEnabled(id));
          break;
        case 1:
          world.SetShape(id, randomShape());
          break;
        default:
          world.SetPose(id, randomPose());
          break;
      }
    }
    for (int q = 0; q < 20; ++q) {
      const Vec3 c{uniform(-70, 70), uniform(-3, 3), uniform(-70, 70)};
      const float r = uniform(0, 12);
      // Both draws can give the same layer, which leaves a mask of a single layer.
      const LayerBits mask = LayerBit(static_cast<int>(rng() % 4)) | LayerBit(static_cast<int>(rng() % 4));
      std::vector<ColliderId> expected;
      // Walks ids in creation order, so the expected list comes out ascending without a sort. It
      // relies on Placed and ShapeReachesSphere, so what is under test is the finding of
      // colliders, not the shape arithmetic.
      for (const ColliderId id : ids)
        if (world.IsEnabled(id) && InMask(mask, world.Layer(id)) &&
            ShapeReachesSphere(world.Placed(id), c, r))
          expected.push_back(id);
      // The same vector serves every query and is not cleared here, so SphereOverlap has to
      // replace old hits instead of adding to them.
      world.SphereOverlap(c, r, mask, hits);
      ASSERT_EQ(Ids(hits), expected) << "round " << round << " query " << q;
      ASSERT_EQ(world.CheckSphere(c, r, mask), !expected.empty());
    }
  }
}

}  // namespace
}  // namespace engine
