/*
 * Checks the level controller through its static calls: player life and its cap, regeneration,
 * pausing and fast-forward, scene changes, the end of the level and the managers it sets up on
 * creation. A test loads a small scene from JSON, calls the controller or runs frames, then
 * compares its answers, the engine's time scale and the events raised. Those events are collected
 * in static lists that outlive a test, so they are emptied in SetUp and again wherever a test
 * needs a clean record. The last tests cover the static fronts of other managers, with and without
 * a manager behind them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "game/abilities/ability_manager.h"
#include "game/build/indicator_control.h"
#include "game/build/unit_tower.h"
#include "game/core/audio_manager.h"
#include "game/core/fps_control.h"
#include "game/core/game_control.h"
#include "game/core/garn.h"
#include "game/core/object_pool_manager.h"
#include "game/game_fixture.h"
#include "game/resources/resource_manager.h"
#include "game/ui/ui_main_control.h"
#include "game/waves/spawn_manager.h"
#include "game/waves/unit_creep.h"

namespace game {

namespace {

using Strings = std::vector<std::string>;

// Records what the hub tells the interface about life, fast-forward and the end of the level.
struct Heard {
  // The handlers are static functions with no access to the fixture, so the lists they fill are
  // static too, each created on first use.
  static std::vector<int>& Life() {
    static std::vector<int> v;
    return v;
  }
  static std::vector<bool>& FastForward() {
    static std::vector<bool> v;
    return v;
  }
  static std::vector<bool>& GameOver() {
    static std::vector<bool> v;
    return v;
  }
  static void OnLife(int v) { Life().push_back(v); }
  static void OnFastForward(bool v) { FastForward().push_back(v); }
  static void OnGameOver(bool v) { GameOver().push_back(v); }
};

class GameControlTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Heard::Life().clear();
    Heard::FastForward().clear();
    Heard::GameOver().clear();
  }

  // A level of one controller (with these field overrides) and one creep costing `cost`.
  void LoadLevel(const std::string& controlFields = "", int cost = 1) {
    // The overrides follow the "class" entry inside the same JSON object, so they need a leading
    // comma, and an empty string must add none. For example, "playerLife": 3 is appended as ,
    // "playerLife": 3.
    std::string fields = controlFields.empty() ? "" : ", " + controlFields;
    ASSERT_TRUE(LoadObjects(R"([{"name": "Level", "components": [{"class": "GameControl")" + fields + R"(}]},
      {"name": "Creep", "components": [{"class": "UnitCreep", "lifeCost": )" +
                            std::to_string(cost) + "}]}]"));
    Listen();
    control = GameControl::Instance();
    creep = engine::Scene::Find<UnitCreep>();
    // An ASSERT macro returns from the function it stands in, so LoadLevel has to return void and
    // hands its results back through the members.
    ASSERT_TRUE(control && creep);
  }
  // Once per test, however many levels it loads.
  void Listen() {
    // Removing each handler before adding it keeps one subscription when a test loads several
    // levels. With a second one, LifeCapRules could record a single gain twice.
    GARN::onLifeE.Unsubscribe(&Heard::OnLife);
    GARN::onFastForwardE.Unsubscribe(&Heard::OnFastForward);
    GARN::onGameOverE.Unsubscribe(&Heard::OnGameOver);
    GARN::onLifeE.Subscribe(&Heard::OnLife);
    GARN::onFastForwardE.Subscribe(&Heard::OnFastForward);
    GARN::onGameOverE.Subscribe(&Heard::OnGameOver);
  }
  // Frames of 0.01 s until this much real time has passed.
  void Seconds(double s) { world.Frames(static_cast<int>(s * 100 + 0.5)); }

  // Both pointers refer to components of the loaded scene. LoadLevel refreshes them; after a scene
  // change the controller has to be fetched again through Instance().
  GameControl* control = nullptr;
  UnitCreep* creep = nullptr;
};

TEST_F(GameControlTest, ACreepCostingMoreThanTheLifeLeftEndsTheLevelLostAtZero) {
  LoadLevel(R"("playerLife": 3)", 5);
  // Taking 5 from 3 stops at 0 rather than -2, and reaching 0 ends the level. The false in the
  // game-over event means the level was lost.
  GameControl::OnCreepReachDestination(creep);
  EXPECT_EQ(GameControl::GetPlayerLife(), 0);
  EXPECT_EQ(Heard::Life(), std::vector<int>{-5}) << "the full cost, not the life actually lost";
  EXPECT_EQ(Heard::GameOver(), std::vector<bool>{false});
  EXPECT_TRUE(GameControl::IsGameOver());
  EXPECT_FALSE(GameControl::HasPlayerWon());
}

TEST_F(GameControlTest, AfterTheEndLifeStillDropsButTheLevelEndsOnlyOnce) {
  LoadLevel(R"("playerLife": 1)", 2);
  GameControl::OnCreepReachDestination(creep);
  // The first creep already took life from 1 to 0 and ended the level. The second still raises a
  // life event of -2 but no second game-over event, and the two explicit GameOver calls add none
  // either.
  GameControl::OnCreepReachDestination(creep);
  GameControl::GameOver(true);
  GameControl::GameOver(false);
  EXPECT_EQ(GameControl::GetPlayerLife(), 0) << "never below 0";
  EXPECT_EQ(Heard::Life(), (std::vector<int>{-2, -2}));
  EXPECT_EQ(Heard::GameOver(), std::vector<bool>{false});
  EXPECT_FALSE(GameControl::HasPlayerWon()) << "a win after the loss changes nothing";
  EXPECT_TRUE(GameControl::IsGameOver());
}

TEST_F(GameControlTest, AWinIsFinalLeavesTheTimeScaleAloneAndPausingKeepsTheLevelOver) {
  LoadLevel();
  // Fast-forward is switched on first so that a scale other than 1 is in force; finding 2.5 after
  // the win shows that GameOver did not touch it.
  GameControl::FastForwardOn();
  GameControl::GameOver(true);
  EXPECT_TRUE(GameControl::HasPlayerWon());
  EXPECT_EQ(engine::Time::TimeScale(), 2.5);
  // The result popup may pause and resume: the level stays over.
  GameControl::PauseGame();
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  EXPECT_TRUE(GameControl::IsGameOver());
  GameControl::ResumeGame();
  // Resuming goes to normal speed and not back to 2.5, because pausing has already switched
  // fast-forward off.
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_TRUE(GameControl::IsGameOver());
  GameControl::GameOver(false);
  EXPECT_TRUE(GameControl::HasPlayerWon());
  EXPECT_EQ(Heard::GameOver(), std::vector<bool>{true});
}

TEST_F(GameControlTest, LifeCapRules) {
  // Life and cap are the values expected after the gain. With capLife false the cap field is
  // ignored, so 19 + 5 gives 24 despite a cap of 20, and the cap reads as -1. With capLife true
  // the same sum stops at 20.
  struct Case {
    const char* fields;
    int gain;
    int life;
    int cap;
  } cases[] = {
      {R"("capLife": false, "playerLifeCap": 20, "playerLife": 19)", 5, 24, -1},
      {R"("capLife": false, "playerLife": 10)", 1000, 1010, -1},
      {R"("capLife": true, "playerLifeCap": 20, "playerLife": 19)", 5, 20, 20},
      {R"("capLife": true, "playerLifeCap": 20, "playerLife": 5)", 5, 10, 20},
      {R"("capLife": true, "playerLifeCap": 12, "playerLife": 15)", 0, 12, 12},  // lowered at level start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // LoadLevel does not empty the record, so the gain of the previous case would still be in it.
    Heard::Life().clear();
    LoadLevel(c.fields);
    // The cap is applied to the starting life when the level starts, so a frame must run first.
    // The last case relies on it: 15 becomes 12 before a gain of 0 is asked for.
    world.Frames(1);
    GameControl::GainLife(c.gain);
    EXPECT_EQ(GameControl::GetPlayerLife(), c.life);
    EXPECT_EQ(GameControl::GetPlayerLifeCap(), c.cap);
    // A gain of 0 raises an event as well, so the last case hears exactly one 0. Lowering 15 to 12
    // at the start raises none.
    EXPECT_EQ(Heard::Life(), std::vector<int>{c.gain}) << "the gain asked for, also when the cap cut it";
  }
}

TEST_F(GameControlTest, PausingDuringFastForwardSwitchesItOffAndResumingPlaysAtNormalSpeed) {
  LoadLevel();
  GameControl::FastForwardOn();
  EXPECT_EQ(engine::Time::TimeScale(), 2.5);
  EXPECT_TRUE(GameControl::IsFastForwardOn());
  GameControl::PauseGame();
  // The true comes from FastForwardOn and the false from PauseGame, which ends fast-forward itself
  // instead of leaving that to the caller.
  EXPECT_EQ(Heard::FastForward(), (std::vector<bool>{true, false}));
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  EXPECT_TRUE(GameControl::IsGamePaused());
  EXPECT_FALSE(GameControl::IsFastForwardOn());
  GameControl::ResumeGame();
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_TRUE(GameControl::IsGamePlaying());
  EXPECT_FALSE(GameControl::IsFastForwardOn());
  EXPECT_EQ(Heard::FastForward().size(), 2u) << "resuming raises no fast-forward event";
}

TEST_F(GameControlTest, SceneChangesResetTheTimeScaleAndAnEmptyNameOnlyWarns) {
  // The main menu is given the name of the fixture's own scene, so loading it brings the same
  // level back. No next scene is named, which LoadNextScene needs to reach its warning.
  LoadLevel(R"("mainMenu": "test scene")");
  GameControl::FastForwardOn();
  GameControl::LoadNextScene();
  EXPECT_EQ(log.Count("Trying to load unspecificed scene"), 1);
  EXPECT_EQ(engine::Time::TimeScale(), 2.5) << "nothing else happens";
  EXPECT_FALSE(engine::SceneManager::IsLoadPending());

  GameControl::LoadMainMenu();
  // The time scale is reset at once, while the load itself stays pending until the next frame.
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_TRUE(engine::SceneManager::IsLoadPending());
  // This marks the outgoing controller. If it survived the load, the life read below would be 1
  // and not the default of 10.
  control->playerLife = 1;
  world.Frames(1);
  ASSERT_NE(GameControl::Instance(), nullptr);
  EXPECT_EQ(GameControl::GetPlayerLife(), 10) << "a fresh controller";

  GameControl::Instance()->playerLife = 4;
  // Restarting is tried from a stopped clock, as after a pause, to show that the new level does
  // not begin frozen.
  engine::Time::SetTimeScale(0);
  GameControl::RestartScene();
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  world.Frames(1);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "test scene");
  EXPECT_EQ(GameControl::GetPlayerLife(), 10);
}

// Life regenerated per second of game time and the gains heard over a run.
TEST_F(GameControlTest, RegenerationKeepsTheFractionAndGainsWholeLives) {
  // The rate is added to a store once a second, whole lives are paid out and the fraction is
  // carried on. At 2.5 the store pays 2 and keeps 0.5, then 0.5 + 2.5 pays 3, which gives 2, 3, 2,
  // 3 over four seconds. At 0.25, three seconds reach only 0.75 and pay nothing.
  struct Case {
    float rate;
    double seconds;
    std::vector<int> gains;
  } cases[] = {
      {0.1f, 10.5, {1}},
      {0.25f, 3.5, {}},
      {0.25f, 8.5, {1, 1}},
      {2.5f, 4.5, {2, 3, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    Heard::Life().clear();
    LoadLevel(R"("enableLifeGen": true, "lifeRegenRate": )" + std::to_string(c.rate));
    // Each run ends half a second past a whole second, so small rounding errors in the summed
    // frame times cannot add or drop a payment.
    Seconds(c.seconds);
    EXPECT_EQ(Heard::Life(), c.gains);
  }
}

TEST_F(GameControlTest, RegenerationRunsOnGameTimeAndPastTheEndOfTheLevel) {
  // At 0.5 a second, one life is gained every two seconds of game time.
  LoadLevel(R"("enableLifeGen": true, "lifeRegenRate": 0.5, "playerLife": 1)", 1);
  GameControl::PauseGame();
  Seconds(10);
  EXPECT_TRUE(Heard::Life().empty()) << "no game time passes while paused";
  GameControl::ResumeGame();
  GameControl::FastForwardOn();
  Seconds(1.65);  // 4.1 s of game time
  // 1.65 s at a scale of 2.5 is 4.125 s of game time: four steps of 0.5, so two gains, and life
  // goes from 1 to 3.
  EXPECT_EQ(Heard::Life(), (std::vector<int>{1, 1}));
  GameControl::FastForwardOff();
  // Life is now 3 and each creep costs 1, so it takes all three calls to end the level.
  GameControl::OnCreepReachDestination(creep);
  GameControl::OnCreepReachDestination(creep);
  GameControl::OnCreepReachDestination(creep);
  ASSERT_TRUE(GameControl::IsGameOver());
  // The three losses of -1 are in the record too and must not mix with the gains checked next.
  Heard::Life().clear();
  Seconds(4.05);
  EXPECT_EQ(Heard::Life(), (std::vector<int>{1, 1}));
  // Life has climbed from 0 to 2 although the level is already over.
  EXPECT_EQ(GameControl::GetPlayerLife(), 2);
}

TEST_F(GameControlTest, CreationSetsUpTheManagersTheLevelHoldsInOrderBeforeTheirOwnCreation) {
  // A stopped clock is left behind on purpose, so that the scale of 1 found below has to come from
  // creating the level.
  engine::Time::SetTimeScale(0);
  ASSERT_TRUE(LoadObjects(R"([
    {"name": "Level", "components": [{"class": "GameControl", "timeStep": 0.01}]},
    {"name": "Managers", "children": [
      {"name": "Indicators", "components": [{"class": "IndicatorControl"}]},
      {"name": "FPS", "components": [{"class": "FPSControl"}]},
      {"name": "Abilities", "components": [{"class": "AbilityManager"}]},
      {"name": "Resources", "components": [{"class": "ResourceManager"}]}]},
    {"name": "Off", "active": false, "children": [
      {"name": "Second Resources", "components": [{"class": "ResourceManager"}]}]}])"));
  GameControl* level = GameControl::Instance();
  ASSERT_NE(level, nullptr);
  // The scene lists these managers in the opposite order, so this sequence can only come from the
  // controller. The test runs no frame of its own before looking, which places the set-up in
  // loading.
  EXPECT_EQ(level->setUpSteps, (Strings{"ObjectPoolManager", "GARN.InitDB", "ResourceManager",
                                        "AbilityManager", "FPSControl", "IndicatorControl"}))
      << "the scene's order does not matter";
  // No object in the scene text holds a pool manager, so the level's creation has to supply one.
  EXPECT_NE(ObjectPoolManager::Instance(), nullptr);
  EXPECT_TRUE(GARN::init);
  EXPECT_NEAR(engine::Time::FixedStep(), 0.01, 1e-6);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  ASSERT_NE(ResourceManager::Instance(), nullptr);
  EXPECT_EQ(ResourceManager::Instance()->Object().Name(), "Resources")
      << "not the one under an inactive parent";
  EXPECT_EQ(AbilityManager::Instance()->Object().Name(), "Abilities");
  EXPECT_EQ(FPSControl::Instance()->Object().Name(), "FPS");
  EXPECT_EQ(IndicatorControl::Instance()->Object().Name(), "Indicators");
}

TEST_F(GameControlTest, ALevelWithoutManagersSetsUpOnlyThePoolAndTheDatabases) {
  // Here the manager's own object is inactive, whereas the test above puts one under an inactive
  // parent. Both must be passed over.
  ASSERT_TRUE(LoadObjects(R"([{"name": "Level", "components": [{"class": "GameControl"}]},
    {"name": "Off", "active": false, "components": [{"class": "AbilityManager"}]}])"));
  EXPECT_EQ(GameControl::Instance()->setUpSteps, (Strings{"ObjectPoolManager", "GARN.InitDB"}));
  EXPECT_EQ(AbilityManager::Instance(), nullptr);
}

TEST_F(GameControlTest, WithoutAControllerQueriesAnswerNeutrallyAndOperationsDoNothing) {
  // The scene loads normally but holds no GameControl, so each static call below has to cope with
  // a missing instance.
  ASSERT_TRUE(LoadObjects(R"([{"name": "Menu"}])"));
  GameControl::GainLife(3);
  GameControl::GameOver(true);
  GameControl::PauseGame();
  GameControl::FastForwardOn();
  GameControl::StartGame();
  GameControl::SelectTower(nullptr);
  GameControl::LoadNextScene();
  EXPECT_EQ(GameControl::Instance(), nullptr);
  EXPECT_FALSE(GameControl::IsGameOver());
  EXPECT_FALSE(GameControl::IsGamePlaying());
  EXPECT_FALSE(GameControl::IsGamePaused());
  EXPECT_FALSE(GameControl::IsGameStarted());
  EXPECT_FALSE(GameControl::IsFastForwardOn());
  EXPECT_FALSE(GameControl::HasPlayerWon());
  // Neutral does not mean zero or false everywhere: a missing cap reads as -1, the same as an
  // uncapped level, and ResetTargetAfterShoot answers true.
  EXPECT_EQ(GameControl::GetPlayerLifeCap(), -1);
  EXPECT_EQ(GameControl::GetSelectedTower(), nullptr);
  EXPECT_TRUE(GameControl::ResetTargetAfterShoot());
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  // With a controller, an empty scene name logs this warning. Without one the call ends before it
  // gets that far.
  EXPECT_EQ(log.Count("Trying to load unspecificed scene"), 0);
  // The fronts of the managers a level may lack.
  EXPECT_FALSE(AbilityManager::IsSelectingTarget());
  AbilityManager::GainEnergy(5);
  EXPECT_EQ(AbilityManager::GetEnergy(), 0);
  EXPECT_FALSE(FPSControl::IsInFPSMode());
  EXPECT_FALSE(FPSControl::ActiveInScene());
  EXPECT_FALSE(UIMainControl::InputEnabled());
  EXPECT_EQ(SpawnManager::GetCurrentWaveID(), 0);
  EXPECT_EQ(ResourceManager::GetResourceCount(), 0);
}

TEST_F(GameControlTest, FrontsAnswerFromTheirManagerOnceThereIsOne) {
  ASSERT_TRUE(LoadObjects(R"([{"name": "Level", "components": [{"class": "GameControl"}]},
    {"name": "Abilities", "components": [{"class": "AbilityManager", "fullEnergy": 10, "energy": 8,
                                          "isSelectingTarget": true}]},
    {"name": "FPS", "components": [{"class": "FPSControl", "isInFPSMode": true}]}])"));
  // Energy starts at 8, so adding 5 would give 13 without the limit of 10.
  AbilityManager::GainEnergy(5);
  EXPECT_EQ(AbilityManager::GetEnergy(), 10) << "capped at full";
  EXPECT_TRUE(AbilityManager::IsSelectingTarget());
  EXPECT_TRUE(FPSControl::IsInFPSMode());
  // The fronts above need their manager in the scene. Playing a sound instead creates the audio
  // manager, together with an object of that name.
  EXPECT_EQ(AudioManager::Instance(), nullptr);
  AudioManager::PlaySound(engine::Sound{"tower_built"});
  ASSERT_NE(AudioManager::Instance(), nullptr) << "made on first use";
  EXPECT_EQ(AudioManager::Instance()->Object().Name(), "AudioManager");
}

}  // namespace
}  // namespace game
