/*
 * Runs a level: it sets up the managers, holds the game state and the player's life, and handles
 * speed, pausing and scene changes. OnCreate publishes the single instance and sets up pools,
 * paths, the database and then the managers; OnStart hands the scene's towers to the build manager
 * and starts life regeneration. The static functions forward to that instance, and most fall back
 * to a default or do nothing without one. Life lost to creeps leads into GameOver, which takes
 * effect once per level.
 */
#include "game/core/game_control.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/world.h"
#include "engine/display/camera.h"
#include "engine/physics/physics.h"
#include "game/abilities/ability_manager.h"
#include "game/build/build_manager.h"
#include "game/build/indicator_control.h"
#include "game/build/unit_tower.h"
#include "game/core/fps_control.h"
#include "game/core/garn.h"
#include "game/core/object_pool_manager.h"
#include "game/core/perk_bonus.h"
#include "game/core/scene_lookup.h"
#include "game/grid/node_generator.h"
#include "game/grid/path_finder.h"
#include "game/grid/path_td.h"
#include "game/resources/resource_manager.h"
#include "game/waves/unit_creep.h"

namespace game {

namespace {

engine::Ref<GameControl> instance;
// The instance is static and so outlives the level object; this clears the reference on a static
// reset.
const engine::StaticReset resetInstance([] { instance.Reset(); });

// The perk bonuses to life (none without a perk manager).
int PerkLifeCapModifier() { return PerkBonus::GetLifeCapModifier(); }
float PerkLifeRegenModifier() { return PerkBonus::GetLifeRegenModifier(); }

// The tower under a screen point: a ray from the main camera, against towers only.
UnitTower* TowerUnderScreenPoint(engine::Vec2 screenPos) {
  // Gives null without a main camera, when the ray meets nothing on the tower layer, or when the
  // object hit carries no UnitTower.
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return nullptr;
  engine::ScreenRay ray = camera->ScreenPointToRay(screenPos);
  std::optional<engine::PhysicsHit> hit =
      engine::Physics::RayCast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(),
                               engine::LayerBit(GARN::GetLayerTower()));
  return hit ? hit->Object().Get<UnitTower>() : nullptr;
}

}  // namespace

