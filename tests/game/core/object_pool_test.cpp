/*
 * Checks the object pools that hand out copies of a template and take them back for reuse. New or
 * Prepare sets up a pool, Spawn moves a copy from the inactive to the active list, and Unspawn
 * parks it again under the manager, at once or after a delay. The tests read these lists directly
 * and use the journal of a Probe component to see which life-cycle steps ran. Delays are measured
 * in game time, so nothing is parked by a timer until the test runs frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/probe.h"
#include "game/core/object_pool_manager.h"
#include "game/game_fixture.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;
using Strings = std::vector<std::string>;

// Offers two templates: Spark reports its life-cycle steps in the journal, Smoke has no
// components. The scene starts without a manager, so the first pool call has to make one.
class ObjectPool : public game::test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    WriteResource("Fx/Spark",
                  R"({"object": {"name": "Spark", "components": [{"class": "Probe", "tag": "spark"}]}})");
    WriteResource("Fx/Smoke", R"({"object": {"name": "Smoke"}})");
    ASSERT_TRUE(LoadObjects(R"([{"name": "Level"}])"));
    spark = engine::Assets::Load("Fx/Spark");
    smoke = engine::Assets::Load("Fx/Smoke");
    ASSERT_TRUE(spark && smoke);
  }

  // Needs an existing manager. A template without a pool has the ID -1, which becomes a huge
  // index, so at() throws instead of reading outside the list.
  Pool& PoolOf(SceneObject* prefab) {
    ObjectPoolManager* manager = ObjectPoolManager::Instance();
    return manager->poolList.at(manager->GetPoolID(prefab));
  }
  SceneObject* Manager() { return &ObjectPoolManager::Instance()->Object(); }
  // Runs frames of 0.01 s until this much game time has passed.
  void Seconds(double s) { world.Frames(static_cast<int>(s * 100 + 0.5)); }

  SceneObject* spark = nullptr;
  SceneObject* smoke = nullptr;
};

// Counts are totals, not additions: 5 and then 3 leaves five copies, and a later 7 adds just two.
TEST_F(ObjectPool, NewMakesOnePoolPerTemplateFilledToTheLargestCountAskedForWithinItsCap) {
  EXPECT_EQ(ObjectPoolManager::New(spark, 5), 0);
  EXPECT_EQ(ObjectPoolManager::New(spark, 3), 0) << "the same pool, nothing added";
  EXPECT_EQ(PoolOf(spark).GetTotalObjectCount(), 5);
  EXPECT_EQ(ObjectPoolManager::New(smoke, 2000), 1) << "above the cap: a pool without copies";
  EXPECT_EQ(PoolOf(smoke).GetTotalObjectCount(), 0);
  EXPECT_EQ(ObjectPoolManager::New(spark, 7), 0);
  EXPECT_EQ(PoolOf(spark).GetTotalObjectCount(), 7);
  // The manager's own object was never used as a template, so the search ends with -1.
  EXPECT_EQ(ObjectPoolManager::Instance()->GetPoolID(Manager()), -1);
}

TEST_F(ObjectPool, WithoutAManagerOneIsMadeOnAnObjectOfItsOwnName) {
  EXPECT_EQ(ObjectPoolManager::Instance(), nullptr);
  EXPECT_EQ(ObjectPoolManager::GetOPMTransform(), nullptr);
  ObjectPoolManager::New(smoke, 1);
  ASSERT_NE(ObjectPoolManager::Instance(), nullptr);
  EXPECT_EQ(Manager()->Name(), "ObjectPoolManager");
  EXPECT_EQ(ObjectPoolManager::GetOPMTransform(), &Manager()->GetTransform());
  // A manager is already there, so Init must leave the scene with one and not add another.
  ObjectPoolManager::Init();
  EXPECT_EQ(engine::Scene::FindAll<ObjectPoolManager>().size(), 1u);
}

TEST_F(ObjectPool, ParkedCopiesHaveBeenCreatedActivatedAndDeactivatedOnceAndWaitUnderTheManager) {
  journal().clear();
  ObjectPoolManager::New(spark, 2);
  // Each copy goes through all three steps before the next one is made. Its creation work is thus
  // done before the first Spawn.
  EXPECT_EQ(journal(), (Strings{"spark.Create", "spark.Activate", "spark.Deactivate", "spark.Create",
                                "spark.Activate", "spark.Deactivate"}));
  for (const auto& copy : PoolOf(spark).inactiveList) {
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->Parent(), Manager());
  }
}

TEST_F(ObjectPool, SpawnHandsOutTheFirstParkedCopyAndUnspawnParksItForTheNextSpawn) {
  ObjectPoolManager::New(spark, 2);
  // Remembered before the spawn, so the test can tell that the front copy was reused and not a new
  // one made.
  SceneObject* first = PoolOf(spark).inactiveList[0].Get();
  journal().clear();
  SceneObject* shot = ObjectPoolManager::Spawn(spark, Vec3(1, 2, 3), engine::kIdentity, 0);
  EXPECT_EQ(shot, first);
  EXPECT_TRUE(shot->ActiveInHierarchy());
  // A copy leaves the manager when it is handed out and becomes a root object.
  EXPECT_EQ(shot->Parent(), nullptr);
  EXPECT_EQ(shot->GetTransform().Position(), Vec3(1, 2, 3));
  // No second Create: a copy from the pool is only switched on again.
  EXPECT_EQ(journal(), (Strings{"spark.Activate"}));
  EXPECT_EQ(PoolOf(spark).activeList.size(), 1u);
  EXPECT_EQ(PoolOf(spark).inactiveList.size(), 1u);

  ObjectPoolManager::Unspawn(shot);
  EXPECT_FALSE(shot->ActiveSelf());
  EXPECT_EQ(shot->Parent(), Manager());
  EXPECT_EQ(PoolOf(spark).inactiveList.back().Get(), shot) << "parked at the back";
  ObjectPoolManager::Unspawn(shot);  // already parked: harmless
  // Unspawning twice must not list the copy twice, or two later spawns would hand out the same
  // object.
  EXPECT_EQ(PoolOf(spark).GetTotalObjectCount(), 2);

  // The parked order is now the unused copy, then shot. The front one goes out first, so shot
  // comes back with the second spawn.
  SceneObject* a = ObjectPoolManager::Spawn(spark, 0);
  SceneObject* b = ObjectPoolManager::Spawn(spark, 0);
  EXPECT_NE(a, shot);
  EXPECT_EQ(b, shot);
  // This copy was last placed at (1, 2, 3). A spawn without a position has to move it back to the
  // origin.
  EXPECT_EQ(b->GetTransform().Position(), Vec3(0, 0, 0));
}

TEST_F(ObjectPool, AnEmptyPoolMakesAFreshCopyThatIsThenRecycledLikeTheOthers) {
  ObjectPoolManager::New(smoke, 1);
  SceneObject* a = ObjectPoolManager::Spawn(smoke, 0);
  // The single parked copy is already out, so this one is made on the spot and brings the total to
  // two.
  SceneObject* b = ObjectPoolManager::Spawn(smoke, Vec3(4, 0, 0), engine::kIdentity, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(b->GetTransform().Position(), Vec3(4, 0, 0));
  EXPECT_EQ(PoolOf(smoke).GetTotalObjectCount(), 2);
  ObjectPoolManager::Unspawn(b);
  // Nothing else was parked, so the fresh copy is at the front and the next spawn returns it.
  EXPECT_EQ(PoolOf(smoke).inactiveList.front().Get(), b);
  EXPECT_EQ(ObjectPoolManager::Spawn(smoke, 0), b);
}

TEST_F(ObjectPool, SpawningATemplateWithoutAPoolWarnsAndMakesAPoolOfTwo) {
  SceneObject* shot = ObjectPoolManager::Spawn(smoke, 0);
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.lines[0].text,
            "ObjectPoolManager: trying to spawn uninitiated object (Smoke), creating new pool");
  // The two copies of the new pool are split: one handed out, one still waiting.
  EXPECT_EQ(PoolOf(smoke).activeList.size(), 1u);
  EXPECT_EQ(PoolOf(smoke).inactiveList.size(), 1u);
}

TEST_F(ObjectPool, APreparedPoolMakesItsCopiesAtItsFirstSpawnWithoutAWarning) {
  const int id = ObjectPoolManager::Prepare(spark, 2);
  // The larger count has no effect here: the first spawn below makes two copies, not five.
  EXPECT_EQ(ObjectPoolManager::Prepare(spark, 5), id);  // named twice, still one pool
  EXPECT_EQ(PoolOf(spark).GetTotalObjectCount(), 0);
  EXPECT_TRUE(journal().empty());  // nothing made, nothing run, until it is needed
  SceneObject* shot = ObjectPoolManager::Spawn(spark, 0);
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(log.lines.empty());
  // The same copies, made at the same moment, as a first spawn of an unknown template makes.
  EXPECT_EQ(PoolOf(spark).activeList.size(), 1u);
  EXPECT_EQ(PoolOf(spark).inactiveList.size(), 1u);
  // Both copies are finished and parked before the last Activate, which belongs to the one handed
  // out.
  EXPECT_EQ(journal(), (Strings{"spark.Create", "spark.Activate", "spark.Deactivate", "spark.Create",
                                "spark.Activate", "spark.Deactivate", "spark.Activate"}));
  // New on a prepared pool makes the copies at once, and the first spawn adds none.
  ObjectPoolManager::Prepare(smoke, 2);
  // The pool was prepared for two but still has no copies, so New fills it to three.
  ObjectPoolManager::New(smoke, 3);
  EXPECT_EQ(PoolOf(smoke).GetTotalObjectCount(), 3);
  ObjectPoolManager::Spawn(smoke, 0);
  EXPECT_EQ(PoolOf(smoke).GetTotalObjectCount(), 3);
}

// The text reads like an exception, but nothing is thrown: the caller gets null and one line at
// Info level.
TEST_F(ObjectPool, SpawningNothingLogsAndGivesNothing) {
  EXPECT_EQ(ObjectPoolManager::Spawn(nullptr, 0), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].level, engine::LogLevel::Info);
  EXPECT_EQ(log.lines[0].text, "NullReferenceException: obj unspecified");
}

TEST_F(ObjectPool, AnObjectNoPoolKnowsIsDestroyedAtTheEndOfTheFrame) {
  ObjectPoolManager::New(smoke, 1);
  SceneObject* stray = engine::SceneManager::ActiveScene()->FindPath("Level");
  // The raw pointer must not be used once the object is destroyed. The Ref can still be asked and
  // then reads as false.
  engine::Ref<SceneObject> ref(stray);
  ObjectPoolManager::Unspawn(stray);
  // Destruction is put off, so the object is still there right after the call and gone one frame
  // later.
  EXPECT_TRUE(ref);
  world.Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(ObjectPool, AnActiveDurationParksTheObjectThatLongAfterWithoutAnotherCall) {
  ObjectPoolManager::New(spark, 1);
  SceneObject* shot = ObjectPoolManager::Spawn(spark, Vec3(0), engine::kIdentity, 2);
  // Runs 199 frames of 0.01 s, just short of the two seconds. The two frames after that bring the
  // time to 2.01 s.
  Seconds(1.99);
  EXPECT_TRUE(shot->ActiveSelf());
  Seconds(0.02);
  EXPECT_FALSE(shot->ActiveSelf());
  EXPECT_EQ(PoolOf(spark).inactiveList.size(), 1u);
}

TEST_F(ObjectPool, AnExplicitDelayedUnspawnParksTheObjectAfterTheDelay) {
  ObjectPoolManager::New(spark, 1);
  // Spawned with a duration of 0, so the delayed call below is the only thing that can park it.
  // The checks are at 0.45 s and 0.55 s, on either side of the delay.
  SceneObject* shot = ObjectPoolManager::Spawn(spark, 0);
  ObjectPoolManager::Unspawn(shot, 0.5f);
  Seconds(0.45);
  EXPECT_TRUE(shot->ActiveSelf());
  Seconds(0.1);
  EXPECT_FALSE(shot->ActiveSelf());
}

// An object parked early and handed out again must not be parked by the first spawn's timer.
TEST_F(ObjectPool, ATimerLeftFromAnEarlierSpawnLeavesTheNextSpawnAlone) {
  ObjectPoolManager::New(spark, 1);
  SceneObject* shot = ObjectPoolManager::Spawn(spark, Vec3(0), engine::kIdentity, 2);
  // The first timer is due at 2 s. The copy is parked at 1 s, goes out again at 1.5 s and is
  // checked at 2.5 s, when the old timer has run out without parking it.
  Seconds(1);
  ObjectPoolManager::Unspawn(shot);
  Seconds(0.5);
  ASSERT_EQ(ObjectPoolManager::Spawn(spark, 0), shot) << "the same copy comes back";
  Seconds(1);  // past the first spawn's two seconds
  EXPECT_TRUE(shot->ActiveSelf());
  EXPECT_EQ(PoolOf(spark).activeList.size(), 1u);

  // Its own timer still works.
  ObjectPoolManager::Unspawn(shot);
  // This spawn asks for one second. The copy is parked at 1.01 s, so ignoring old timers has not
  // switched off the new one.
  ObjectPoolManager::Spawn(spark, Vec3(0), engine::kIdentity, 1);
  Seconds(1.01);
  EXPECT_FALSE(shot->ActiveSelf());
}

TEST_F(ObjectPool, ClearAllDestroysEveryCopyAndForgetsThePools) {
  ObjectPoolManager::New(spark, 2);
  SceneObject* out = ObjectPoolManager::Spawn(spark, 0);
  // One copy is out and one is parked. ClearAll has to destroy both kinds, and the references show
  // it after the next frame.
  engine::Ref<SceneObject> outRef(out), parkedRef(PoolOf(spark).inactiveList[0].Get());
  ObjectPoolManager::ClearAll();
  // The manager itself stays in place; only its list of pools is emptied.
  EXPECT_TRUE(ObjectPoolManager::Instance()->poolList.empty());
  world.Frames(1);
  EXPECT_FALSE(outRef);
  EXPECT_FALSE(parkedRef);
  EXPECT_EQ(ObjectPoolManager::New(spark, 1), 0) << "a new pool starts the list again";
}

// Makes pools of its own when created, as a shot does for its effects.
class PoolMaker : public engine::Component {
  GARRISON_CLASS(PoolMaker, engine::Component)
 public:
  // Start of the resource path. The numbers 0 to 19 are added to it, giving for example Fx/Made0.
  std::string resource;
  // Runs while the manager is making a copy of the object that carries this component, so New is
  // entered again before the outer call has finished.
  void OnCreate() override {
    for (int i = 0; i < 20; ++i) {
      ObjectPoolManager::New(engine::Assets::Load(resource + std::to_string(i)), 1);
    }
  }
};
// Registers the field under the name used in the JSON, so the template can set it.
GARRISON_REGISTER(PoolMaker) { r.Field("resource", &PoolMaker::resource); }

// Filling the maker's pool takes the list from 1 pool to 21 in the middle of the work. A pointer
// kept into a list that moves its items when it grows would no longer lead to the maker's pool.
TEST_F(ObjectPool, ACopyWhoseCreationMakesMorePoolsIsStillPooledRight) {
  for (int i = 0; i < 20; ++i)
    WriteResource("Fx/Made" + std::to_string(i), R"({"object": {"name": "Made"}})");
  WriteResource("Fx/Maker", R"({"object": {"name": "Maker",
    "components": [{"class": "PoolMaker", "resource": "Fx/Made"}]}})");
  SceneObject* maker = engine::Assets::Load("Fx/Maker");
  ASSERT_NE(maker, nullptr);
  ObjectPoolManager::New(maker, 2);  // the list grows while this pool is being filled
  EXPECT_EQ(PoolOf(maker).inactiveList.size(), 2u);
  SceneObject* a = ObjectPoolManager::Spawn(maker, Vec3{0, 0, 0}, engine::kIdentity, 0);
  SceneObject* b = ObjectPoolManager::Spawn(maker, Vec3{0, 0, 0}, engine::kIdentity, 0);
  // Both pooled copies are out, so this spawn runs OnCreate once more.
  SceneObject* c = ObjectPoolManager::Spawn(maker, Vec3{0, 0, 0}, engine::kIdentity, 0);  // a fresh copy
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(PoolOf(maker).activeList.size(), 3u);
  // One pool for the maker and 20 for its effects. The later copies ask for the same templates
  // with a count of 1 and add no pools.
  EXPECT_EQ(ObjectPoolManager::Instance()->poolList.size(), 21u);
}

// Has no templates and no objects of its own, because these tests load scenes that bring their
// managers or templates with them.
class PoolManagerInScene : public game::test::GameFixture {};

TEST_F(PoolManagerInScene, TheFirstManagerOfTheSceneIsTheOneAndTheNextScenesTakesOverAfterAnUnload) {
  ASSERT_TRUE(LoadObjects(R"([{"name": "Pool A", "components": [{"class": "ObjectPoolManager"}]},
                              {"name": "Pool B", "components": [{"class": "ObjectPoolManager"}]}])"));
  ASSERT_NE(ObjectPoolManager::Instance(), nullptr);
  // Both objects carry a manager. The one listed first becomes the instance, and the second does
  // not replace it.
  EXPECT_EQ(ObjectPoolManager::Instance()->Object().Name(), "Pool A");

  std::string next = WriteTemp(
      "next", R"({"objects": [{"name": "Pool C", "components": [{"class": "ObjectPoolManager"}]}]})");
  engine::Assets::MapSceneFile("next", next);
  engine::SceneManager::Load("next");
  world.Frames(1);
  ASSERT_NE(ObjectPoolManager::Instance(), nullptr);
  // Pool A went away with its scene, so the instance must now be the manager of the new scene and
  // not a leftover pointer.
  EXPECT_EQ(ObjectPoolManager::Instance()->Object().Name(), "Pool C");
}

// A scene object that is switched off serves as the template. A parked copy and a freshly made one
// take different ways out of the pool, and both have to end up active.
TEST_F(PoolManagerInScene, ACopyOfAnInactiveTemplateIsActiveOnceHandedOut) {
  ASSERT_TRUE(LoadObjects(R"([{"name": "Shell", "active": false}])"));
  SceneObject* shell = engine::SceneManager::ActiveScene()->FindPath("Shell");
  ObjectPoolManager::New(shell, 1);
  SceneObject* parked = ObjectPoolManager::Spawn(shell, 0);
  SceneObject* fresh = ObjectPoolManager::Spawn(shell, 0);  // the pool is empty now
  ASSERT_TRUE(parked && fresh);
  EXPECT_NE(parked, fresh);
  EXPECT_TRUE(parked->ActiveInHierarchy());
  EXPECT_TRUE(fresh->ActiveInHierarchy());
  EXPECT_FALSE(shell->ActiveSelf()) << "the template stays as it was";
}

}  // namespace
}  // namespace game
