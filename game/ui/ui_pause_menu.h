#pragma once
// The framework's pause panel. The level's own pause popup belongs to the app shell, which shows
// this panel; the interface controller only hides it when the game resumes: it fades out, and a
// quarter second of game time later it stops taking the pointer and moves far off-screen.

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/gui/gui_group.h"
#include "engine/gui/gui_rect.h"

namespace game {

class UIPauseMenu : public engine::Component {
  GARRISON_CLASS(UIPauseMenu, engine::Component)
 public:
  engine::Ref<engine::GuiGroup> canvasGroup;  // added when the panel has none

  /// The panel of the running level, or null.
  static UIPauseMenu* Instance();
  /// Fades in where the scene placed it, taking the pointer.
  static void Show();
  static void Hide();
  /// The panel's resume button: the game resumes (and the panel hides).
  void OnResumeButton();

  void OnCreate() override;

 private:
  engine::Routine MoveAwayRoutine();
};

}  // namespace game
