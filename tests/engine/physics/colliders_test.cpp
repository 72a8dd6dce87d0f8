#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/scene_fixture.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

std::vector<std::string>& Contacts() {
  static std::vector<std::string> lines;
  return lines;
}

// Writes "<object> touched <other object>" for every contact its object receives.
class ContactRecorder : public Component {
  GARRISON_CLASS(ContactRecorder, Component)
 public:
  bool parkOnContact = false;

  void OnContact(Collider& other) override {
    Contacts().push_back(Object().Name() + " touched " + other.Object().Name());
    if (parkOnContact) Object().SetActive(false);
  }
};

// Flies along +Z by `step` on every fixed step, from a routine waiting for the next fixed step.
class PhysicsTestBullet : public Component {
  GARRISON_CLASS(PhysicsTestBullet, Component)
 public:
  float step = 0.25f;
  std::vector<float> seen;  // the z the routine saw each time it resumed

  void OnStart() override { StartRoutine(Fly()); }
  Routine Fly() {
    while (true) {
      co_await NextFixedStep();
      seen.push_back(GetTransform().Position().z);
      GetTransform().Translate({0, 0, step}, Space::World);
    }
  }
};

// At creation, notes what a sphere query around the origin finds, then switches another object
// off.
class CreationProbe : public Component {
  GARRISON_CLASS(CreationProbe, Component)
 public:
  Ref<SceneObject> switchOff;
  std::vector<std::string> found;

  void OnCreate() override {
    for (Collider* c : Physics::SphereOverlap({0, 0, 0}, 100, AllLayers()))
      found.push_back(c->Object().Name());
    if (switchOff) switchOff->SetActive(false);
  }
};

GARRISON_REGISTER(CreationProbe) { r.Field("switchOff", &CreationProbe::switchOff); }
GARRISON_REGISTER(ContactRecorder) { r.Field("parkOnContact", &ContactRecorder::parkOnContact); }
GARRISON_REGISTER(PhysicsTestBullet) { r.Field("step", &PhysicsTestBullet::step); }

class CollidersTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Contacts().clear();
    ASSERT_TRUE(LoadScene("s", R"({"objects": []})"));
  }

  SceneObject* Ball(const std::string& name, Vec3 at, float radius, int layer = 0) {
    SceneObject* o = SceneObject::Create(name);
    o->SetLayer(layer);
    o->GetTransform().SetPosition(at);
    o->Add<SphereCollider>()->SetRadius(radius);
    return o;
  }

  static std::vector<std::string> NamesOf(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Collider* c : colliders) names.push_back(c->Object().Name());
    return names;
  }
  static std::vector<std::string> Around(Vec3 c, float r, LayerBits mask = AllLayers()) {
    return NamesOf(Physics::SphereOverlap(c, r, mask));
  }
};

using Names = std::vector<std::string>;

TEST_F(CollidersTest, CollidersFollowTheirObjectsAtOnce) {
  SceneObject* a = Ball("A", {0, 0, 0}, 0.5f);
  EXPECT_EQ(Around({0, 0, 0}, 1), Names{"A"});
  a->GetTransform().SetPosition({20, 0, 0});
  EXPECT_TRUE(Around({0, 0, 0}, 1).empty());
  EXPECT_EQ(Around({20, 0, 0}, 1), Names{"A"});
  // A child's collider follows its parent's moves, turns and scale.
  SceneObject* parent = SceneObject::Create("Platform");
  SceneObject* child = SceneObject::Create("Top", parent);
  child->GetTransform().SetLocalPosition({0, 0, 1});
  child->Add<BoxCollider>()->SetSize({1, 1, 1});
  parent->GetTransform().SetPosition({-30, 0, 0});
  parent->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vec3{0, 1, 0}));
  parent->GetTransform().SetLocalScale({1, 1, 4});
  // The child sits 4 along the parent's turned Z (world +X); its box is 4 long that way.
  EXPECT_EQ(Around({-26 + 1.9f, 0, 0}, 0.05f), Names{"Top"});
  EXPECT_TRUE(Around({-26 + 2.1f, 0, 0}, 0.05f).empty());
}

