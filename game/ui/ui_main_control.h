#pragma once
// The root of the in-level interface, one per level, on the interface canvas. It holds the
// settings the panels ask for (touch mode, the pie build menu, the unit overlays) and the canvas
// scale, turns a tap on the world into a tower selection or a build-point query, pauses on Escape,
// opens and closes the perk menu, swaps the panels for the first-person mode, tells the app shell
// how the level ended, and runs every panel's fades and real-time waits (they go on while the game
// is paused).
//
//   UIMainControl::FadeIn(group, 0.25f, panelObject);   // activates, then fades in on real time
//   UIMainControl::OnVictory.Subscribe(&ShowResult);     // called with true when the level is won
//
// Without a controller the queries answer as an idle interface (false; scale 1) and the other
// operations do nothing.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/gui/gui_canvas.h"
#include "engine/gui/gui_group.h"
#include "game/core/game_event.h"

namespace game {

/// The single interface controller of a level.
class UIMainControl : public engine::Component {
  GARRISON_CLASS(UIMainControl, engine::Component)
 public:
  bool perkMenuOnly = false;  // the level shows nothing but the perk menu
  bool touchMode = false;     // a first tap selects a build or ability button, a second confirms
  bool usePieBuildMenu = false;
  bool enableHPOverlay = true;
  bool enableTextOverlay = true;
  bool alwaysShowNextButton = true;  // for a level-end panel; this game's level end does not ask
  engine::Ref<engine::SceneObject> uiBlurEffect;
  bool autoCenterCamera = false;  // move the camera to a selected tower or chosen build point
  bool limitScale = true;         // pick each scaler's mode from the screen width at start
  std::vector<engine::Ref<engine::GuiScaler>> scalerList;
  bool enableInput = true;  // taps and clicks on the world are processed

  /// Subscribers hear how the level ended (true: won).
  static GameEvent<bool> OnVictory;

  /// The controller of the running level, or null.
  static UIMainControl* Instance();

  static bool InTouchMode();
  static bool UsePieMenu();
  static bool EnableHPOverlay();
  static bool EnableTextOverlay();
  static bool AlwaysShowNextButton();
  /// Canvas units per screen pixel of the first scaler (1 without one).
  static float GetScaleFactor();
  static void EnableInput();
  static void DisableInput();
  /// Whether the interface takes pointer input; false without a controller.
  static bool InputEnabled();

  /// Clears the selected tower's range and hides the tower panel.
  static void ClearSelectedTower();
  /// Opens the perk menu with the game paused and time stopped.
  static void OnPerkMenu();
  /// Closes the perk menu; time runs again a quarter second later if the level still plays.
  static void ClosePerkMenu();
  /// Pauses a playing level, resumes a paused one; nothing once the level is over.
  static void TogglePause();
  static void PauseGame();
  static void ResumeGame();

  /// Ends once `time` seconds of real time have passed (a routine to await).
  static engine::Routine WaitForRealSeconds(double time);
  /// Fades a group in (activating obj first, when given) or out (deactivating obj at the end)
  /// over `duration` real seconds; fades of one group are not cancelled by later ones.
  static void FadeIn(engine::GuiGroup* canvasGroup, float duration, engine::SceneObject* obj = nullptr);
  static void FadeOut(engine::GuiGroup* canvasGroup, float duration, engine::SceneObject* obj = nullptr);

  /// A tap or click on the world at a screen point: select the tower there, else ask the build
  /// menu about the build point.
  void OnCursorDown(engine::Vec2 cursorPos);
  void OnGameOver(bool won);
  void OnFPSMode(bool flag);

  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  engine::Routine ClosePerkMenuRoutine();
  engine::Routine ResumeGameRoutine();
  engine::Routine FadeInRoutine(engine::Ref<engine::GuiGroup> group, float duration,
                                engine::Ref<engine::SceneObject> obj);
  engine::Routine FadeOutRoutine(engine::Ref<engine::GuiGroup> group, float duration,
                                 engine::Ref<engine::SceneObject> obj);
  void LimitScale();
  void ShowPerkMenuOnly();
};

}  // namespace game
