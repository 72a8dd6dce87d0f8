/*
 * Runs the wave spawner inside small levels built from JSON and checks what it counts, announces
 * and decides. A test builds its level, which runs one frame so that the spawner has started, then
 * moves it on by calling Spawn, by running frames and by reporting creeps as gone. The results are
 * read from the spawner's own fields, from GameControl and from a list of the events heard on
 * GARN. That list is static and outlives a test, so the fixture empties it before subscribing and
 * unsubscribes before the base tear-down. A hundred frames make one second, which is how the frame
 * counts relate to the intervals, delays and durations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/core/game_control.h"
#include "game/core/garn.h"
#include "game/waves/spawn_manager.h"
#include "game/waves/unit_creep.h"
#include "tests/game/game_fixture.h"

namespace game::test {
namespace {

// Static functions give Subscribe and Unsubscribe the same plain address, so the handlers need no
// object, and whatever they hear has to go into shared static storage. The entries keep the order
// in which the events were raised, which lets a test compare the whole sequence at once.
struct Heard {
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
  static void NewWave(int n) { Log().push_back("new " + std::to_string(n)); }
  static void Cleared(int id) { Log().push_back("cleared " + std::to_string(id)); }
  static void Enable() { Log().push_back("enable"); }
  // The cast cuts the fraction off, so 3.0 is logged as "timer 3" but 2.99 would become "timer 2".
  // Tests that compare this text need durations in whole seconds.
  static void Timer(float s) { Log().push_back("timer " + std::to_string(static_cast<int>(s))); }
};

// A sub-wave of the test creep: count creeps, interval apart, after delay.
std::string Group(int count, float interval = 1, float delay = 0) {
  // std::to_string writes a float with six decimals, so 0.1 becomes 0.100000, which is still a
  // valid JSON number.
  return R"({"unit": {"ref": "Creep"}, "count": )" + std::to_string(count) + R"(, "interval": )" +
         std::to_string(interval) + R"(, "delay": )" + std::to_string(delay) + "}";
}

std::string WaveOf(const std::string& groups, const std::string& extra = "") {
  // The extra text lands beside subWaveList, so it sets fields of the wave itself, such as
  // duration or lifeGain, and not of a sub-wave. It must come without a leading comma, because one
  // is added here.
  return R"({"subWaveList": [)" + groups + "]" + (extra.empty() ? "" : ", " + extra) + "}";
}

class SpawnManagerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The log still holds the events of the test before; without this the comparisons of the whole
    // list would depend on the order of the tests.
    Heard::Log().clear();
    GARN::onNewWaveE.Subscribe(&Heard::NewWave);
    GARN::onWaveClearedE.Subscribe(&Heard::Cleared);
    GARN::onEnableSpawnE.Subscribe(&Heard::Enable);
    GARN::onSpawnTimerE.Subscribe(&Heard::Timer);
  }
  void TearDown() override {
    GARN::onNewWaveE.Unsubscribe(&Heard::NewWave);
    GARN::onWaveClearedE.Unsubscribe(&Heard::Cleared);
    GARN::onEnableSpawnE.Unsubscribe(&Heard::Enable);
    GARN::onSpawnTimerE.Unsubscribe(&Heard::Timer);
    GameFixture::TearDown();
  }

  // A level with a two-point path, a creep template and the spawner with these fields; runs the
  // first frame so the spawner has started.
  SpawnManager* Level(const std::string& spawnerFields, const std::vector<std::string>& waves,
                      const std::string& pathEnd = "1000", const std::string& pathFields = "") {
    // The default path is 1000 long. At the template's move speed of 3 a creep would need more
    // than 300 seconds to walk it, so in the tests that keep this length departures come from
    // Leave and not from arrivals. Tests about arrivals pass a path end of 2.
    std::string list;
    for (const std::string& w : waves) list += (list.empty() ? "" : ", ") + w;
    std::string json = R"([
      {"name": "Level", "components": [{"class": "GameControl", "playerLife": 10}, {"class": "ObjectPoolManager"}]},
      {"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [)" +
                       pathEnd + R"(, 0, 0]},
      {"name": "Path", "components": [{"class": "PathTD", "createPathLine": false)" +
                       pathFields + R"(,
                                      "wpList": [{"ref": "A"}, {"ref": "B"}]}]},
      {"name": "Creep", "active": false, "components": [{"class": "UnitCreep", "defaultHP": 7}]},
      {"name": "Spawner", "components": [{"class": "SpawnManager", "defaultPath": {"ref": "Path", "component": "PathTD"},
                                         "waveList": [)" +
                       list + "]" + (spawnerFields.empty() ? "" : ", " + spawnerFields) + "}]}]";
    // EXPECT and not ASSERT, since the fatal macros contain a bare return and cannot be used in a
    // function that returns a value. After a failed load the function therefore carries on and may
    // hand back null.
    EXPECT_TRUE(LoadObjects(json));
    world.Frames(1);
    return SpawnManager::Instance();
  }

  // Creeps of wave waveID leave play, n of them.
  static void Leave(int n, int waveID) {
    // Goes straight to the spawner's counting entry point. No creep is damaged or moved, so the
    // creep objects play no part in the numbers that follow.
    for (int i = 0; i < n; ++i) SpawnManager::Instance()->OnUnitCleared(waveID);
  }

  static int ActiveCreepCopies() {
    int n = 0;
    // The template is itself a UnitCreep but is loaded inactive; the check for being active keeps
    // it out of the count.
    for (UnitCreep* c : engine::Scene::FindAll<UnitCreep>()) n += c->Object().ActiveInHierarchy() ? 1 : 0;
    return n;
  }

  std::vector<std::string>& heard() { return Heard::Log(); }
};

// The wave has groups of three and two creeps, one second apart. The test follows the count up to
// 5, then down through departures, with two late additions in between, and checks that the life
// reward is paid a single time.
TEST_F(SpawnManagerTest, CountsEveryCreepOfTheWaveInAndOutAndPaysOnceOnTheClear) {
  SpawnManager* s =
      Level(R"("spawnMode": "Round")", {WaveOf(Group(3) + ", " + Group(2), R"("lifeGain": 2)")});
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(SpawnManager::GetTotalWaveCount(), 1);
  EXPECT_FALSE(s->IsSpawningStarted());

  SpawnManager::Spawn();
  EXPECT_TRUE(GameControl::IsGameStarted());
  EXPECT_EQ(s->activeUnitCount, 2) << "each sub-wave's first creep comes out on the call";
  EXPECT_TRUE(s->spawning);
  // 2.5 seconds: the group of three brings out its last creep at 2 seconds and the group of two at
  // 1 second, so both are done with half a second to spare.
  world.Frames(250);
  const Wave& wave = s->waveList[0];
  EXPECT_EQ(wave.activeUnitCount, 5);
  EXPECT_EQ(s->totalSpawnCount, 5);
  EXPECT_TRUE(wave.spawned);
  EXPECT_FALSE(s->spawning);
  EXPECT_EQ(ActiveCreepCopies(), 5);

  Leave(4, 0);
  EXPECT_FALSE(wave.cleared);
  // A dying creep releases two units before its own departure is counted.
  EXPECT_EQ(s->AddDestroyedSpawn_(0), 6);
  EXPECT_EQ(s->AddDestroyedSpawn_(0), 7);
  // One creep was left after the four departures, and the two released ones join the same wave,
  // giving 3. They also raised the running total from 5 to 7, even though the wave had already
  // finished spawning.
  EXPECT_EQ(wave.activeUnitCount, 3);
  Leave(2, 0);
  EXPECT_FALSE(wave.cleared);
  Leave(1, 0);
  EXPECT_TRUE(wave.cleared);
  EXPECT_EQ(s->waveClearedCount, 1);
  // 10 lives at the start plus the wave's lifeGain of 2.
  EXPECT_EQ(GameControl::GetPlayerLife(), 12);
  EXPECT_TRUE(GameControl::IsGameOver());
  EXPECT_TRUE(GameControl::HasPlayerWon()) << "the last wave's clear wins a finite level";

  // Late departures after the end change nothing and pay nothing.
  Leave(1, 0);
  EXPECT_EQ(s->waveClearedCount, 1);
  EXPECT_EQ(GameControl::GetPlayerLife(), 12);
  SpawnManager::Spawn();
  EXPECT_EQ(s->currentWaveID, 0);
}

// In Round mode two conditions must both hold before a wave starts: the one before is cleared, and
// Spawn is called. The test leaves out one condition at a time.
TEST_F(SpawnManagerTest, RoundWaitsForTheClearAndThePlayersCall) {
  SpawnManager* s = Level(R"("spawnMode": "Round")", {WaveOf(Group(1)), WaveOf(Group(1))});
  SpawnManager::Spawn();
  world.Frames(10);
  SpawnManager::Spawn();
  EXPECT_EQ(s->currentWaveID, 0) << "a second call before the clear does nothing";
  // There is no countdown between the waves in this mode, and -1 is the answer for "no next spawn
  // is timed".
  EXPECT_EQ(SpawnManager::GetTimeToNextSpawn(), -1);

  Leave(1, 0);
  // The new-wave event counts from 1 while the cleared event carries the index from 0, so "new 1"
  // and "cleared 0" speak of the same wave. The enable event follows the clear, in the same call.
  EXPECT_EQ(heard(), (std::vector<std::string>{"new 1", "cleared 0", "enable"}));
  world.Frames(100);
  EXPECT_EQ(s->currentWaveID, 0) << "no wave starts by itself";
  SpawnManager::Spawn();
  EXPECT_EQ(s->currentWaveID, 1);
  EXPECT_FALSE(GameControl::IsGameOver());
}

TEST_F(SpawnManagerTest, ContinuousStartsEachWaveItsDurationAfterThePrevious) {
  SpawnManager* s = Level("", {WaveOf(Group(1), R"("duration": 3)"), WaveOf(Group(1), R"("duration": 3)"),
                               WaveOf(Group(1), R"("duration": 3)")});
  SpawnManager::Spawn();
  EXPECT_EQ(s->currentWaveID, 0);
  EXPECT_NEAR(SpawnManager::GetTimeToNextSpawn(), 3, 1e-4);
  // Half of the 3 seconds, so about 1.5 remain; the tolerance of 0.02 leaves room for a frame or
  // two.
  world.Frames(150);
  EXPECT_EQ(s->currentWaveID, 0);
  EXPECT_NEAR(SpawnManager::GetTimeToNextSpawn(), 1.5, 0.02);
  // 150 + 151 frames are 3.01 seconds. The extra frame keeps the check clear of rounding in the
  // summed frame times.
  world.Frames(151);
  EXPECT_EQ(s->currentWaveID, 1);
  world.Frames(301);
  EXPECT_EQ(s->currentWaveID, 2);
  EXPECT_EQ(SpawnManager::GetTimeToNextSpawn(), -1) << "the last wave has started";
  // The timer is announced for every wave that has a successor.
  EXPECT_EQ(heard(), (std::vector<std::string>{"new 1", "timer 3", "new 2", "timer 3", "new 3"}));
  world.Frames(400);
  // The index now stands one past the last wave, as there are three waves with indices 0 to 2.
  // Code that reads currentWaveID must allow for this value before it uses it to index waveList.
  EXPECT_EQ(s->currentWaveID, 3) << "the timer's try after the last wave";
  EXPECT_EQ(SpawnManager::GetCurrentWaveID(), 3);

  // Cleared out of order, the level is won on the last clear.
  Leave(1, 2);
  Leave(1, 0);
  // Two of three waves are cleared, among them the last one. Winning depends on the number of
  // cleared waves and not on which of them came last.
  EXPECT_FALSE(GameControl::IsGameOver());
  Leave(1, 1);
  EXPECT_TRUE(GameControl::HasPlayerWon());
}

// The first wave's creeps come out at 0, 1 and 2 seconds, and its duration of 20 seconds is far
// beyond the frames run here. The second wave can therefore start in time only because of the
// skip.
TEST_F(SpawnManagerTest, ContinuousSkipDuringSpawningStartsTheNextWaveOnceTheCurrentIsOut) {
  SpawnManager* s = Level(R"("allowSkip": true)", {WaveOf(Group(3), R"("duration": 20)"), WaveOf(Group(1))});
  SpawnManager::Spawn();
  world.Frames(50);
  SpawnManager::Spawn();
  EXPECT_EQ(s->currentWaveID, 0) << "the first wave is still spawning";
  // The early call is not lost: it sets the countdown to zero, and the next wave then waits for
  // nothing but the end of the current spawning.
  EXPECT_EQ(s->spawnCD, 0);
  // 50 + 145 frames are 1.95 seconds, just before the third creep. The 10 frames after that pass
  // the 2 second mark.
  world.Frames(145);
  EXPECT_EQ(s->currentWaveID, 0);
  world.Frames(10);
  EXPECT_EQ(s->currentWaveID, 1) << "started just after the third creep came out";
  // Three creeps of the first wave and the first creep of the second.
  EXPECT_EQ(s->totalSpawnCount, 4);
}

TEST_F(SpawnManagerTest, WaveClearedStartsTheNextWaveOnTheFrameTheLastCreepLeaves) {
  SpawnManager* s = Level(R"("spawnMode": "WaveCleared", "allowSkip": true)",
                          {WaveOf(Group(2)), WaveOf(Group(1)), WaveOf(Group(1))});
  SpawnManager::Spawn();
  // After 1.5 seconds both creeps, due at 0 and 1 second, are out, so the wave can be cleared by
  // two departures.
  world.Frames(150);
  EXPECT_EQ(heard(), (std::vector<std::string>{"new 1", "enable"}))
      << "the next-wave button half a second after";
  Leave(1, 0);
  EXPECT_EQ(s->currentWaveID, 0);
  Leave(1, 0);
  // No frame runs between the departure and this check: the next wave is started from within
  // OnUnitCleared.
  EXPECT_EQ(s->currentWaveID, 1);

  // Skipping ahead while a wave is in play; the last wave offers no button.
  world.Frames(100);
  SpawnManager::Spawn();
  EXPECT_EQ(s->currentWaveID, 2);
  world.Frames(100);
  // One for the first wave and one for the second. The third has no successor, so the count stays
  // at two although 100 frames have passed since it started.
  EXPECT_EQ(std::count(heard().begin(), heard().end(), "enable"), 2);
  Leave(1, 1);
  // Clearing the wave that was skipped past must not start anything, because the last wave is
  // already in play.
  EXPECT_EQ(s->currentWaveID, 2);
  Leave(1, 2);
  EXPECT_TRUE(GameControl::HasPlayerWon());
}

TEST_F(SpawnManagerTest, AutoStartCountsDownUnlessThePlayerCallsFirst) {
  SpawnManager* s =
      Level(R"("spawnMode": "Round", "autoStart": true, "autoStartDelay": 5)", {WaveOf(Group(1))});
  EXPECT_TRUE(SpawnManager::AutoStart());
  world.Frames(300);
  EXPECT_FALSE(s->IsSpawningStarted());
  EXPECT_NEAR(s->autoStartDelay, 2, 0.02);
  EXPECT_NEAR(s->spawnCD, 2, 0.02);
  // 300 + 205 frames make 5.05 seconds, just over the delay of 5.
  world.Frames(205);
  EXPECT_TRUE(s->IsSpawningStarted());
  EXPECT_TRUE(GameControl::IsGameStarted());

  SpawnManager* early =
      Level(R"("spawnMode": "Round", "autoStart": true, "autoStartDelay": 5)", {WaveOf(Group(1))});
  world.Frames(100);
  SpawnManager::Spawn();
  const float left = early->autoStartDelay;
  // Six seconds are longer than the whole delay, so a countdown still running would have changed
  // the field and made another start attempt.
  world.Frames(600);
  EXPECT_EQ(early->autoStartDelay, left) << "the countdown stops with the player's call";
  EXPECT_EQ(early->currentWaveID, 0);
}

TEST_F(SpawnManagerTest, EmptySubWavesCountAsSpawnedAndAnEmptyWaveClearsAtOnce) {
  // A template-less group next to a real one: warned about, the wave still finishes spawning.
  SpawnManager* s =
      Level(R"("spawnMode": "Round")", {WaveOf(Group(1) + R"(, {"count": 2})"), WaveOf(Group(0))});
  SpawnManager::Spawn();
  EXPECT_TRUE(log.Contains("SpawnManager: a sub-wave of wave 0 has no creep template"));
  // This holds without running a frame: the real group's single creep comes out within the call,
  // and the group without a template counts as finished right away instead of holding the wave
  // open.
  EXPECT_TRUE(s->waveList[0].spawned);
  EXPECT_FALSE(s->spawning);
  Leave(1, 0);
  SpawnManager::Spawn();
  // A wave of no creeps is out and cleared as soon as it starts.
  EXPECT_TRUE(s->waveList[1].cleared);
  EXPECT_TRUE(GameControl::HasPlayerWon());
}

// The level lists one wave, yet an Infinite spawner ends its start-up with an empty list. The
// generator has been given no creeps, which makes it possible to see what happens when no wave can
// be made.
TEST_F(SpawnManagerTest, EndlessLevelHasNoWaveCountAndAWaveTheGeneratorCannotMakeStartsNothing) {
  SpawnManager* s = Level(R"("spawnLimit": "Infinite", "spawnMode": "Round")", {WaveOf(Group(1))});
  EXPECT_TRUE(s->waveList.empty()) << "endless waves are made one at a time";
  EXPECT_EQ(SpawnManager::GetTotalWaveCount(), -1);
  // With no waves in the list a plain comparison of counts could pass for "all cleared"; an
  // endless level must answer false here.
  EXPECT_FALSE(SpawnManager::IsAllWaveCleared());
  // No creep settings on the generator: it makes no wave.
  EXPECT_EQ(s->SpawnWaveFinite(), 0);
  EXPECT_FALSE(s->spawning);
  EXPECT_TRUE(s->waveList.empty());
  // A departure from a wave that is not in play is reported and counted against no wave.
  Leave(1, 7);
  EXPECT_TRUE(log.Contains("error!"));
}

TEST_F(SpawnManagerTest, WithoutADefaultPathTheLevelsPathIsTaken) {
  ASSERT_TRUE(LoadObjects(R"([
      {"name": "Path", "components": [{"class": "PathTD", "createPathLine": false}]},
      {"name": "Spawner", "components": [{"class": "SpawnManager"}]}])"));
  // The search for a path belongs to the spawner's start, which takes place in the first frame, so
  // neither the log line nor the path can be checked before it.
  world.Frames(1);
  EXPECT_TRUE(log.Contains("DefaultPath on SpawnManager not assigned, auto search for one"));
  EXPECT_EQ(SpawnManager::Instance()->defaultPath.Get(), engine::Scene::Find<PathTD>());
}

// Endless waves are held in the list just while they are in play. Their IDs go on counting while
// their positions start again at 0, and the second half of the test depends on that difference.
TEST_F(SpawnManagerTest, EndlessRoundMakesEachWaveOnItsCallAndDropsItOnceCleared) {
  SpawnManager* s = Level(R"("spawnLimit": "Infinite", "spawnMode": "Round",
      "waveGenerator": {"unitSettingList": [{"unit": {"ref": "Creep"}}]})",
                          {});
  EXPECT_TRUE(s->waveGenerator.pathList.size() == 1 && s->waveGenerator.pathList[0] == s->defaultPath)
      << "the generator walks the default path";
  SpawnManager::Spawn();
  ASSERT_EQ(s->waveList.size(), 1u);
  EXPECT_EQ(s->waveList[0].waveID, 0);
  // A minute is allowed for the generated wave to come out. Its size is the generator's choice,
  // which is why the count is read from the wave below and not written as a fixed number.
  world.Frames(6000);
  ASSERT_TRUE(s->waveList[0].spawned);
  const int creeps = s->waveList[0].activeUnitCount;
  ASSERT_GT(creeps, 0);
  SpawnManager::Spawn();
  EXPECT_EQ(s->currentWaveID, 0) << "the wave in play is not cleared yet";

  Leave(creeps, 0);
  EXPECT_TRUE(s->waveList.empty()) << "a cleared endless wave leaves the list";
  EXPECT_EQ(s->waveClearedCount, 1);
  EXPECT_FALSE(GameControl::IsGameOver()) << "an endless level never ends by clearing";
  EXPECT_EQ(heard().back(), "enable");
  SpawnManager::Spawn();
  ASSERT_EQ(s->waveList.size(), 1u);
  EXPECT_EQ(s->waveList[0].waveID, 1);
  // A departure from the wave that is gone is reported, not counted against the new one.
  const int inPlay = s->waveList[0].activeUnitCount;
  // ID 0 belongs to the wave that was dropped, but position 0 now holds wave 1. Treating the ID as
  // a list position would take a creep away from the wrong wave.
  Leave(1, 0);
  EXPECT_TRUE(log.Contains("error!"));
  EXPECT_EQ(s->waveList[0].activeUnitCount, inPlay);
}

std::vector<UnitCreep*> CreepsInPlay() {
  std::vector<UnitCreep*> out;
  for (UnitCreep* c : engine::Scene::FindAll<UnitCreep>()) {
    if (c->Object().ActiveInHierarchy()) out.push_back(c);
  }
  return out;
}

// Two ways out of a wave in one run: the first creep is killed, the second walks to the end of a
// path 2 long. Either must lower the wave's count by one, but just the arrival costs a life.
TEST_F(SpawnManagerTest, WalkingCreepsLeaveTheirWaveWhenDestroyedOrOutAtTheDestination) {
  SpawnManager* s = Level(R"("spawnMode": "Round")", {WaveOf(Group(2, 0.1f)), WaveOf(Group(1))}, "2");
  SpawnManager::Spawn();
  // 0.15 seconds bring out the second creep, due at 0.1, while the first is still far from the end
  // of the path.
  world.Frames(15);
  std::vector<UnitCreep*> creeps = CreepsInPlay();
  ASSERT_EQ(creeps.size(), 2u);
  EXPECT_EQ(creeps[0]->waveID, 0);
  EXPECT_EQ(creeps[0]->defaultHP, 7) << "the template's hit points";
  creeps[0]->ApplyDamage(100);
  EXPECT_EQ(s->waveList[0].activeUnitCount, 1);
  world.Frames(200);
  EXPECT_EQ(GameControl::GetPlayerLife(), 9) << "the survivor cost a life at the destination";
  EXPECT_TRUE(s->waveList[0].cleared);
  EXPECT_EQ(s->activeUnitCount, 0);
  // The second wave has not been played, so clearing the first does not win the level.
  EXPECT_FALSE(GameControl::IsGameOver());
}

// The first group releases at 0 and 0.1 seconds and the second at 0.05, so the groups interleave.
// The numbers must follow the time of release and not the order of the groups.
TEST_F(SpawnManagerTest, OverridesReplaceTheTemplatesStatsAndCreepsAreNumberedInSpawnOrder) {
  Level(
      R"("spawnMode": "Round")",
      {WaveOf(
          R"({"unit": {"ref": "Creep"}, "count": 2, "interval": 0.1, "overrideHP": 20, "overrideMoveSpd": 5},)" +
          Group(1, 1, 0.05f))});
  SpawnManager::Spawn();
  world.Frames(20);
  std::vector<UnitCreep*> creeps = CreepsInPlay();
  ASSERT_EQ(creeps.size(), 3u);
  // The scene search is not relied on for an order, so the creeps are sorted by number before they
  // are compared by position.
  std::sort(creeps.begin(), creeps.end(),
            [](UnitCreep* a, UnitCreep* b) { return a->instanceID < b->instanceID; });
  struct Expect {
    int instanceID;
    float hp;
    float speed;
  };
  // The second creep out is the plain sub-wave's, with the template's figures.
  const Expect expected[] = {{0, 20, 5}, {1, 7, 3}, {2, 20, 5}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(creeps[i]->instanceID, expected[i].instanceID);
    EXPECT_EQ(creeps[i]->defaultHP, expected[i].hp) << i;
    EXPECT_EQ(creeps[i]->moveSpeed, expected[i].speed) << i;
  }
}

// On a looping path reaching the end is not a departure. The creep goes round again and stays
// counted, so damage is what finally clears the wave.
TEST_F(SpawnManagerTest, ALoopingCreepStaysInItsWaveUntilDestroyed) {
  SpawnManager* s = Level(R"("spawnMode": "Round")", {WaveOf(Group(1))}, "2", R"(, "loop": true)");
  SpawnManager::Spawn();
  // At speed 3 a creep covers about 2.4 units in 0.8 seconds, more than the path's length of 2, so
  // one lap is complete while plenty of lives remain.
  world.Frames(80);
  ASSERT_FALSE(GameControl::IsGameOver());
  EXPECT_LT(GameControl::GetPlayerLife(), 10) << "each lap costs life";
  EXPECT_EQ(s->waveList[0].activeUnitCount, 1);
  EXPECT_FALSE(s->waveList[0].cleared);
  std::vector<UnitCreep*> creeps = CreepsInPlay();
  ASSERT_EQ(creeps.size(), 1u);
  creeps[0]->ApplyDamage(100);
  EXPECT_TRUE(s->waveList[0].cleared);
  EXPECT_TRUE(GameControl::HasPlayerWon());
}

// The static functions must cope with a scene that has no spawner: Spawn does nothing and the
// queries return fixed answers. The total of -1 is the same one an endless level gives.
TEST_F(SpawnManagerTest, StaticQueriesWithoutASpawner) {
  ASSERT_TRUE(LoadObjects(R"([{"name": "Empty"}])"));
  SpawnManager::Spawn();
  EXPECT_EQ(SpawnManager::GetTotalWaveCount(), -1);
  EXPECT_EQ(SpawnManager::GetCurrentWaveID(), 0);
  EXPECT_FALSE(SpawnManager::AutoStart());
  EXPECT_FALSE(SpawnManager::IsAllWaveCleared());
}

}  // namespace
}  // namespace game::test