TEST_F(CollidersTest, QueriesListCollidersByCreationAndObjectsByTheirLayer) {
  SceneObject* late = SceneObject::Create("Late");  // made first, collider added last
  Ball("Walker", {1, 0, 0}, 0.5f, 31);
  SceneObject* unit = Ball("Unit", {-1, 0, 0}, 0.5f, 31);
  unit->Add<CapsuleCollider>();  // a second collider on the same unit
  Ball("Tower", {0, 0, 1}, 0.5f, 29);
  late->Add<SphereCollider>();
  late->SetLayer(31);
  EXPECT_EQ(Around({0, 0, 0}, 3, LayerBit(31)), (Names{"Walker", "Unit", "Unit", "Late"}));
  EXPECT_EQ(Around({0, 0, 0}, kInf, Except(LayerBit(31))), (Names{"Tower"}));
  // A layer changed at run time is seen from the next frame on.
  unit->SetLayer(29);
  world.Frames(1);
  EXPECT_EQ(Around({0, 0, 0}, 3, LayerBit(29)), (Names{"Unit", "Unit", "Tower"}));
}

TEST_F(CollidersTest, ParkedObjectsAreAbsentAtOnceAndComeBackWithTheirPlaceInTheOrder) {
  SceneObject* a = Ball("A", {0, 0, 0}, 0.5f);
  SceneObject* b = Ball("B", {1, 0, 0}, 0.5f);
  const ColliderId idA = a->Get<SphereCollider>()->Id();
  a->SetActive(false);
  EXPECT_EQ(Around({0, 0, 0}, 3), Names{"B"});
  EXPECT_FALSE(Physics::RayCast({-5, 0, 0}, {1, 0, 0}, kInf, AllLayers())->Object().Name() == "A");
  a->GetTransform().SetPosition({0.5f, 0, 0});
  a->SetActive(true);
  EXPECT_EQ(a->Get<SphereCollider>()->Id(), idA);
  EXPECT_EQ(Around({0, 0, 0}, 3), (Names{"A", "B"}));
  b->Get<SphereCollider>()->SetEnabled(false);
  EXPECT_EQ(Around({0, 0, 0}, 3), Names{"A"});
  // A copy is a new collider, after every existing one.
  SceneObject* copy = Scene::Copy(*a, Vec3{0, 0, 2}, kIdentity);
  EXPECT_GT(copy->Get<SphereCollider>()->Id(), idA);
  EXPECT_EQ(Around({0, 0, 0}, 3), (Names{"A", "A(Clone)"}));
  // Destroyed at the end of the frame.
  SceneObject::Destroy(copy);
  world.Frames(1);
  EXPECT_EQ(Around({0, 0, 0}, 3), Names{"A"});
}

TEST_F(CollidersTest, CastsReportCollidersAndSkipTheOneTheyStartIn) {
  SceneObject* shooter = Ball("Shooter", {0, 0, 0}, 0.15f, 28);
  Ball("Creep", {0, 0, 5}, 0.5f, 31);
  auto hit = Physics::SphereCast(shooter->GetTransform().Position(), 0.15f, {0, 0, 1}, kInf, AllLayers());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->Object().Name(), "Creep");
  EXPECT_NEAR(hit->distance, 4.35f, 1e-4f);
  hit = Physics::RayCast({0, 0, 0}, {0, 0, 1}, kInf, LayerMask{LayerBit(31)});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-4f);
  EXPECT_TRUE(Physics::LineCast({0, 0, 0}, {0, 0, 10}, LayerBit(31)));
  EXPECT_FALSE(Physics::LineCast({0, 0, 0}, {0, 0, 4}, LayerBit(31)));
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 4}, 0.6f, LayerBit(31)));
}

