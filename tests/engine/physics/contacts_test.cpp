#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

using Pair = std::pair<ColliderId, ColliderId>;

struct ContactsTest : testing::Test {
  PhysicsWorld world;

  ColliderId Sphere(Vec3 at, float radius, int layer, bool trigger, const void* body = nullptr) {
    ColliderDesc desc;
    desc.shape = ColliderShape::Sphere(radius);
    desc.pose.position = at;
    desc.layer = layer;
    desc.isTrigger = trigger;
    desc.body = body;
    return world.CreateCollider(desc);
  }
  ColliderId Bullet(Vec3 at) { return Sphere(at, 0.15f, 28, true); }
  ColliderId Creep(Vec3 at) { return Sphere(at, 0.5f, 31, false); }
  void Move(ColliderId id, Vec3 to) { world.SetPose(id, Pose{to}); }

  std::vector<Pair> Step() {
    std::vector<Pair> begun;
    world.StepContacts([&](const Contact& c) { begun.emplace_back(c.trigger, c.other); });
    return begun;
  }
};

TEST_F(ContactsTest, BeginsOncePerPairAndAgainAfterSeparating) {
  const ColliderId creep = Creep({0, 0, 5});
  const ColliderId bullet = Bullet({0, 0, 0});
  EXPECT_TRUE(Step().empty());
  Move(bullet, {0, 0, 4.5f});
  EXPECT_EQ(Step(), (std::vector<Pair>{{bullet, creep}}));
  Move(bullet, {0, 0, 4.6f});  // still touching
  EXPECT_TRUE(Step().empty());
  Move(bullet, {0, 0, 8});
  EXPECT_TRUE(Step().empty());
  Move(bullet, {0, 0, 5});
  EXPECT_EQ(Step(), (std::vector<Pair>{{bullet, creep}}));
  // A creep walking into a standing trigger counts the same.
  Move(bullet, {20, 0, 0});
  Step();
  Move(creep, {20, 0, 0.6f});
  EXPECT_EQ(Step(), (std::vector<Pair>{{bullet, creep}}));
}

TEST_F(ContactsTest, OverlapsPresentAtSpawnBeginAtTheNextStep) {
  const ColliderId creep = Creep({0, 0, 0});
  const ColliderId bullet = Bullet({0, 0, 0.3f});
  EXPECT_EQ(Step(), (std::vector<Pair>{{bullet, creep}}));
  // A pooled bullet parked and sent out again between two steps, still touching, begins again.
  world.SetEnabled(bullet, false);
  world.SetEnabled(bullet, true);
  EXPECT_EQ(Step(), (std::vector<Pair>{{bullet, creep}}));
  // So does a creep that was parked and brought back.
  world.SetEnabled(creep, false);
  EXPECT_TRUE(Step().empty());
  world.SetEnabled(creep, true);
  EXPECT_EQ(Step(), (std::vector<Pair>{{bullet, creep}}));
}

TEST_F(ContactsTest, LayerMatrixSwitchesPairsOff) {
  world.SetLayerCollision(28, 28, false);
  EXPECT_FALSE(world.GetLayerCollision(28, 28));
  world.SetLayerCollision(28, 31, false);
  EXPECT_FALSE(world.GetLayerCollision(31, 28));  // one switch for both orders
  EXPECT_TRUE(world.GetLayerCollision(28, 30));
  const ColliderId creep = Creep({0, 0, 0});
  const ColliderId flyer = Sphere({0, 0, 0}, 0.5f, 30, false);
  const ColliderId a = Bullet({0, 0, 0.1f});
  const ColliderId b = Bullet({0, 0, 0.2f});
  EXPECT_EQ(Step(), (std::vector<Pair>{{a, flyer}, {b, flyer}}));
  // Switching the pair back on while they touch makes it begin at the next step.
  world.SetLayerCollision(31, 28, true);
  EXPECT_EQ(Step(), (std::vector<Pair>{{a, creep}, {b, creep}}));
  // Queries do not care about the matrix.
  std::vector<OverlapHit> hits;
  world.SphereOverlap({0, 0, 0}, 1, LayerBit(28), hits);
  EXPECT_EQ(hits.size(), 2u);
}

TEST_F(ContactsTest, ReportsByTriggerIdThenOtherIdAndTwoTriggersOnce) {
  const ColliderId c1 = Creep({0, 0, 0});
  const ColliderId t1 = Bullet({0, 0, 0.4f});
  const ColliderId c2 = Creep({0, 0, 0.8f});
  const ColliderId zone = Sphere({0, 0, 0.4f}, 3, 5, true);  // a big trigger on another layer
  const ColliderId solid = Sphere({0, 0, 40}, 1, 5, false);  // touches nothing
  // Two non-triggers touching make no contact.
  Creep({0, 0, 40.5f});
  EXPECT_EQ(Step(), (std::vector<Pair>{{t1, c1}, {t1, c2}, {t1, zone}, {zone, c1}, {zone, c2}}));
  (void)solid;
}

TEST_F(ContactsTest, AContactSwitchedOffByAnEarlierReportIsNotDelivered) {
  const ColliderId creep = Creep({0, 0, 0});
  const ColliderId other = Creep({0, 0, 0.6f});
  const ColliderId bullet = Bullet({0, 0, 0.3f});
  std::vector<Pair> begun;
  world.StepContacts([&](const Contact& c) {
    begun.emplace_back(c.trigger, c.other);
    world.SetEnabled(c.trigger, false);  // the bullet hits once and goes back to its pool
  });
  EXPECT_EQ(begun, (std::vector<Pair>{{bullet, creep}}));
  world.SetEnabled(bullet, true);
  EXPECT_EQ(Step(), (std::vector<Pair>{{bullet, creep}, {bullet, other}}));
}

TEST_F(ContactsTest, CollidersOfOneBodyNeverContactEachOther) {
  int unit = 0;
  world.SetLayerCollision(5, 28, false);
  const ColliderId hull = Sphere({0, 0, 0}, 1, 31, false, &unit);
  Sphere({0, 0, 0}, 2, 5, true, &unit);  // the unit's own range trigger
  const ColliderId shot = Bullet({0, 0, 0.5f});
  EXPECT_EQ(Step(), (std::vector<Pair>{{shot, hull}}));
}

TEST_F(ContactsTest, UsesTheExactShapesNotTheirBounds) {
  // A turned box trigger and a capsule whose bounding spheres overlap widely.
  ColliderDesc gate;
  gate.shape = ColliderShape::Box({6, 1, 1});
  gate.pose.rotation = glm::angleAxis(glm::radians(30.0f), Vec3{0, 1, 0});
  gate.isTrigger = true;
  const ColliderId box = world.CreateCollider(gate);
  ColliderDesc post;
  post.shape = ColliderShape::Capsule(0.3f, 4);
  post.pose.position = {0, 0, 1.2f};  // just clear of the box's near face
  const ColliderId capsule = world.CreateCollider(post);
  EXPECT_TRUE(Step().empty());
  Move(capsule, {0, 0, 0.75f});
  EXPECT_EQ(Step(), (std::vector<Pair>{{box, capsule}}));
}

}  // namespace
}  // namespace engine
