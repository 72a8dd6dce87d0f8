/*
 * Drives towers through building, upgrading, selling, firing and destruction on a simulated clock,
 * then compares resources, events and state with worked figures. The fixture loads a two-resource
 * level, subscribes plain functions that append one word per event to a shared log, and makes
 * towers and creeps from code. Where a test initialises a tower from the fixture, the stats and
 * next-tower list are filled in beforehand, because InitTower works from them. Building, upgrading
 * and selling then finish only as frames are stepped. Balances are read back from ResourceManager,
 * so a charge or refund shows as a change from 500 and 50.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/scene_object.h"
#include "engine/physics/colliders.h"
#include "game/build/unit_tower.h"
#include "game/core/garn.h"
#include "game/core/object_pool_manager.h"
#include "game/game_fixture.h"
#include "game/resources/resource_manager.h"
#include "game/waves/unit_creep.h"

namespace game {
namespace {

using Ints = std::vector<int>;

// The static list outlives a single test, so SetUp has to empty it before events are counted. It
// lives outside the fixture because the handlers below are plain functions with no fixture to
// reach.
std::vector<std::string>& Events() {
  static std::vector<std::string> v;
  return v;
}
// The handlers ignore which tower raised the event. The log therefore proves order and count only,
// which matters when a test has more than one tower.
void OnConstructing(UnitTower*) { Events().push_back("constructing"); }
void OnConstructed(UnitTower*) { Events().push_back("constructed"); }
void OnUpgrading(UnitTower*) { Events().push_back("upgrading"); }
void OnUpgraded(UnitTower*) { Events().push_back("upgraded"); }
void OnSold(UnitTower*) { Events().push_back("sold"); }
void OnTowerDestroyed(UnitTower*) { Events().push_back("destroyed"); }

// A level with 500 gold and 50 crystal (the shipped database's two resources), and a refund ratio
// of one half (no game controller).
class TowerTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // A failed ASSERT leaves SetUp at once, so the manager is never initialised from a level that
    // did not load.
    ASSERT_TRUE(LoadObjects(
        R"([{"name": "Resources", "components": [{"class": "ResourceManager", "startingValueList": [500, 50]}]}])"));
    ResourceManager::Init();
    Events().clear();
    Listen(GARN::onTowerConstructingE, &OnConstructing);
    Listen(GARN::onTowerConstructedE, &OnConstructed);
    Listen(GARN::onTowerUpgradingE, &OnUpgrading);
    Listen(GARN::onTowerUpgradedE, &OnUpgraded);
    Listen(GARN::onTowerSoldE, &OnSold);
    Listen(GARN::onTowerDestroyedE, &OnTowerDestroyed);
  }

  // Unsubscribing first keeps one subscription per handler if the event still holds it from an
  // earlier test. A doubled handler would log each event twice and break the checks that expect
  // exactly one "sold" or "destroyed".
  template <class E, class F>
  static void Listen(E& event, F f) {
    event.Unsubscribe(f);
    event.Subscribe(f);
  }

  // A tower whose levels cost these amounts of gold, one second to build and to take down.
  UnitTower* MakeTower(const std::vector<int>& goldCosts, TowerType_ type = TowerType_::Block,
                       engine::Vec3 at = {0, 0, 0}, const std::string& name = "Tower") {
    engine::SceneObject* obj = engine::SceneObject::Create(name);
    obj->GetTransform().SetPosition(at);
    obj->Add<engine::SphereCollider>();
    UnitTower* t = obj->Add<UnitTower>();
    t->unitName = name;
    t->type = type;
    // One stat record per level: {100, 150} gives a tower that costs 100 to build and has a single
    // upgrade at 150.
    t->stats.assign(goldCosts.size(), UnitStat());
    for (std::size_t i = 0; i < goldCosts.size(); ++i) {
      // Only gold is given here. InitTower later pads the list to the number of resources, so
      // {100} becomes {100, 0}.
      t->stats[i].cost = {goldCosts[i]};
      // Equal bounds make the damage exactly 10 and a hit chance of 1 always lands, so a creep
      // with 100 hit points reads exactly 90 after one hit.
      t->stats[i].damageMin = t->stats[i].damageMax = 10;
      t->stats[i].hit = 1;
    }
    return t;
  }

  UnitCreep* MakeCreep(engine::Vec3 at, bool flying = false) {
    engine::SceneObject* obj = engine::SceneObject::Create(flying ? "Flyer" : "Walker");
    obj->GetTransform().SetPosition(at);
    obj->SetLayer(flying ? GARN::GetLayerCreepF() : GARN::GetLayerCreep());
    obj->Add<engine::SphereCollider>();
    UnitCreep* c = obj->Add<UnitCreep>();
    c->isCreep = true;
    c->flying = flying;
    // Setting the layer again after the component is added makes this choice final, even if adding
    // it assigned another layer.
    obj->SetLayer(flying ? GARN::GetLayerCreepF() : GARN::GetLayerCreep());
    c->defaultHP = 100;
    // Init comes after defaultHP and flying are set, so the creep starts from these values, with
    // 100 hit points.
    c->Init();
    return c;
  }

  // Copies the balances in list order, gold then crystal, so that tests can compare both in one
  // expectation.
  static Ints Held() {
    Ints out;
    for (const Rsc& rsc : ResourceManager::GetResourceList()) out.push_back(rsc.value);
    return out;
  }

  // A removed tower may have been freed, switched off for reuse, or only marked destroyed, and
  // each of these counts. The empty reference is tested first because the other two checks
  // dereference it.
  static bool Gone(const engine::Ref<UnitTower>& t) {
    return !t || !t->Object().ActiveSelf() || t->IsDestroyed();
  }

  // Steps frames of 0.01 seconds. The cast truncates, so 0.5 is added to round to the nearest
  // frame: 1.1 gives 110.5 and then 110 frames.
  void Seconds(double s) { world.Frames(static_cast<int>(s * 100 + 0.5), 0.01); }
};

TEST_F(TowerTest, SetUpSizesEveryStatListToTheResourcesAndTakesTheBuildCostAsValue) {
  UnitTower* t = MakeTower({100, 150});
  EXPECT_TRUE(t->isTower);
  EXPECT_EQ(t->Object().Layer(), GARN::GetLayerTower());
  // Three amounts against two resources: the surplus third one must be dropped, while the short
  // list of level one is padded with a zero.
  t->stats[1].cost = {150, 5, 7};
  t->InitTower(3);
  EXPECT_EQ(t->instanceID, 3);
  EXPECT_EQ(t->stats[0].cost, (Ints{100, 0}));
  EXPECT_EQ(t->stats[1].cost, (Ints{150, 5})) << "cut to the number of resources";
  EXPECT_EQ(t->stats[0].rscGain, (Ints{0, 0}));
  EXPECT_EQ(t->value, (Ints{100, 0}));
  // The buff carries the instance id passed to InitTower, here 3.
  EXPECT_EQ(t->stats[0].buff.effectID, 3);
}

TEST_F(TowerTest, ConstructionProgressRisesToOneThenTheTowerIsBuilt) {
  UnitTower* t = MakeTower({100});
  t->InitTower(0);
  t->Build(false);
  EXPECT_TRUE(t->IsInConstruction());
  EXPECT_EQ(Events(), (std::vector<std::string>{"constructing"}));
  // Starting below zero lets a first reading of 0 pass the check that progress never falls.
  float last = -1;
  for (int i = 0; i < 50; ++i) {
    Seconds(0.01);
    EXPECT_GE(t->GetBuildProgress(), last);
    last = t->GetBuildProgress();
  }
  // Fifty frames are half of the one-second build, so progress is near 0.5. The wide bounds
  // tolerate a frame more or less.
  EXPECT_GT(last, 0.3f);
  EXPECT_LT(last, 0.7f);
  Seconds(0.6);
  EXPECT_FALSE(t->IsInConstruction());
  // The field keeps its final 1 while the getter falls back to 0, so the two must not be used
  // interchangeably once building ends.
  EXPECT_EQ(t->buildProgress, 1);
  EXPECT_EQ(t->GetBuildProgress(), 0) << "only reported while building";
  EXPECT_EQ(Events(), (std::vector<std::string>{"constructing", "constructed"}));
}

TEST_F(TowerTest, ZeroDurationBuildsAtOnceEvenWhilePaused) {
  UnitTower* t = MakeTower({100});
  t->stats[0].buildDuration = 0;
  t->InitTower(0);
  t->Build(false);
  // Two frames with no elapsed time: completion cannot depend on the clock advancing, only on the
  // zero duration.
  world.Frames(2, 0.0);
  EXPECT_FALSE(t->IsInConstruction());
  EXPECT_EQ(t->buildProgress, 1);
  EXPECT_EQ(Events().back(), "constructed");
}

TEST_F(TowerTest, UpgradeToNextStatChargesThePriceAndSellingRefundsHalfTheValue) {
  UnitTower* t = MakeTower({100, 150});
  t->InitTower(0);
  t->Build(false);
  Seconds(1.1);
  EXPECT_EQ(t->ReadyToBeUpgrade(), 1);
  EXPECT_EQ(t->GetCost(), (Ints{150, 0}));
  EXPECT_EQ(t->Upgrade(0), "");
  // Build itself charged nothing, so only the upgrade price is gone: 500 - 150 = 350. The tower's
  // value still counts both costs, 100 + 150 = 250, and GetValue reports half of that, 125.
  EXPECT_EQ(Held(), (Ints{350, 50}));
  EXPECT_EQ(t->level, 2);
  EXPECT_EQ(t->currentActiveStat, 1);
  EXPECT_EQ(t->value, (Ints{250, 0}));
  EXPECT_EQ(t->GetValue(), (Ints{125, 0}));
  EXPECT_TRUE(t->IsInConstruction());
  Seconds(1.1);
  EXPECT_EQ(Events().back(), "upgraded");
  EXPECT_EQ(t->Upgrade(0), "Tower is at maximum level!");
  EXPECT_EQ(t->ReadyToBeUpgrade(), 0);

  t->Sell();
  Seconds(0.5);
  EXPECT_EQ(t->construction, Construction_::Deconstructing);
  // Half of a one-second takedown has passed, which leaves buildProgress near 0.5.
  EXPECT_LT(t->buildProgress, 0.6f);
  EXPECT_GT(t->buildProgress, 0.4f);
  t->Sell();  // a second tap on the sell button while it comes down
  EXPECT_EQ(Held(), (Ints{350, 50})) << "the refund waits for the end";
  // The tower disappears during the next step, so it is watched through a reference instead of the
  // raw pointer.
  engine::Ref<UnitTower> sold(t);
  Seconds(0.7);
  // 350 + 125 = 475. A second refund for the repeated Sell would have given 600.
  EXPECT_EQ(Held(), (Ints{475, 50})) << "refunded once";
  EXPECT_TRUE(Gone(sold));
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "sold"), 1);
}

TEST_F(TowerTest, RefusedUpgradeChangesNothing) {
  // The next level costs 600 against 500 gold held, so the upgrade is refused before the charge,
  // the stat index or the value is touched.
  UnitTower* t = MakeTower({100, 600});
  t->InitTower(0);
  EXPECT_EQ(t->Upgrade(0), "Insufficient Resource");
  EXPECT_EQ(Held(), (Ints{500, 50}));
  EXPECT_EQ(t->currentActiveStat, 0);
  EXPECT_EQ(t->value, (Ints{100, 0}));
  EXPECT_FALSE(t->IsInConstruction());

  UnitTower* top = MakeTower({100}, TowerType_::Block, {5, 0, 0}, "Top");
  top->InitTower(1);
  // With one stat and no next tower there is nothing to price, so the list is empty instead of
  // holding zeros.
  EXPECT_EQ(top->GetCost(0), Ints{}) << "no next level tower";
  EXPECT_EQ(top->Upgrade(0), "Tower is at maximum level!");
  EXPECT_EQ(Held(), (Ints{500, 50}));
}

TEST_F(TowerTest, UpgradeChoicePastTheListTakesTheLastNextTowerAtItsPrice) {
  UnitTower* a = MakeTower({80}, TowerType_::Block, {0, -50, 0}, "A");
  UnitTower* b = MakeTower({120}, TowerType_::Block, {0, -60, 0}, "B");
  // The two next towers serve as templates. Being inactive also keeps them out of the search for
  // the live replacement further down.
  a->Object().SetActive(false);
  b->Object().SetActive(false);
  UnitTower* t = MakeTower({100});
  t->nextLevelTowerList = {engine::Ref<UnitTower>(a), engine::Ref<UnitTower>(b)};
  t->InitTower(4);
  // With no further stat level, the result is the number of next towers to choose from: 2, then 1
  // after one is removed.
  EXPECT_EQ(t->ReadyToBeUpgrade(), 2);
  t->nextLevelTowerList.pop_back();
  EXPECT_EQ(t->ReadyToBeUpgrade(), 1);
  t->nextLevelTowerList.push_back(engine::Ref<UnitTower>(b));

  engine::Ref<UnitTower> old(t);
  // Choice 5 is beyond a list of two, so it falls to the last entry, B: 500 - 120 = 380 gold.
  ASSERT_EQ(t->Upgrade(5), "");
  EXPECT_EQ(Held(), (Ints{380, 50})) << "charged B's price, not nothing";
  EXPECT_TRUE(Gone(old));
  UnitTower* next = nullptr;
  for (UnitTower* u : engine::Scene::FindAll<UnitTower>())
    if (u != old.Get() && u->Object().ActiveSelf() && u->unitName == "B") next = u;
  ASSERT_NE(next, nullptr);
  // The replacement takes over the id and continues the level count. Its value accumulates too,
  // 100 + 120 = 220, so a later sale would count both purchases.
  EXPECT_EQ(next->instanceID, 4);
  EXPECT_EQ(next->level, 2);
  EXPECT_EQ(next->value, (Ints{220, 0}));
  EXPECT_TRUE(next->IsInConstruction());
}

TEST_F(TowerTest, ResourceTowerPaysItsGainEveryCooldownButNotWhileBuilding) {
  UnitTower* t = MakeTower({100}, TowerType_::Resource);
  t->stats[0].rscGain = {5};
  t->stats[0].cooldown = 1;
  t->stats[0].buildDuration = 1.5f;
  t->InitTower(0);
  t->Build(false);
  Seconds(1.2);
  EXPECT_EQ(Held(), (Ints{500, 50})) << "still being built";
  // Building ends at 1.5 seconds and this check is at 1.7, so the first payment does not wait a
  // full cooldown after completion. One second later exactly one more has arrived.
  Seconds(0.5);
  EXPECT_EQ(Held(), (Ints{505, 50}));
  Seconds(1.0);
  EXPECT_EQ(Held(), (Ints{510, 50}));
  EXPECT_EQ(t->stats[0].rscGain, (Ints{5, 0})) << "the stat's own list is untouched";
}

TEST_F(TowerTest, AreaTowerHitsEveryCreepOfItsModeInRange) {
  UnitTower* t = MakeTower({100}, TowerType_::AOE);
  t->stats[0].range = 5;
  t->targetMode = TargetMode_::Ground;
  UnitCreep* near = MakeCreep({2, 0, 0});
  UnitCreep* near2 = MakeCreep({-3, 0, 0});
  UnitCreep* far = MakeCreep({20, 0, 0});
  UnitCreep* flyer = MakeCreep({1, 0, 0}, true);
  t->InitTower(0);
  // Creeps at distances 2 and 3 are within range 5, and the one at 20 is not. Reading exactly 90
  // also shows that a single volley landed in this time.
  Seconds(1.05);
  EXPECT_EQ(near->HP, 90);
  EXPECT_EQ(near2->HP, 90);
  EXPECT_EQ(far->HP, 100);
  EXPECT_EQ(flyer->HP, 100) << "ground mode ignores flyers";
}

TEST_F(TowerTest, MineIgnoresFlyersAndGoesOffOnceForWalkersInItsRadius) {
  UnitTower* mine = MakeTower({30}, TowerType_::Mine);
  // The mine has two radii: a walker within 1 sets it off, and the blast then reaches out to 4.
  // The bystander at 3 therefore cannot trigger it but is hurt once the walker at 0.8 does.
  mine->stats[0].range = 1;
  mine->stats[0].aoeRadius = 4;
  mine->InitTower(0);
  UnitCreep* flyer = MakeCreep({0.5f, 0, 0}, true);
  Seconds(0.5);
  EXPECT_FALSE(mine->IsDestroyed());
  UnitCreep* bystander = MakeCreep({3, 0, 0});
  Seconds(0.5);
  EXPECT_FALSE(mine->IsDestroyed()) << "outside the trigger range";
  UnitCreep* walker = MakeCreep({0.8f, 0, 0});
  engine::Ref<UnitTower> ref(mine);
  Seconds(0.15);
  EXPECT_TRUE(Gone(ref));
  EXPECT_EQ(walker->HP, 90);
  EXPECT_EQ(bystander->HP, 90);
  EXPECT_EQ(flyer->HP, 100);
  EXPECT_EQ(Events().back(), "destroyed");
  EXPECT_EQ(Held(), (Ints{500, 50})) << "no refund for a destroyed tower";
}

TEST_F(TowerTest, DestroyedTowerCannotBeSoldAfterwards) {
  UnitTower* t = MakeTower({100});
  t->InitTower(0);
  engine::Ref<UnitTower> ref(t);
  t->ApplyDamage(1000);  // hit points run out
  // Running out of hit points may already have freed the tower, so each later call is guarded.
  // Where it still exists, the repeated Destroyed must not raise a second event.
  if (ref) ref->Destroyed(0);
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "destroyed"), 1);
  if (ref) ref->Sell();
  // Two seconds outlast the one-second takedown, so a wrongly accepted sale would have had time to
  // refund 50.
  Seconds(2);
  EXPECT_TRUE(Gone(ref));
  EXPECT_EQ(Held(), (Ints{500, 50}));
}

TEST_F(TowerTest, OnlyDamagingTypesDealDamage) {
  struct Case {
    TowerType_ type;
    bool deals;
  };
  for (const Case& c : std::vector<Case>{{TowerType_::Turret, true},
                                         {TowerType_::AOE, true},
                                         {TowerType_::Mine, true},
                                         {TowerType_::Support, false},
                                         {TowerType_::Resource, false},
                                         {TowerType_::Block, false}}) {
    UnitTower* t = MakeTower({10}, c.type);
    // The towers are neither initialised nor stepped, so the answer has to come from the type
    // alone.
    EXPECT_EQ(t->DealDamage(), c.deals) << static_cast<int>(c.type);
  }
}

TEST_F(TowerTest, ShippedTemplatesLoadAndTheGunUpgradesIntoItsNextTower) {
  struct Case {
    std::string path;
    TowerType_ type;
  };
  for (const Case& c : std::vector<Case>{{"TestTowers/Gun Tower 1", TowerType_::Turret},
                                         {"TestTowers/Gun Tower 2", TowerType_::Turret},
                                         {"TestTowers/Cannon Tower", TowerType_::AOE},
                                         {"TestTowers/Beacon Tower", TowerType_::Support},
                                         {"TestTowers/Mint Tower", TowerType_::Resource},
                                         {"TestTowers/Mine", TowerType_::Mine},
                                         {"TestTowers/Wall", TowerType_::Block}}) {
    UnitTower* t = engine::Assets::Load<UnitTower>(c.path);
    ASSERT_NE(t, nullptr) << c.path;
    EXPECT_EQ(t->type, c.type) << c.path;
    EXPECT_FALSE(t->stats.empty()) << c.path;
  }

  UnitTower* gunTemplate = engine::Assets::Load<UnitTower>("TestTowers/Gun Tower 1");
  // Upgrades run on a spawned copy, which leaves the loaded template unchanged.
  engine::SceneObject* obj =
      ObjectPoolManager::Spawn(&gunTemplate->Object(), {0, 0, 0}, engine::kIdentity, 0.0f);
  UnitTower* gun = obj->Get<UnitTower>();
  gun->InitTower(1);
  ASSERT_EQ(gun->Upgrade(0), "");
  Seconds(1.1);
  EXPECT_EQ(gun->ReadyToBeUpgrade(), 1);
  EXPECT_EQ(gun->GetCost(0), (Ints{60, 1}));
  engine::Ref<UnitTower> old(gun);
  // The first upgrade moved to the next stat in the same tower for 25 gold, so the pointer stayed
  // valid. This one replaces the tower for 60 gold and 1 crystal, leaving 415 and 49.
  ASSERT_EQ(gun->Upgrade(0), "");
  EXPECT_EQ(Held(), (Ints{500 - 25 - 60, 49}));
  EXPECT_TRUE(Gone(old));
}

}  // namespace
}  // namespace game
