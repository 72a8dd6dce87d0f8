/*
 * Drives one creep along a small fixed path and checks movement, arrival, destruction and rewards.
 * Level builds the scene text, and Load turns it into a live path, resources and a creep, in that
 * order, so a test calls Load before it touches path or creep. Step then advances the world by
 * fixed steps, and the tests read the creep's position, section indices and remaining distance.
 * Arrival and destruction events land in two static lists, which SetUp empties before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/vector_math.h"
#include "engine/physics/colliders.h"
#include "game/core/game_control.h"
#include "game/core/garn.h"
#include "game/game_fixture.h"
#include "game/grid/path_td.h"
#include "game/grid/sub_path.h"
#include "game/resources/resource_manager.h"
#include "game/waves/unit_creep.h"

namespace game::test {
namespace {

using engine::Vec3;
using Route = std::vector<Vec3>;

// Start (0,0,0) -> B (3,0,0) -> a chain (3,0,4), (3,0,6), (6,0,6) -> End (6,0,8): 3 + 4 + 2 + 3 + 2 = 14.
std::string Level(const std::string& pathFields, const std::string& creepFields, int life = 10) {
  // Both field strings are spliced in directly after an existing field, so each must be empty or
  // begin with a comma, as in , "lifeCost": 3. Mini is inactive and serves only as the template
  // for units released on destruction.
  return R"([
    {"name": "Control", "components": [{"class": "GameControl", "timeStep": 0.02, "playerLife": )" +
         std::to_string(life) + R"(}]},
    {"name": "Resources", "components": [{"class": "ResourceManager", "startingValueList": [0, 0]}]},
    {"name": "Start", "position": [0, 0, 0]},
    {"name": "B", "position": [3, 0, 0]},
    {"name": "Chain", "position": [3, 0, 4], "components": [{"class": "WPSubPath", "posList": [[3, 0, 4], [3, 0, 6], [6, 0, 6]]}]},
    {"name": "End", "position": [6, 0, 8]},
    {"name": "Path", "components": [{"class": "PathTD", "createPathLine": false, "dynamicOffset": 0)" +
         pathFields + R"(, "wpList": [{"ref": "Start"}, {"ref": "B"}, {"ref": "Chain"}, {"ref": "End"}]}]},
    {"name": "Mini", "active": false, "components": [{"class": "UnitCreep", "unitName": "Mini", "moveSpeed": 50}]},
    {"name": "Creep", "components": [{"class": "UnitCreep", "unitName": "Creep", "defaultHP": 100, "moveSpeed": 50)" +
         creepFields + R"(}]}
  ])";
}

class CreepTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The lists are static and outlive a fixture object, so entries from the previous test would
    // otherwise be counted in this one.
    arrived.clear();
    destroyedList.clear();
    // SetUp runs once per test and nothing here unsubscribes afterwards. Removing the handler
    // first keeps a single registration, so one arrival adds one entry.
    GARN::onCreepDestinationE.Unsubscribe(&OnArrived);
    GARN::onCreepDestinationE.Subscribe(&OnArrived);
    GARN::onCreepDestroyedE.Unsubscribe(&OnDestroyed);
    GARN::onCreepDestroyedE.Subscribe(&OnDestroyed);
  }

  // Loads the level, sets up the path and the resources, and puts the creep on the path.
  void Load(const std::string& pathFields = "", const std::string& creepFields = "", int life = 10) {
    ASSERT_TRUE(LoadObjects(Level(pathFields, creepFields, life)));
    path = engine::Scene::Find<PathTD>();
    path->Init();
    ResourceManager::Init();
    creep = engine::Scene::Find<UnitCreep>();
    // The scene holds two UnitCreep components, so the name confirms that Find returned the active
    // one and not Mini.
    ASSERT_TRUE(creep && creep->unitName == "Creep");
    // Turns false once the creep is gone, which the raw pointer cannot show. Tests that outlast
    // the creep check this reference instead.
    self = creep;
    creep->Init(path, 7, 2);
  }

  // One frame holding exactly one fixed step (the step is 0.02 s, so a speed of 50 walks 1 a step).
  void Step(int n = 1) { world.Frames(n, 0.02); }

  Vec3 Pos() const { return creep->GetTransform().Position(); }

  std::vector<int> Resources() const {
    std::vector<int> out;
    for (const Rsc& r : ResourceManager::GetResourceList()) out.push_back(r.value);
    return out;
  }

  // The values given, then zeros for the other resource types of the level.
  static std::vector<int> Padded(std::vector<int> values) {
    // With two resource types {5} becomes {5, 0} and {} becomes {0, 0}. The count is asked for
    // because the level may hold more types than it lists values for.
    values.resize(static_cast<std::size_t>(ResourceManager::GetResourceCount()), 0);
    return values;
  }

  static void OnArrived(UnitCreep* c) { arrived.push_back(c); }
  static void OnDestroyed(UnitCreep* c) { destroyedList.push_back(c); }
  static inline std::vector<UnitCreep*> arrived;
  static inline std::vector<UnitCreep*> destroyedList;

  PathTD* path = nullptr;
  UnitCreep* creep = nullptr;
  engine::Ref<UnitCreep> self;
};

TEST_F(CreepTest, SetUpMarksACreepOnItsLayerWithAColliderAndTheWholePathAhead) {
  Load();
  EXPECT_TRUE(creep->isCreep);
  EXPECT_EQ(creep->Object().Layer(), GARN::GetLayerCreep());
  EXPECT_NE(creep->Object().Get<engine::Collider>(), nullptr)
      << "a collider is added when authored without one";
  EXPECT_EQ(creep->instanceID, 7);
  EXPECT_EQ(creep->waveID, 2);
  // Index 0 is the start the creep stands on, so the first section to walk is 1, which is B.
  EXPECT_EQ(creep->waypointID, 1);
  EXPECT_EQ(creep->subPath, (Route{{3, 0, 0}}));
  EXPECT_FLOAT_EQ(creep->GetDistFromDestination(), 14.0f);
  ASSERT_GE(ResourceManager::GetResourceCount(), 2);
  auto count = static_cast<std::size_t>(ResourceManager::GetResourceCount());
  EXPECT_EQ(creep->valueRscMin.size(), count) << "rewards cover every resource type";
  EXPECT_EQ(creep->valueRscMax.size(), count);
}

TEST_F(CreepTest, WalksEverySectionPointInFixedStepsCountingDownTheDistance) {
  Load();
  std::vector<Vec3> visited;
  float lastDist = creep->GetDistFromDestination();
  // The path is 14 long at 1 a step, so 40 leaves ample room, and the bound ends the loop if the
  // creep never arrives.
  for (int i = 0; i < 40 && !creep->destroyed; ++i) {
    Step();
    if (creep->destroyed) break;
    visited.push_back(Pos());
    EXPECT_LE(creep->GetDistFromDestination(), lastDist);
    lastDist = creep->GetDistFromDestination();
  }
  // Lands exactly on each point, then counts it as reached on the next step.
  for (Vec3 point : Route{{3, 0, 0}, {3, 0, 4}, {3, 0, 6}, {6, 0, 6}}) {
    // Exact comparison works because each leg is a whole number of steps long: 3, 4, 2, 3 and 2.
    EXPECT_NE(std::find(visited.begin(), visited.end(), point), visited.end()) << point.x << "," << point.z;
  }
  EXPECT_TRUE(creep->destroyed);
  EXPECT_EQ(arrived.size(), 1u);
  EXPECT_TRUE(destroyedList.empty()) << "arriving is not being destroyed";
  // One arrival at the default cost takes the life from 10 to 9.
  EXPECT_EQ(GameControl::GetPlayerLife(), 9);
  // Turned towards the last leg (+z) as it went.
  EXPECT_GT(creep->GetTransform().Forward().z, 0.7f);
}

TEST_F(CreepTest, SpeedSlowStunAndStandingToAttackDecideHowFarAStepGoes) {
  struct Case {
    const char* name;
    float speed;
    float slow;
    bool stunned;
    bool holdsTarget;
    float moved;
  } cases[] = {
      {"full speed", 50, 1, false, false, 1.0f}, {"slowed", 50, 0.5f, false, false, 0.5f},
      {"stunned", 50, 1, true, false, 0.0f},     {"standing to attack", 50, 1, false, true, 0.0f},
      {"no speed", 0, 1, false, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reloading gives each case a fresh creep at x = 0, so the x read after one step is the
    // distance moved. That distance is speed times slow times 0.02: 50 * 0.5 * 0.02 = 0.5.
    Load();
    creep->moveSpeed = c.speed;
    creep->slowMultiplier = c.slow;
    creep->stunned = c.stunned;
    if (c.holdsTarget) {
      creep->type = CreepType_::Offense;
      creep->stopToAttack = true;
      creep->target = creep;  // any live unit will do
    }
    engine::Quat before = creep->GetTransform().Rotation();
    float dist = creep->GetDistFromDestination();
    Step();
    EXPECT_NEAR(Pos().x, c.moved, 1e-4f);
    EXPECT_NEAR(dist - creep->GetDistFromDestination(), c.moved, 1e-4f);
    // Even a full step of 1 falls short of B at 3, so no point may be counted as reached.
    EXPECT_EQ(creep->subWaypointID, 0);
    if (c.speed == 0) {
      EXPECT_EQ(creep->GetTransform().Rotation(), before) << "a creep that cannot move never turns";
    }
  }
}

TEST_F(CreepTest, DestinationCostsLifeAndLosesTheLevelAtZero) {
  Load("", R"(, "lifeCost": 3)", 2);
  Step(30);
  // A cost of 3 against a life of 2 must stop at 0 and not go to -1.
  EXPECT_EQ(GameControl::GetPlayerLife(), 0);
  EXPECT_TRUE(GameControl::IsGameOver());
  EXPECT_FALSE(GameControl::HasPlayerWon());
  EXPECT_EQ(Resources(), Padded({})) << "no reward for arriving";
  Step();
  EXPECT_FALSE(self) << "no pool owns it, so it is gone after its (absent) animation";
}

TEST_F(CreepTest, FlyingCreepCrossesEachSectionStraightOnItsOwnLayer) {
  Load("", R"(, "flying": true)");
  EXPECT_EQ(creep->Object().Layer(), GARN::GetLayerCreepF());
  std::vector<Vec3> visited;
  bool sawChain = false;
  for (int i = 0; i < 40 && !creep->destroyed; ++i) {
    Step();
    visited.push_back(Pos());
    // Section 2 is the chain, the only one with a middle point to leave out.
    if (creep->waypointID == 2) {
      sawChain = true;
      EXPECT_EQ(creep->subPath, (Route{{3, 0, 4}, {6, 0, 6}})) << "only the chain's ends";
    }
  }
  EXPECT_TRUE(sawChain);
  EXPECT_EQ(std::find(visited.begin(), visited.end(), Vec3(3, 0, 6)), visited.end()) << "the corner is cut";
  bool crossedDiagonally = false;
  // The straight line from (3,0,4) to (6,0,6) passes through the middle of this box, near
  // (4.5,0,5). A creep that took the corner would keep x at 3 until z reached 6 and never enter
  // it.
  for (Vec3 p : visited) crossedDiagonally |= p.x > 3.5f && p.x < 5.5f && p.z > 4.2f && p.z < 5.8f;
  EXPECT_TRUE(crossedDiagonally);
  EXPECT_EQ(arrived.size(), 1u);
}

TEST_F(CreepTest, LoopingCreepStaysInPlayAndCostsLifeOnEveryLap) {
  Load(R"(, "loop": true, "loopPoint": 1)");
  Step(60);
  EXPECT_FALSE(creep->destroyed);
  EXPECT_TRUE(self);
  EXPECT_EQ(creep->waveID, 2);
  ASSERT_GE(arrived.size(), 2u);
  // Each lap costs one life, so the count of arrivals gives the expected loss whatever number of
  // laps fits into the steps.
  EXPECT_EQ(GameControl::GetPlayerLife(), 10 - static_cast<int>(arrived.size()));
  // Each lap starts with the loop point's own section.
  while (creep->waypointID != 1) Step();
  EXPECT_EQ(creep->subPath, (Route{{3, 0, 0}}));
  EXPECT_EQ(creep->subWaypointID, 0);
}

TEST_F(CreepTest, DestructionPaysOnceAndReleasesWeakerUnitsWhereItStood) {
  Load("", R"(, "valueRscMin": [5], "valueRscMax": [5], "lifeValue": 2, "spawnUponDestroyedCount": 3,
               "defaultShield": 8, "spawnUponDestroyed": {"ref": "Mini"})");
  Step(5);  // on the chain: section 2, point 1
  ASSERT_EQ(creep->waypointID, 2);
  // Taken from the creep at the moment of its death, to be compared with where the released units
  // start.
  int sub = creep->subWaypointID;
  creep->Destroyed(0);
  // The second call must change nothing. Paying twice would give 10 resources, a life of 14 and
  // two events.
  creep->Destroyed(0);
  EXPECT_EQ(Resources(), Padded({5})) << "one bound listed: the other types pay nothing";
  EXPECT_EQ(GameControl::GetPlayerLife(), 12);
  EXPECT_EQ(destroyedList.size(), 1u);

  std::vector<UnitCreep*> minis;
  // The filter leaves out the destroyed creep itself and the inactive Mini template, so only
  // released units remain.
  for (UnitCreep* c : engine::Scene::FindAll<UnitCreep>())
    if (c != creep && c->Object().ActiveSelf()) minis.push_back(c);
  ASSERT_EQ(minis.size(), 3u);
  for (UnitCreep* m : minis) {
    // Released units get half of the parent's figures, not their own: 100 hit points become 50 and
    // a shield of 8 becomes 4.
    EXPECT_FLOAT_EQ(m->defaultHP, 50);
    EXPECT_FLOAT_EQ(m->HP, 50);
    EXPECT_FLOAT_EQ(m->shield, 4);
    EXPECT_EQ(m->waveID, 2);
    EXPECT_EQ(m->waypointID, 2);
    EXPECT_EQ(m->subWaypointID, sub);
    // Units may be scattered a little around the spot, but not further than this.
    EXPECT_LE(engine::Distance(m->GetTransform().Position(), Pos()), 0.75f);
  }
  // They walk on from there and arrive like any creep.
  Step(30);
  // Only the three released units count here, since the parent was destroyed before it could
  // arrive.
  EXPECT_EQ(arrived.size(), 3u);
}

TEST_F(CreepTest, RewardIsDrawnBelowTheUpperBound) {
  // Twenty seeds give the draw many chances to reach the upper bound by mistake. Each pass reloads
  // the level, whose resources start at 0, so the totals read are the reward alone.
  for (int seed = 0; seed < 20; ++seed) {
    SCOPED_TRACE(seed);
    // Seeded before the load and the draw, so a failing seed named in the trace can be run again
    // with the same result.
    engine::Random::Seed(static_cast<std::uint64_t>(seed));
    Load("", R"(, "valueRscMin": [2, 1], "valueRscMax": [4, 1])");
    creep->Destroyed(0);
    std::vector<int> got = Resources();
    // Bounds of 2 and 4 may pay 2 or 3, because the upper one is exclusive.
    EXPECT_TRUE(got[0] == 2 || got[0] == 3) << got[0];
    EXPECT_EQ(got[1], 1) << "equal bounds pay exactly the minimum";
  }
}

}  // namespace
}  // namespace game::test
