/*
 * Checks how GARN's events are subscribed to, raised and announced. Handlers write what they
 * receive into one shared record, and the tests compare that record with the exact order they
 * expect. The events are static and outlive a test, so the fixtures reset them to keep subscribers
 * from leaking into the next one. A second fixture listens through EventTrace instead and walks a
 * table that pairs each raise operation with its event name and arguments. A last test pins the
 * physics layer numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event_trace.h"
#include "engine/core/static_reset.h"
#include "game/build/unit_tower.h"
#include "game/core/garn.h"
#include "game/game_fixture.h"
#include "game/waves/unit_creep.h"

namespace game {
namespace {

using engine::Json;

// One record shared by the listeners and the free handler, so that calls of different kinds keep
// their relative order. It lives as long as the program, which is why SetUp has to clear it.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// A subscriber the way interface objects are: a member handler per event it listens to.
struct Listener {
  // Prefix that tells the listeners apart in the record: tag a and value 1 give "a:1".
  std::string tag;
  std::function<void()> onLife;  // runs inside the handler, after the call is recorded
  void OnLife(int value) {
    // Recorded before onLife runs, so whatever a nested raise adds comes after this entry.
    Calls().push_back(tag + ":" + std::to_string(value));
    // Calling an empty std::function throws, and most listeners here leave it unset.
    if (onLife) onLife();
  }
  void OnGameOver(bool won) { Calls().push_back(tag + (won ? ":won" : ":lost")); }
};

// Takes the same argument as OnLife but needs no object, which exercises the form of Subscribe for
// plain functions.
void FreeLifeHandler(int value) { Calls().push_back("free:" + std::to_string(value)); }

class GarnEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drops subscribers left over from earlier tests before this one counts calls.
    engine::StaticReset::ResetAll();
    Calls().clear();
  }
  // The listeners are locals of the test body and are already gone at this point. Without the
  // reset, a later raise would call into destroyed objects.
  void TearDown() override { engine::StaticReset::ResetAll(); }
};

// The subscriptions go in as b, free, a, so the expected order cannot come from sorting by tag or
// from running plain functions first.
TEST_F(GarnEvents, ARaiseCallsEverySubscriberInSubscriptionOrderBeforeItReturns) {
  Listener a{"a"}, b{"b"};
  GARN::onLifeE.Subscribe<&Listener::OnLife>(&b);
  GARN::onLifeE.Subscribe(&FreeLifeHandler);
  GARN::onLifeE.Subscribe<&Listener::OnLife>(&a);
  GARN::onGameOverE.Subscribe<&Listener::OnGameOver>(&a);
  GARN::OnLife(-3);
  // Marks the moment the raise returned. All three life entries stand before it, so no call is put
  // off until later.
  Calls().push_back("after");
  GARN::OnGameOver(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"b:-3", "free:-3", "a:-3", "after", "a:won"}));
}

TEST_F(GarnEvents, ADoubleSubscriptionRunsTwiceAndUnsubscribingRemovesOneOfThem) {
  Listener a{"a"}, b{"b"};
  GARN::onLifeE.Subscribe<&Listener::OnLife>(&a);
  GARN::onLifeE.Subscribe<&Listener::OnLife>(&b);
  GARN::onLifeE.Subscribe<&Listener::OnLife>(&a);
  GARN::OnLife(1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a:1", "b:1", "a:1"}));

  Calls().clear();
  // The order was a, b, a. Removing the last leaves a, b; had the first gone instead, the record
  // would read b:2, a:2.
  GARN::onLifeE.Unsubscribe<&Listener::OnLife>(&a);  // the latest subscription goes
  GARN::OnLife(2);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a:2", "b:2"}));

  Calls().clear();
  GARN::onLifeE.Unsubscribe<&Listener::OnLife>(&a);
  // The line before took the last remaining entry of a. This call and the one for the free handler
  // find no match and must leave b in place.
  GARN::onLifeE.Unsubscribe<&Listener::OnLife>(&a);  // not subscribed any more: nothing happens
  GARN::onLifeE.Unsubscribe(&FreeLifeHandler);
  GARN::OnLife(3);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"b:3"}));
}

// Both listeners use the same methods, so only the object address separates them. Removing b from
// one event, or trying to on the other, must not touch a.
TEST_F(GarnEvents, HandlersAreToldApartByObjectAndByMethod) {
  Listener a{"a"}, b{"b"};
  GARN::onLifeE.Subscribe<&Listener::OnLife>(&a);
  GARN::onLifeE.Subscribe<&Listener::OnLife>(&b);
  GARN::onLifeE.Unsubscribe<&Listener::OnLife>(&b);
  GARN::onGameOverE.Subscribe<&Listener::OnGameOver>(&a);
  GARN::onGameOverE.Unsubscribe<&Listener::OnGameOver>(&b);  // b never subscribed here
  GARN::OnLife(5);
  GARN::OnGameOver(false);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a:5", "a:lost"}));
}

// A raise works on the subscribers present when it began: a handler that unsubscribes another,
// or subscribes a new one, changes the next raise, never the one running.
TEST_F(GarnEvents, ChangesMadeDuringARaiseCountFromTheNextRaise) {
  Listener a{"a"}, b{"b"}, c{"c"};
  // Runs inside the first raise, while b is still waiting for its turn. b gets that raise anyway,
  // and c has to wait for the next one.
  a.onLife = [&] {
    GARN::onLifeE.Unsubscribe<&Listener::OnLife>(&b);
    GARN::onLifeE.Subscribe<&Listener::OnLife>(&c);
  };
  GARN::onLifeE.Subscribe<&Listener::OnLife>(&a);
  GARN::onLifeE.Subscribe<&Listener::OnLife>(&b);
  GARN::OnLife(1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a:1", "b:1"}));

  Calls().clear();
  // Stops a from changing the subscribers again; otherwise each further raise would add c once
  // more.
  a.onLife = nullptr;
  GARN::OnLife(2);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a:2", "c:2"}));
}

TEST_F(GarnEvents, AHandlerMayUnsubscribeItselfAndRaiseAgainInsideARaise) {
  Listener a{"a"}, b{"b"};
  int depth = 0;
  // The outer raise records a:1, then a removes itself and raises 9, which reaches only b. After
  // that the outer raise carries on with b, so b:9 stands before b:1.
  a.onLife = [&] {
    GARN::onLifeE.Unsubscribe<&Listener::OnLife>(&a);
    // The depth check keeps a from raising without end in case the unsubscribe has no effect.
    if (depth++ == 0) GARN::OnLife(9);  // the nested raise no longer reaches a
  };
  GARN::onLifeE.Subscribe<&Listener::OnLife>(&a);
  GARN::onLifeE.Subscribe<&Listener::OnLife>(&b);
  GARN::OnLife(1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a:1", "b:9", "b:1"}));
  // Only b is left: a was removed from the event itself and not merely skipped in the nested
  // raise.
  EXPECT_EQ(GARN::onLifeE.SubscriberCount(), 1u);
}

// The listener is still alive during both raises, so an empty record can only mean that the reset
// removed its subscriptions.
TEST_F(GarnEvents, AStaticResetLeavesEveryEventWithoutSubscribers) {
  Listener a{"a"};
  GARN::onLifeE.Subscribe<&Listener::OnLife>(&a);
  GARN::onGameOverE.Subscribe<&Listener::OnGameOver>(&a);
  engine::StaticReset::ResetAll();
  GARN::OnLife(1);
  GARN::OnGameOver(true);
  EXPECT_TRUE(Calls().empty());
}

// Every raise operation reaches its own event and is announced under that event's name; some
// raise operations are named differently from their events.
class GarnAnnounced : public game::test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The observer gets the name and arguments of each announced event, without subscribing to any
    // event itself.
    observer_ = engine::EventTrace::AddObserver([this](const std::string& name, const Json& args) {
      seen.push_back({name, args});
    });
  }
  void TearDown() override {
    // The observer captures this fixture, so it has to go before the fixture does.
    engine::EventTrace::RemoveObserver(observer_);
    GameFixture::TearDown();
  }
  struct Seen {
    std::string name;
    Json args;
  };
  // Announcements in the order they arrive. The table test clears it before each case.
  std::vector<Seen> seen;

 private:
  int observer_ = 0;
};

// Counts calls for one list of parameter types, not for one event. Two events with the same
// parameter types share the counter, so their watches must not overlap.
template <class... Args>
struct Hits {
  static inline int count = 0;
  static void Hit(Args...) { ++count; }
};

// Subscribes a counter to the event and returns a function that ends the watch and gives the
// number of hits. The result refers to the event, so the event must outlive it, and it has to be
// called or the counter stays subscribed.
template <class... Args>
std::function<int()> Watch(GameEvent<Args...>& event) {
  Hits<Args...>::count = 0;
  event.Subscribe(&Hits<Args...>::Hit);
  return [&event] {
    // Removed before the count is read, so nothing of this watch is left on the event for the next
    // case.
    event.Unsubscribe(&Hits<Args...>::Hit);
    return Hits<Args...>::count;
  };
}

TEST_F(GarnAnnounced, EveryRaiseReachesItsOwnEventAndIsAnnouncedByThatEventsName) {
  // The object name and unitName differ on purpose, so the expected arguments show that both are
  // announced, each under its own key.
  ASSERT_TRUE(LoadObjects(R"json([
    {"name": "Gun Tower(Clone)", "components": [{"class": "UnitTower", "unitName": "Gun", "instanceID": 4}]},
    {"name": "Runner(Clone)", "components": [{"class": "UnitCreep", "unitName": "Runner", "instanceID": 7}]}])json"));
  auto* tower = engine::SceneManager::ActiveScene()->FindPath("Gun Tower(Clone)")->Get<UnitTower>();
  auto* creep = engine::SceneManager::ActiveScene()->FindPath("Runner(Clone)")->Get<UnitCreep>();
  Ability ability;
  ability.ID = 1;
  ability.name = "Atom";
  Perk perk;
  perk.ID = 3;
  perk.name = "Thick Walls";
  const Json towerArg = {{"object", "Gun Tower(Clone)"}, {"unitName", "Gun"}, {"instanceID", 4}};
  const Json creepArg = {{"object", "Runner(Clone)"}, {"unitName", "Runner"}, {"instanceID", 7}};
  const Json abilityArg = {{"ID", 1}, {"name", "Atom"}};

  // One row for each event. The watch is stored as a function and started just before its raise,
  // because rows with the same parameter types share one counter and starting a watch sets it to
  // zero.
  struct Case {
    std::string event;
    std::function<std::function<int()>()> watch;
    std::function<void()> raise;
    Json args;
  };
  const std::vector<Case> cases = {
      {"onGameMessageE",
       [] { return Watch(GARN::onGameMessageE); },
       [] { GARN::OnGameMessage("Invalid target for ability"); },
       {"Invalid target for ability"}},
      {"onLifeE", [] { return Watch(GARN::onLifeE); }, [] { GARN::OnLife(-5); }, {-5}},
      {"onFastForwardE",
       [] { return Watch(GARN::onFastForwardE); },
       [] { GARN::OnFastForward(true); },
       {true}},
      {"onGameOverE", [] { return Watch(GARN::onGameOverE); }, [] { GARN::OnGameOver(false); }, {false}},
      {"onNewWaveE", [] { return Watch(GARN::onNewWaveE); }, [] { GARN::OnNewWave(2); }, {2}},
      {"onWaveClearedE", [] { return Watch(GARN::onWaveClearedE); }, [] { GARN::OnWaveCleared(1); }, {1}},
      {"onEnableSpawnE", [] { return Watch(GARN::onEnableSpawnE); }, [] { GARN::OnEnableSpawn(); },
       Json::array()},
      {"onSpawnTimerE", [] { return Watch(GARN::onSpawnTimerE); }, [] { GARN::OnSpawnTimer(12.5f); }, {12.5}},
      {"onResourceE", [] { return Watch(GARN::onResourceE); },
       [] {
         // The event has a single argument that is itself a list, so the expected JSON is an array
         // inside the array of arguments.
         GARN::OnResource({-30, 0});
       },
       Json::array({Json::array({-30, 0})})},
      {"onDragNDropE", [] { return Watch(GARN::onDragNDropE); }, [] { GARN::OnDragNDrop(true); }, {true}},
      {"onNewBuildableTowerE",
       [] { return Watch(GARN::onNewBuildableTowerE); },
       [&] { GARN::OnNewBuildableTower(tower); },
       {towerArg}},
      {"onNewUnitE", [] { return Watch(GARN::onNewUnitE); }, [&] { GARN::OnNewUnit(creep); }, {creepArg}},
      {"onUnitDamagedE",
       [] { return Watch(GARN::onUnitDamagedE); },
       [&] { GARN::OnUnitDamaged(tower); },
       {towerArg}},
      {"onCreepDestroyedE",
       [] { return Watch(GARN::onCreepDestroyedE); },
       [&] { GARN::OnUnitCreepDestroyed(creep); },
       {creepArg}},
      {"onCreepDestinationE",
       [] { return Watch(GARN::onCreepDestinationE); },
       [&] { GARN::OnCreepDestination(creep); },
       {creepArg}},
      {"onTowerConstructingE",
       [] { return Watch(GARN::onTowerConstructingE); },
       [&] { GARN::OnTowerConstructing(tower); },
       {towerArg}},
      {"onTowerConstructedE",
       [] { return Watch(GARN::onTowerConstructedE); },
       [&] { GARN::OnTowerConstructed(tower); },
       {towerArg}},
      {"onTowerUpgradingE",
       [] { return Watch(GARN::onTowerUpgradingE); },
       [&] { GARN::OnTowerUpgrading(tower); },
       {towerArg}},
      {"onTowerUpgradedE",
       [] { return Watch(GARN::onTowerUpgradedE); },
       [&] { GARN::OnTowerUpgraded(tower); },
       {towerArg}},
      {"onTowerSoldE",
       [] { return Watch(GARN::onTowerSoldE); },
       [&] { GARN::OnTowerSold(tower); },
       {towerArg}},
      {"onTowerDestroyedE",
       [] { return Watch(GARN::onTowerDestroyedE); },
       [&] { GARN::OnUnitTowerDestroyed(tower); },
       {towerArg}},
      {"onNewAbilityE",
       [] { return Watch(GARN::onNewAbilityE); },
       [&] { GARN::OnNewAbility(&ability); },
       {abilityArg}},
      {"onAbilityActivatedE",
       [] { return Watch(GARN::onAbilityActivatedE); },
       [&] { GARN::OnAbilityActivated(&ability); },
       {abilityArg}},
      {"onAbilitySelectingTargetE",
       [] { return Watch(GARN::onAbilitySelectingTargetE); },
       [] { GARN::OnAbilityTargetSelectModeE(true); },
       {true}},
      {"onAbilityReadyE",
       [] { return Watch(GARN::onAbilityReadyE); },
       [&] { GARN::OnAbilityReady(&ability); },
       {abilityArg}},
      {"onEnergyFullE", [] { return Watch(GARN::onEnergyFullE); }, [] { GARN::OnEnergyFull(); },
       Json::array()},
      {"onFPSModeE", [] { return Watch(GARN::onFPSModeE); }, [] { GARN::OnFPSMode(false); }, {false}},
      {"onFPSShootE", [] { return Watch(GARN::onFPSShootE); }, [] { GARN::OnFPSShoot(); }, Json::array()},
      {"onFPSReloadE", [] { return Watch(GARN::onFPSReloadE); }, [] { GARN::OnFPSReload(true); }, {true}},
      {"onFPSSwitchWeaponE", [] { return Watch(GARN::onFPSSwitchWeaponE); },
       [] { GARN::OnFPSSwitchWeapon(); }, Json::array()},
      {"onFPSSwitchCameraE", [] { return Watch(GARN::onFPSSwitchCameraE); },
       [] { GARN::OnFPSSwitchCamera(); }, Json::array()},
      {"onPerkPurchasedE",
       [] { return Watch(GARN::onPerkPurchasedE); },
       [&] { GARN::OnPerkPurchased(&perk); },
       {{{"ID", 3}, {"name", "Thick Walls"}}}},
      {"onPerkPointE", [] { return Watch(GARN::onPerkPointE); }, [] { GARN::OnPerkPoint(); }, Json::array()},
  };
  // Guards against rows being lost. The number has to change whenever a row is added or removed.
  ASSERT_EQ(cases.size(), 33u);
  for (const Case& c : cases) {
    // With the list emptied here, a size of 1 below means that this raise announced one event and
    // no second one.
    seen.clear();
    std::function<int()> hits = c.watch();
    c.raise();
    // Reading the hits also unsubscribes the counter, so it is gone even if the assertion after it
    // ends the test.
    EXPECT_EQ(hits(), 1) << c.event;
    ASSERT_EQ(seen.size(), 1u) << c.event;
    EXPECT_EQ(seen[0].name, c.event);
    EXPECT_EQ(seen[0].args, c.args) << c.event;
  }
}

TEST_F(GarnAnnounced, ARaiseIsAnnouncedBeforeItsSubscribersRunSoNestedRaisesFollowIt) {
  Listener a{"a"};
  // Raises a second event from inside the handler of the first. If the announcement came after the
  // subscribers, onGameOverE would be first in the list.
  a.onLife = [] { GARN::OnGameOver(false); };
  GARN::onLifeE.Subscribe<&Listener::OnLife>(&a);
  GARN::OnLife(-1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].name, "onLifeE");
  EXPECT_EQ(seen[1].name, "onGameOverE");
}

// The first six layers run from 31 down to 26 without a gap or repeat, and the UI layer stands
// apart at 5, so no two of these getters share a number.
TEST(GarnLayers, TheGameUsesFixedPhysicsLayers) {
  EXPECT_EQ(GARN::GetLayerCreep(), 31);
  EXPECT_EQ(GARN::GetLayerCreepF(), 30);
  EXPECT_EQ(GARN::GetLayerTower(), 29);
  EXPECT_EQ(GARN::GetLayerShootObject(), 28);
  EXPECT_EQ(GARN::GetLayerPlatform(), 27);
  EXPECT_EQ(GARN::GetLayerTerrain(), 26);
  EXPECT_EQ(GARN::GetLayerUI(), 5);
}

}  // namespace
}  // namespace game