TEST_F(CollidersTest, ContactsReachBothObjectsBeforeFixedStepWaitsResume) {
  Physics::SetLayerCollision(28, 28, false);
  SceneObject* creep = Ball("Creep", {0, 0, 2}, 0.5f, 31);
  creep->Add<ContactRecorder>();
  SceneObject* bullet = SceneObject::Create("Bullet");
  bullet->SetLayer(28);
  bullet->Add<SphereCollider>()->radius = 0.15f;  // written directly before the first step: read at the step
  bullet->Get<SphereCollider>()->SetTrigger(true);
  bullet->Add<ContactRecorder>()->parkOnContact = true;
  auto* flight = bullet->Add<PhysicsTestBullet>();
  Ball("Other bullet", {0, 0, 0.9f}, 0.15f, 28)->Get<SphereCollider>()->SetTrigger(true);

  world.Frames(20, 0.02);  // one fixed step a frame
  // The bullet flew through the other bullet (28/28 is off), reached z = 1.5 after six moves and
  // touched the creep. Parked by its own contact, before its routine could resume, it never moved
  // again; the creep heard nothing, since the bullet had already gone.
  EXPECT_EQ(Contacts(), (Names{"Bullet touched Creep"}));
  EXPECT_FALSE(bullet->ActiveSelf());
  EXPECT_FLOAT_EQ(bullet->GetTransform().Position().z, 1.5f);
  ASSERT_FALSE(flight->seen.empty());
  EXPECT_FLOAT_EQ(flight->seen.back(), 1.25f);
}

TEST_F(CollidersTest, BothSidesHearAContactAndOnlyOncePerTouch) {
  SceneObject* creep = Ball("Creep", {0, 0, 0}, 0.5f, 31);
  creep->Add<ContactRecorder>();
  SceneObject* zone = Ball("Zone", {5, 0, 0}, 1, 5);
  zone->Get<SphereCollider>()->SetTrigger(true);
  zone->Add<ContactRecorder>();
  world.Frames(2, 0.02);
  EXPECT_TRUE(Contacts().empty());
  creep->GetTransform().SetPosition({4, 0, 0});  // moved between steps, not by a hook
  world.Frames(3, 0.02);
  EXPECT_EQ(Contacts(), (Names{"Zone touched Creep", "Creep touched Zone"}));
  // A disabled listener hears nothing; a collider switched off and on touches again.
  creep->Get<ContactRecorder>()->SetEnabled(false);
  zone->Get<SphereCollider>()->SetEnabled(false);
  zone->Get<SphereCollider>()->SetEnabled(true);
  world.Frames(1, 0.02);
  EXPECT_EQ(Contacts(), (Names{"Zone touched Creep", "Creep touched Zone", "Zone touched Creep"}));
}

TEST_F(CollidersTest, SettersAndFieldsReachTheQueries) {
  SceneObject* a = Ball("A", {0, 0, 0}, 0.5f);
  auto* sphere = a->Get<SphereCollider>();
  sphere->SetRadius(3);
  EXPECT_EQ(Around({2.9f, 0, 0}, 0.05f), Names{"A"});
  sphere->SetCenter({0, 10, 0});
  EXPECT_EQ(Around({0, 12.9f, 0}, 0.05f), Names{"A"});
  sphere->radius = 1;  // written directly: taken at the next step or frame
  world.Frames(1);
  EXPECT_TRUE(Around({0, 12.9f, 0}, 0.05f).empty());
  EXPECT_EQ(Around({0, 10.9f, 0}, 0.05f), Names{"A"});
}

TEST_F(CollidersTest, TheFirstCreationHookOfASceneSeesEveryColliderOfIt) {
  ASSERT_TRUE(LoadScene("level", R"({"objects": [
    {"name": "Setup", "components": [{"class": "CreationProbe", "switchOff": {"ref": "Gone"}}]},
    {"name": "Ground", "components": [{"class": "BoxCollider", "size": [10, 1, 10]}]},
    {"name": "Gone", "components": [{"class": "SphereCollider"}]},
    {"name": "Off", "active": false, "components": [{"class": "SphereCollider"}]},
    {"name": "Group", "children": [{"name": "Rock", "components": [{"class": "SphereCollider"}]}]}]})"));
  auto* probe = Scene::Find<CreationProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->found, (Names{"Ground", "Gone", "Rock"})) << "later objects count, inactive ones not";
  EXPECT_EQ(Around({0, 0, 0}, 100), (Names{"Ground", "Rock"})) << "one switched off during the load leaves";
}

TEST_F(CollidersTest, QueriesWithoutAnyColliderFindNothing) {
  EXPECT_TRUE(Around({0, 0, 0}, kInf).empty());
  EXPECT_FALSE(Physics::RayCast({0, 0, 0}, {0, 0, 1}, kInf, AllLayers()));
  EXPECT_TRUE(Physics::GetLayerCollision(28, 28));
}

}  // namespace
}  // namespace engine