GARRISON_REGISTER(GameControl) {
  r.Field("gameStarted", &GameControl::gameStarted);
  r.Field("gameState", &GameControl::gameState);
  r.Field("ffSpeed", &GameControl::ffSpeed);
  r.Field("fastforward", &GameControl::fastforward);
  r.Field("playerWon", &GameControl::playerWon);
  r.Field("levelID", &GameControl::levelID);
  r.Field("capLife", &GameControl::capLife);
  r.Field("playerLifeCap", &GameControl::playerLifeCap);
  r.Field("playerLife", &GameControl::playerLife);
  r.Field("enableLifeGen", &GameControl::enableLifeGen);
  r.Field("lifeRegenRate", &GameControl::lifeRegenRate);
  r.Field("sellTowerRefundRatio", &GameControl::sellTowerRefundRatio);
  r.Field("resetTargetAfterShoot", &GameControl::resetTargetAfterShoot);
  r.Field("nextScene", &GameControl::nextScene);
  r.Field("mainMenu", &GameControl::mainMenu);
  r.Field("timeStep", &GameControl::timeStep);
  r.Field("selectedTower", &GameControl::selectedTower);
  r.Field("setUpSteps", &GameControl::setUpSteps);
  r.Field("lifeRegenAccumulator", &GameControl::lifeRegenAccumulator);
  r.StaticOp("StartGame", &GameControl::StartGame);
  r.StaticOp("IsGameStarted", &GameControl::IsGameStarted);
  r.StaticOp("GetGameState", &GameControl::GetGameState);
  r.StaticOp("IsGameOver", &GameControl::IsGameOver);
  r.StaticOp("IsGamePlaying", &GameControl::IsGamePlaying);
  r.StaticOp("IsGamePaused", &GameControl::IsGamePaused);
  r.StaticOp("FastForwardOn", &GameControl::FastForwardOn);
  r.StaticOp("FastForwardOff", &GameControl::FastForwardOff);
  r.StaticOp("FastForward", &GameControl::FastForward);
  r.StaticOp("IsFastForwardOn", &GameControl::IsFastForwardOn);
  r.StaticOp("HasPlayerWon", &GameControl::HasPlayerWon);
  r.StaticOp("GetPlayerLife", &GameControl::GetPlayerLife);
  r.StaticOp("GetPlayerLifeCap", &GameControl::GetPlayerLifeCap);
  r.StaticOp("GainLife", &GameControl::GainLife);
  r.StaticOp("OnCreepReachDestination", &GameControl::OnCreepReachDestination);
  r.StaticOp("GameOver", &GameControl::GameOver);
  r.StaticOp("GetLevelID", &GameControl::GetLevelID);
  r.StaticOp("GetSellTowerRefundRatio", &GameControl::GetSellTowerRefundRatio);
  r.StaticOp("ResetTargetAfterShoot", &GameControl::ResetTargetAfterShoot);
  r.StaticOp("Select", &GameControl::Select);
  r.StaticOp("SelectTower", &GameControl::SelectTower);
  r.StaticOp("ClearSelectedTower", &GameControl::ClearSelectedTower);
  r.StaticOp("GetSelectedTower", &GameControl::GetSelectedTower);
  r.StaticOp("TowerScanAngleChanged", &GameControl::TowerScanAngleChanged);
  r.StaticOp("PauseGame", &GameControl::PauseGame);
  r.StaticOp("ResumeGame", &GameControl::ResumeGame);
  r.StaticOp("Load", &GameControl::Load);
  r.StaticOp("LoadNextScene", &GameControl::LoadNextScene);
  r.StaticOp("LoadMainMenu", &GameControl::LoadMainMenu);
  r.StaticOp("RestartScene", &GameControl::RestartScene);
}

GameControl* GameControl::Instance() { return instance.Get(); }

// Creation: the level's managers are set up here, in this order, before any of them starts.

void GameControl::OnCreate() {
  engine::Time::SetFixedStep(timeStep);
  // Set before SetUpLevel, so that managers calling the static functions during their own set-up
  // already reach this object rather than the defaults.
  instance = this;
  thisT = &GetTransform();
  SetUpLevel();
  engine::Time::SetTimeScale(1);
}

// Paths come before the managers because each path registers its platform crossings, and the build
// manager's platform set-up lays nodes only on platforms that have been marked walkable by then.
// setUpSteps records the steps that ran, in order.
void GameControl::SetUpLevel() {
  setUpSteps.clear();
  ObjectPoolManager::Init();
  setUpSteps.push_back("ObjectPoolManager");
  SetUpPaths();
  GARN::InitDB();
  setUpSteps.push_back("GARN.InitDB");
  SetUpManagers();
}

void GameControl::SetUpPaths() {
  // The grid maker and the path finder register themselves first, so that the paths and the
  // platforms set up below find the scene's own rather than making new ones.
  if (auto* generator = FindInLoadingScene<NodeGenerator>()) {
    generator->Init();
    setUpSteps.push_back("NodeGenerator");
  }
  if (auto* finder = FindInLoadingScene<PathFinder>()) {
    finder->Init();
    setUpSteps.push_back("PathFinder");
  }
  std::vector<engine::Component*> paths;
  FindAllInLoadingScene(PathTD::StaticClass(), paths);
  for (engine::Component* path : paths) {
    static_cast<PathTD*>(path)->Init();
    setUpSteps.push_back("PathTD:" + path->Object().Name());
  }
}

