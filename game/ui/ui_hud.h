#pragma once
// The heads-up display: life, the wave counter, every resource, the countdown to the next wave,
// and the buttons to call the next wave, fast-forward, open the perk menu and pause. It shows
// values and forwards presses; it follows the game's events. While the game is paused it shows a
// banner with a resume button, and its pause button turns into a resume button.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "game/ui/ui_object.h"

namespace game {

class UIHUD : public engine::Component {
  GARRISON_CLASS(UIHUD, engine::Component)
 public:
  engine::Ref<engine::GuiText> txtLife;
  engine::Ref<engine::GuiText> txtWave;
  std::vector<UIObject> rscItemList;  // one per resource; [0] is the scene's template
  engine::Ref<engine::GuiText> txtTimer;
  UIButton butSpawn;
  engine::Vec3 butSpawnDefaultPos{0, 0, 0};
  UIButton butFF;
  engine::Ref<engine::SceneObject> butPerkMenuObj;
  UIButton butMenu;                            // pause, and resume while paused
  engine::Sprite menuIcon, resumeIcon;         // its two faces
  engine::Ref<engine::SceneObject> pausedObj;  // the banner shown while the game is paused

  static UIHUD* Instance();
  static UIHUD* GetInstance() { return Instance(); }

  void OnLife(int changedvalue);
  void OnResourceChanged(const std::vector<int>& valueChangedList);
  void OnNewWave(int waveID);
  void OnEnableSpawn();
  void OnSpawnButton();
  void OnFFButton();
  void OnFastForward(bool flag);
  void OnPerkButton();
  void OnMenuButton();

  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  void UpdateTimer();
  void UpdatePauseState();
  void MoveSpawnButtonAway();

  int shownTimer_ = -2;  // the countdown as last written (tenths of seconds, or minutes below -2)
  int shownPause_ = -1;  // 1 while the paused look is on
};

}  // namespace game
