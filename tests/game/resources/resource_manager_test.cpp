/*
 * Loads small levels holding a resource manager and checks its values, what it announces and what
 * it carries from one level to the next. LoadLevel builds the scene, runs Init and subscribes a
 * listener, in that order, so a test hears only what happens after set-up. Changes go through the
 * manager's static calls or, for regeneration, through frames of game time. Tests then compare the
 * live values with the recorded announcements, which can differ, as when a spend is clamped at
 * zero. Lists have one entry per resource, Gold at index 0 and Crystal at 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/scene_object.h"
#include "game/core/databases.h"
#include "game/core/garn.h"
#include "game/game_fixture.h"
#include "game/perks/perk_manager.h"
#include "game/resources/resource_manager.h"

namespace game {
namespace {

using Ints = std::vector<int>;
using Floats = std::vector<float>;

// Every change the manager announces.
std::vector<Ints>& Heard() {
  // One list outlives all the tests in the process, so SetUp has to empty it before each of them.
  static std::vector<Ints> v;
  return v;
}
// A plain function, so that LoadLevel can name the same listener when it unsubscribes and
// subscribes.
void OnResource(const Ints& changes) { Heard().push_back(changes); }

// The shipped database has two resources: Gold, then Crystal.
class ResourceManagerTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Heard().clear();
  }

  // A level holding one resource manager with these field overrides (and whatever else is given),
  // set up as the level controller would.
  void LoadLevel(const std::string& managerFields, const std::string& moreObjects = "") {
    // The leading comma is added only when there is something to join, since an empty field or
    // object would make the JSON invalid.
    std::string fields = managerFields.empty() ? "" : ", " + managerFields;
    std::string more = moreObjects.empty() ? "" : ", " + moreObjects;
    ASSERT_TRUE(LoadObjects(R"([{"name": "Resources", "components": [{"class": "ResourceManager")" + fields +
                            "}]}" + more + "]"));
    // Init comes after the load because it needs the manager object to be in the scene.
    ResourceManager::Init();
    ASSERT_NE(ResourceManager::Instance(), nullptr);
    // Some tests load several levels. Removing the listener first keeps it subscribed once, so
    // that a change is not recorded twice.
    GARN::onResourceE.Unsubscribe(&OnResource);
    GARN::onResourceE.Subscribe(&OnResource);
  }

  // Copies the current values out, so a later change to the live list does not alter a result
  // already taken.
  static Ints Values() {
    Ints out;
    for (const Rsc& rsc : ResourceManager::GetResourceList()) out.push_back(rsc.value);
    return out;
  }

  // One second of game time in frames the clock adds up exactly, so ticks land on whole seconds.
  void OneSecond() { world.Frames(4, 0.25); }
};

TEST_F(ResourceManagerTest, SetUpClonesTheDatabaseAndStartsFromTheStartingValuesItHas) {
  LoadLevel(R"("startingValueList": [150])");
  std::vector<Rsc>& list = ResourceManager::GetResourceList();
  ASSERT_EQ(ResourceManager::GetResourceCount(), 2);
  EXPECT_EQ(list[0].name, "Gold");
  EXPECT_EQ(list[1].name, "Crystal");
  EXPECT_EQ(Values(), (Ints{150, 0})) << "a resource past the starting list keeps the database's value";
  EXPECT_EQ(ResourceManager::GetInitialValueList(), (Ints{150, 0}));
  // Writes through the live list to show that the shared database record stays at 0.
  list[0].value = 7;
  EXPECT_EQ(ResourceDB::Load()[0].value, 0) << "the records are the level's own copies";
  EXPECT_EQ(&ResourceManager::GetResourceList(), &list) << "the live list, not a copy";
  EXPECT_TRUE(Heard().empty()) << "setting up announces nothing";
}

TEST_F(ResourceManagerTest, SufficiencyNamesTheFirstResourceShortAndRejectsListsOfTheWrongLength) {
  LoadLevel(R"("startingValueList": [100, 20])");
  struct Case {
    Ints cost;
    int expected;
  };
  // The answer is -1 when everything can be paid, otherwise the index of the first resource short,
  // and -99 for a list of the wrong length. Having exactly the cost is enough, as with 100 and 20.
  // A cost of 150 and 30 is short of both and names 0.
  for (const Case& c : std::vector<Case>{{{50, 20}, -1},
                                         {{100, 20}, -1},
                                         {{0, 0}, -1},
                                         {{50, 30}, 1},
                                         {{150, 30}, 0},
                                         {{101, 0}, 0},
                                         {{50}, -99},
                                         {{}, -99},
                                         {{1, 2, 3}, -99}}) {
    EXPECT_EQ(ResourceManager::HasSufficientResource(c.cost), c.expected) << ::testing::PrintToString(c.cost);
  }
  // The caller's length first, then the number of resource types.
  EXPECT_EQ(log.Count("error, resource number doesnt match!    1     2"), 1);
  EXPECT_EQ(log.Count("error, resource number doesnt match!    0     2"), 1);
  EXPECT_EQ(log.Count("error, resource number doesnt match!    3     2"), 1);
  // Asking about a cost, even a malformed one, spends nothing.
  EXPECT_EQ(Values(), (Ints{100, 20}));
  EXPECT_TRUE(Heard().empty());
}

TEST_F(ResourceManagerTest, SpendingSubtractsStopsAtZeroAndAnnouncesTheChangesAsAsked) {
  LoadLevel(R"("startingValueList": [100, 20])");
  ResourceManager::SpendResource({30, 0});
  EXPECT_EQ(Values(), (Ints{70, 20}));
  // Gold would go to 70 - 500 = -430 and is held at 0. Listeners still hear -500, so adding up
  // announcements does not always give the value held.
  ResourceManager::SpendResource({500, 5});
  EXPECT_EQ(Values(), (Ints{0, 15}));
  EXPECT_EQ(Heard(), (std::vector<Ints>{{-30, 0}, {-500, -5}})) << "the change before the clamp at 0";
}

TEST_F(ResourceManagerTest, AStoredCostPaidTwiceStaysACost) {
  // A repeatable purchase hands over the same stored list each time; a spend that negated it in
  // place would make the second purchase pay out.
  LoadLevel(R"("startingValueList": [100, 20])", R"({"name": "Perks", "components": [{"class": "PerkManager",
      "rscGain": [1.0, 1.0]}]})");
  // Two payments take 100 to 40 and 20 to 10.
  const Ints cost = {30, 5};
  ResourceManager::SpendResource(cost);
  ResourceManager::SpendResource(cost);
  EXPECT_EQ(cost, (Ints{30, 5}));
  EXPECT_EQ(Values(), (Ints{40, 10}));
  const Ints reward = {10, 1};
  // A perk gain of 1.0 doubles the reward, so 10 and 1 are added and announced as 20 and 2 while
  // the caller's list stays as it was.
  ResourceManager::GainResource(reward);
  EXPECT_EQ(reward, (Ints{10, 1})) << "the bonus goes into the manager's copy";
  EXPECT_EQ(Values(), (Ints{60, 12}));
  EXPECT_EQ(Heard(), (std::vector<Ints>{{-30, -5}, {-30, -5}, {20, 2}}));
}

TEST_F(ResourceManagerTest, ListsOfTheWrongLengthChangeNothingAndAnnounceNothing) {
  LoadLevel(R"("startingValueList": [100, 20])");
  ResourceManager::SpendResource({30});
  ResourceManager::GainResource({30, 1, 1});
  // The inner gain is given the wrong length as well, so the check is covered when it is called
  // directly.
  ResourceManager::GainResource_({30}, {}, false, 1);
  ResourceManager::SetResourceValue({5});
  EXPECT_EQ(Values(), (Ints{100, 20}));
  EXPECT_TRUE(Heard().empty());
  // Counts the shared start of the message, so a log line from any of the four calls would be
  // found.
  EXPECT_EQ(log.Count("error, resource number doesnt match!"), 1) << "only the set logs";
}

TEST_F(ResourceManagerTest, GainsTakeThePerkBonusPlusTheCallersOnlyWhereThePerksHaveAnEntry) {
  struct Case {
    const char* what;
    Floats perkGain;  // empty: no perk manager in the level
    Ints rscL;
    Floats mulL;
    bool useMul;
    Ints added;
  };
  // The two bonuses are added together before multiplying: 8 x (1 + 0.25 + 0.25) = 12, not 8 x
  // 1.25 x 1.25 = 12.5. Past the end of the caller's list only the perk's part counts, as in 8 x
  // (1 + 0.5) = 12. The fraction is dropped, so 3 x 1.5 = 4.5 adds 4.
  const std::vector<Case> cases = {
      {"perk 0.1 plus the caller's 0.5, whole part of 1.6 x 10",
       {0.1f, 0},
       {10, 10},
       {0.5f, 0},
       true,
       {16, 10}},
      {"no perk manager: no bonus, the caller's neither", {}, {10, 10}, {0.5f, 0.5f}, true, {10, 10}},
      {"bonus off", {0.1f, 0}, {10, 10}, {0.5f, 0}, false, {10, 10}},
      {"a short caller's list adds nothing past its end", {0.25f, 0.5f}, {8, 8}, {0.25f}, true, {12, 12}},
      {"a perk list shorter than the resources leaves the rest plain",
       {0.5f},
       {8, 8},
       {0.5f, 0.5f},
       true,
       {16, 8}},
      {"the whole part, towards zero", {0.5f, 0}, {3, 7}, {}, true, {4, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string perks;
    // An empty gain list leaves the perk manager out of the scene altogether, which is a different
    // case from one whose gains are 0.
    if (!c.perkGain.empty()) {
      perks = R"({"name": "Perks", "components": [{"class": "PerkManager", "rscGain": [)";
      for (std::size_t i = 0; i < c.perkGain.size(); ++i)
        perks += (i ? ", " : "") + std::to_string(c.perkGain[i]);
      perks += "]}]}";
    }
    LoadLevel(R"("startingValueList": [1, 2])", perks);
    // All the cases share one SetUp, so the gains heard in the case before have to be dropped
    // here.
    Heard().clear();
    ResourceManager::GainResource(c.rscL, c.mulL, c.useMul);
    EXPECT_EQ(Values(), (Ints{1 + c.added[0], 2 + c.added[1]}));
    // Listeners hear the amount with the bonus included, not the amount the caller passed.
    EXPECT_EQ(Heard(), (std::vector<Ints>{c.added}));
  }
}

TEST_F(ResourceManagerTest, SettingValuesClampsNegativesAndAnnouncesNothing) {
  LoadLevel("");
  // Setting replaces the values rather than adding to them, and -5 becomes 0.
  ResourceManager::SetResourceValue({-5, 40});
  EXPECT_EQ(Values(), (Ints{0, 40}));
  EXPECT_TRUE(Heard().empty());
}

TEST_F(ResourceManagerTest, WithoutAManagerNothingIsHeldAndNothingChanges) {
  ASSERT_TRUE(LoadObjects(R"([{"name": "Menu"}])"));
  ResourceManager::Init();
  EXPECT_EQ(ResourceManager::GetResourceCount(), 0);
  EXPECT_TRUE(ResourceManager::GetResourceList().empty());
  // With no manager there are no resource types, so an empty cost has the right length and counts
  // as affordable.
  EXPECT_EQ(ResourceManager::HasSufficientResource({}), -1);
  ResourceManager::GainResource({});
  ResourceManager::SpendResource({});
  // Even a win leaves nothing to carry when there is no manager to read values from.
  ResourceManager::OnGameOver(true);
  EXPECT_TRUE(ResourceManager::GetLastLevelValueList().empty());
}

TEST_F(ResourceManagerTest, RegenerationPaysWholeUnitsOnTheTicksTheyAccumulate) {
  // Gold gathers 0.4 a tick and pays when a whole unit is there: 1.2 on tick 3 pays 1 and keeps
  // 0.2, which reaches 1.0 on tick 5. Crystal gathers 2.5, so it pays 2, keeps 0.5 and pays 3 on
  // the next tick.
  LoadLevel(R"("enableRscGen": true, "rscGenRateList": [0.4, 2.5])");
  std::vector<int> goldTicks;
  Ints crystalPerTick;
  for (int tick = 1; tick <= 10; ++tick) {
    Heard().clear();
    OneSecond();
    ASSERT_LE(Heard().size(), 1u) << "one gain per tick at most, tick " << tick;
    // Crystal pays on every tick, so an announcement alone does not mean that Gold was paid.
    if (!Heard().empty() && Heard()[0][0] > 0) goldTicks.push_back(tick);
    crystalPerTick.push_back(Heard().empty() ? 0 : Heard()[0][1]);
  }
  EXPECT_EQ(goldTicks, (std::vector<int>{3, 5, 8, 10}));
  EXPECT_EQ(crystalPerTick, (Ints{2, 3, 2, 3, 2, 3, 2, 3, 2, 3}));
  EXPECT_EQ(Values(), (Ints{4, 25}));
  // Ten ticks of 0.4 make 4 whole units and leave nothing over, apart from float rounding.
  EXPECT_NEAR(ResourceManager::Instance()->rscGenAccumulator[0], 0.0, 1e-4);
}

TEST_F(ResourceManagerTest, RegenerationStandsStillWhilePausedAndAnnouncesNothingBetweenPayouts) {
  // A short rate list: Crystal has no entry and never regenerates.
  LoadLevel(R"("enableRscGen": true, "rscGenRateList": [0.5])");
  OneSecond();
  EXPECT_TRUE(Heard().empty()) << "half a unit is not paid";
  EXPECT_NEAR(ResourceManager::Instance()->rscGenAccumulator[0], 0.5, 1e-6);
  engine::Time::SetTimeScale(0);
  // These frames would be 125 seconds at normal speed, enough for 62 units of Gold if regeneration
  // ignored the pause.
  world.Frames(500, 0.25);
  EXPECT_TRUE(Heard().empty());
  EXPECT_NEAR(ResourceManager::Instance()->rscGenAccumulator[0], 0.5, 1e-6);
  engine::Time::SetTimeScale(1);
  // The half unit kept through the pause and this second's half make the one unit paid.
  OneSecond();
  EXPECT_EQ(Heard(), (std::vector<Ints>{{1, 0}}));
  EXPECT_EQ(Values(), (Ints{1, 0}));
}

TEST_F(ResourceManagerTest, PerkRegenerationAddsToTheRateAndThePerkGainBonusAppliesToThePayout) {
  // Crystal's own rate is 0, so what it pays comes from the perk alone.
  LoadLevel(R"("enableRscGen": true, "rscGenRateList": [1, 0])",
            R"({"name": "Perks", "components": [{"class": "PerkManager", "rscRegen": [1, 0.5],
                "rscGain": [0.5, 0]}]})");
  OneSecond();
  OneSecond();
  // Gold: 2 a second, times 1.5; Crystal: 0.5 a second, paid every other second.
  EXPECT_EQ(Heard(), (std::vector<Ints>{{3, 0}, {3, 1}}));
}

TEST_F(ResourceManagerTest, TheControllerSetsUpAManagerCreatedAfterItAndItsRegenerationRuns) {
  // The controller is listed before the manager, and the test does not call Init itself, so the
  // values below show that the controller did.
  ASSERT_TRUE(LoadObjects(R"([{"name": "Level", "components": [{"class": "GameControl"}]},
    {"name": "Resources", "components": [{"class": "ResourceManager", "startingValueList": [10, 1],
                                          "enableRscGen": true, "rscGenRateList": [1, 0]}]}])"));
  ASSERT_NE(ResourceManager::Instance(), nullptr);
  EXPECT_EQ(Values(), (Ints{10, 1}));
  OneSecond();
  OneSecond();
  // Two ticks at 1 a second on top of the starting 10.
  EXPECT_EQ(Values(), (Ints{12, 1}));
  EXPECT_FALSE(log.Contains("Routine not started: Resources is inactive"))
      << "no routine started before the manager was active";
}

TEST_F(ResourceManagerTest, AWinCarriesTheEndValuesAndARestartCarriesTheStartValues) {
  // The first level starts from its own values; carrying matters from the second on.
  LoadLevel(R"("startingValueList": [100, 5])");
  ResourceManager::GainResource({30, 0});
  // Only a win stores the values the level ended with, here 100 + 30 and 5.
  ResourceManager::OnGameOver(true);
  EXPECT_EQ(ResourceManager::GetLastLevelValueList(), (Ints{130, 5}));

  LoadLevel(R"("carryFromLastScene": true, "startingValueList": [999, 999])");
  EXPECT_EQ(Values(), (Ints{130, 5})) << "the carried values, not the starting list";
  EXPECT_EQ(ResourceManager::GetInitialValueList(), (Ints{130, 5}));
  ResourceManager::SpendResource({100, 5});
  // The level ends at 30 and 0, but a loss leaves the stored list alone.
  ResourceManager::OnGameOver(false);
  EXPECT_EQ(ResourceManager::GetLastLevelValueList(), (Ints{130, 5})) << "a loss remembers nothing";

  // Has to come before the next load, which reads the stored list. It puts back the values this
  // level started with, so what was spent in the lost attempt returns.
  ResourceManager::OnRestartLevel();
  LoadLevel(R"("carryFromLastScene": true, "startingValueList": [999, 999])");
  EXPECT_EQ(Values(), (Ints{130, 5})) << "the restarted level starts as it started before";
  ResourceManager::GainResource({1, 1});
  ResourceManager::OnGameOver(true);

  // Without the carry flag Gold starts from the list and Crystal from the database's 0. The stored
  // 131 and 6 stay for a later level that does carry.
  LoadLevel(R"("startingValueList": [7])");
  EXPECT_EQ(Values(), (Ints{7, 0})) << "a level that does not carry ignores the remembered values";
  EXPECT_EQ(ResourceManager::GetLastLevelValueList(), (Ints{131, 6}));
}

}  // namespace
}  // namespace game