void GameControl::SetUpManagers() {
  // A level may leave out any of these managers; one that is not in the loading scene is skipped
  // and gets no entry in setUpSteps.
  auto present = [](const engine::ClassInfo& cls) { return FindInLoadingScene(cls) != nullptr; };
  if (present(ResourceManager::StaticClass())) {
    ResourceManager::Init();
    setUpSteps.push_back("ResourceManager");
  }
  if (present(BuildManager::StaticClass())) {
    BuildManager::Init();
    setUpSteps.push_back("BuildManager");
  }
  if (present(AbilityManager::StaticClass())) {
    AbilityManager::Init();
    setUpSteps.push_back("AbilityManager");
  }
  if (present(FPSControl::StaticClass())) {
    FPSControl::Init();
    setUpSteps.push_back("FPSControl");
  }
  if (present(IndicatorControl::StaticClass())) {
    IndicatorControl::Init();
    setUpSteps.push_back("IndicatorControl");
  }
}

// Level start: every object of the scene exists by now.

void GameControl::OnStart() {
  for (UnitTower* tower : engine::Scene::FindAll<UnitTower>()) BuildManager::PreBuildTower(tower);
  // Shots pass through each other.
  engine::Physics::SetLayerCollision(GARN::GetLayerShootObject(), GARN::GetLayerShootObject(), false);
  // The starting life may exceed the cap, which includes the perk bonus, so it is cut here once
  // before play.
  if (capLife) playerLife = std::min(playerLife, GetPlayerLifeCap());
  if (enableLifeGen) StartRoutine(LifeRegenRoutine());
}

// Runs for the rest of the level, game over included; stops with the scene.
engine::Routine GameControl::LifeRegenRoutine() {
  lifeRegenAccumulator = 0;
  while (true) {
    co_await engine::Seconds(1);
    // Fractions carry over between ticks. At 0.75 per second the sum goes 0.75, then 1.5, which
    // gives 1 life and leaves 0.5, then 1.25, which gives 1 and leaves 0.25.
    lifeRegenAccumulator += lifeRegenRate + PerkLifeRegenModifier();
    if (lifeRegenAccumulator < 1) continue;
    int whole = 0;
    while (lifeRegenAccumulator >= 1) {
      lifeRegenAccumulator -= 1;
      whole += 1;
    }
    // One call for all whole points of this tick, so listeners get a single life event rather than
    // one per point.
    GainLife(whole);
  }
}

// State.

void GameControl::StartGame() {
  if (instance) instance->gameStarted = true;
}

bool GameControl::IsGameStarted() { return instance && instance->gameStarted; }

// Without an instance this reports Play, so IsGameOver and IsGamePaused are false, while
// IsGamePlaying tests the instance itself and is false as well.
GameState_ GameControl::GetGameState() { return instance ? instance->gameState : GameState_::Play; }

bool GameControl::IsGameOver() { return GetGameState() == GameState_::Over; }

bool GameControl::IsGamePlaying() { return instance && instance->gameState == GameState_::Play; }

bool GameControl::IsGamePaused() { return GetGameState() == GameState_::Pause; }

// Sets the time scale outright, so a call during a pause sets time running again while gameState
// still says Pause.
void GameControl::FastForward(bool on) {
  if (!instance) return;
  engine::Time::SetTimeScale(on ? instance->ffSpeed : 1.0);
  instance->fastforward = on;
  GARN::OnFastForward(on);
}

bool GameControl::IsFastForwardOn() { return instance && instance->fastforward; }

void GameControl::PauseGame() {
  if (!instance) return;
  // Must come before the time scale is set to 0, because FastForward(false) sets it to 1. It also
  // clears the fast-forward flag, so the game resumes at normal speed.
  FastForward(false);
  // An ended level stays over (the result popup pauses too): only a scene load leaves Over.
  if (instance->gameState != GameState_::Over) instance->gameState = GameState_::Pause;
  engine::Time::SetTimeScale(0);
}

void GameControl::ResumeGame() {
  if (!instance) return;
  // Time runs again even after the level has ended, but the state stays Over.
  if (instance->gameState != GameState_::Over) instance->gameState = GameState_::Play;
  engine::Time::SetTimeScale(1);
}

