#pragma once
// The level controller: play state, life, fast-forward and scene changes of one level. Each level
// scene holds one; when the engine creates it, it sets up the level's other managers in a fixed
// order, and it starts the level once every object of the scene exists.
//
//   GameControl::OnCreepReachDestination(creep);   // life lost, the level ends at 0
//   GameControl::GainLife(2);                       // raises onLifeE with 2
//   GameControl::PauseGame();                       // fast-forward off, time scale 0
//   GameControl::LoadNextScene();                   // at the end of this frame
//
// Every static operation acts on the published instance; without one, queries answer as a level
// at rest would (playing, not started, not over) and the other operations do nothing.

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

class UnitTower;
class UnitCreep;

/// The play state of a level.
enum class GameState_ { Play, Pause, Over };
GARRISON_ENUM(GameState_, Play, Pause, Over)

/// The single controller of a level.
class GameControl : public engine::Component {
  GARRISON_CLASS(GameControl, engine::Component)
 public:
  bool gameStarted = false;  // set by the first spawn
  GameState_ gameState = GameState_::Play;
  float ffSpeed = 2.5f;  // time scale while fast-forward is on
  bool fastforward = false;
  bool playerWon = false;  // valid once the game is over
  int levelID = 1;
  bool capLife = false;
  int playerLifeCap = 0;  // before the perk bonus
  int playerLife = 10;
  bool enableLifeGen = false;
  float lifeRegenRate = 0.1f;  // life per second of game time
  float sellTowerRefundRatio = 0.5f;
  bool resetTargetAfterShoot = true;  // towers scan again after every attack
  std::string nextScene;
  std::string mainMenu;
  float timeStep = 0.015f;               // the fixed physics step of the level
  engine::Transform* thisT = nullptr;    // its own transform, cached at creation
  engine::Ref<UnitTower> selectedTower;  // held by the interface; only read here
  // The set-up steps the creation ran, in order (a class name, "GARN.InitDB", or "PathTD:" plus
  // the path's object name): shows which managers a level actually has.
  std::vector<std::string> setUpSteps;
  float lifeRegenAccumulator = 0;  // life regenerated but not yet whole

  /// The controller of the running level, or null.
  static GameControl* Instance();

  static void StartGame();
  static bool IsGameStarted();
  static GameState_ GetGameState();
  static bool IsGameOver();
  static bool IsGamePlaying();
  static bool IsGamePaused();

  static void FastForwardOn() { FastForward(true); }
  static void FastForwardOff() { FastForward(false); }
  /// Time scale ffSpeed (on) or 1 (off); raises onFastForwardE.
  static void FastForward(bool on);
  static bool IsFastForwardOn();

  static bool HasPlayerWon();
  static int GetPlayerLife();
  /// -1 when life is not capped; else the cap plus the perk bonus.
  static int GetPlayerLifeCap();
  /// Adds life (capped when capLife) and raises onLifeE with the requested value.
  static void GainLife(int value);
  /// The creep's life cost is lost (not below 0); the level is lost at 0.
  static void OnCreepReachDestination(UnitCreep* creep);
  /// Ends the level once; later calls change nothing.
  static void GameOver(bool won);

  static int GetLevelID();
  static float GetSellTowerRefundRatio();
  static bool ResetTargetAfterShoot();

  /// The tower under a screen point (pixels, origin bottom-left), or null.
  static UnitTower* Select(engine::Vec2 screenPos);
  /// Shows that tower's range, or clears the range display for null.
  static void SelectTower(UnitTower* tower);
  static void ClearSelectedTower() { SelectTower(nullptr); }
  static UnitTower* GetSelectedTower();
  /// Redraws the range cone of a tower whose scan angle changed.
  static void TowerScanAngleChanged(UnitTower* tower);

  /// Fast-forward off, then paused at time scale 0 (an ended level stays over).
  static void PauseGame();
  /// Playing again at time scale 1 (an ended level stays over).
  static void ResumeGame();

  /// Time scale 1, then the scene by name at the end of the frame; an empty name only warns.
  static void Load(const std::string& sceneName);
  static void LoadNextScene();
  static void LoadMainMenu();
  /// Tells the resource manager, then reloads the active scene.
  static void RestartScene();

  void OnCreate() override;
  void OnStart() override;

 private:
  void SetUpLevel();
  void SetUpPaths();
  void SetUpManagers();
  engine::Routine LifeRegenRoutine();
  void GainLife_(int value);
  void GameOver_(bool won);
};

}  // namespace game