// Life and the end of the level.

bool GameControl::HasPlayerWon() { return instance && instance->playerWon; }

int GameControl::GetPlayerLife() { return instance ? instance->playerLife : 0; }

// Returns -1 when life is not capped or there is no instance. Test capLife before clamping with
// it, as the callers here do; otherwise life would be cut to -1.
int GameControl::GetPlayerLifeCap() {
  if (!instance || !instance->capLife) return -1;
  return instance->playerLifeCap + PerkLifeCapModifier();
}

void GameControl::GainLife(int value) {
  if (instance) instance->GainLife_(value);
}

void GameControl::GainLife_(int value) {
  playerLife += value;
  // With life 8, a cap of 10 and a gain of 5, life becomes 10 while listeners are told 5.
  if (capLife) playerLife = std::min(playerLife, GetPlayerLifeCap());
  // The requested gain, also when the cap cut it.
  GARN::OnLife(value);
}

void GameControl::OnCreepReachDestination(UnitCreep* creep) {
  if (!instance || !creep) return;
  int cost = creep->lifeCost;
  // Life still drops after the level is over; GameOver ignores the second end.
  instance->playerLife = std::max(0, instance->playerLife - cost);
  GARN::OnLife(-cost);
  if (instance->playerLife <= 0) GameOver(false);
}

void GameControl::GameOver(bool won) {
  if (instance) instance->GameOver_(won);
}

void GameControl::GameOver_(bool won) {
  // The first result stands: a later call can neither turn a loss into a win nor raise the event
  // again.
  if (gameState == GameState_::Over) return;
  playerWon = won;
  ResourceManager::OnGameOver(won);
  // Set before GARN::OnGameOver, so its listeners already see the level as over and can read the
  // result from HasPlayerWon. ResourceManager::OnGameOver runs earlier, while the state is still
  // the old one.
  gameState = GameState_::Over;
  GARN::OnGameOver(won);
}

// Level settings.

int GameControl::GetLevelID() { return instance ? instance->levelID : 0; }

// Falls back to a refund of half without an instance.
float GameControl::GetSellTowerRefundRatio() { return instance ? instance->sellTowerRefundRatio : 0.5f; }

// True without an instance, so resetting the target is the default.
bool GameControl::ResetTargetAfterShoot() { return !instance || instance->resetTargetAfterShoot; }

// Selection.

UnitTower* GameControl::Select(engine::Vec2 screenPos) { return TowerUnderScreenPoint(screenPos); }

// Null is a valid argument and removes the range indicator.
void GameControl::SelectTower(UnitTower* tower) {
  if (tower) {
    IndicatorControl::ShowTowerRangeIndicator(tower);
  } else {
    IndicatorControl::ClearRangeIndicator();
  }
}

UnitTower* GameControl::GetSelectedTower() { return instance ? instance->selectedTower.Get() : nullptr; }

void GameControl::TowerScanAngleChanged(UnitTower* tower) { IndicatorControl::TowerScanAngleChanged(tower); }

// Scene changes: each resets the time scale first.

void GameControl::Load(const std::string& sceneName) {
  // Rejected before the time scale is touched, so a paused game stays paused when no scene name is
  // set.
  if (sceneName.empty()) {
    engine::Log::Warning("Trying to load unspecificed scene");
    return;
  }
  engine::Time::SetTimeScale(1);
  engine::SceneManager::Load(sceneName);
}

void GameControl::LoadNextScene() {
  if (instance) Load(instance->nextScene);
}

void GameControl::LoadMainMenu() {
  if (instance) Load(instance->mainMenu);
}

// Needs no instance, unlike the two loads above, because it reloads the active scene by name. The
// resource manager is told first, while the old scene is still in place.
void GameControl::RestartScene() {
  ResourceManager::OnRestartLevel();
  engine::Time::SetTimeScale(1);
  engine::SceneManager::Load(engine::SceneManager::ActiveSceneName());
}

}  // namespace game
