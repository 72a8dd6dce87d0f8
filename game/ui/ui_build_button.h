#pragma once
// The build menu: one button per buildable tower type, a tooltip with the type's name,
// description and cost per resource, and in drag-and-drop building a cancel button.
//
// Point-and-build: the player taps a build point (the interface controller passes its check
// here); the menu shows only the types that fit there, as a bar along an edge of the screen that
// keeps clear of the point, or as a pie about it, and a press builds. In touch mode a first tap
// selects a type (tooltip and preview), a second tap on it builds.
// Drag-and-drop: the bar is always shown and a press hands the type's preview to the pointer;
// letting go over the interface builds nothing.
//
// Every button says what its type costs; a type the player cannot pay for now is greyed and its
// price is red.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/gui/gui_group.h"
#include "engine/gui/gui_layout.h"
#include "game/build/build_info.h"
#include "game/combat/unit_stat.h"
#include "game/ui/ui_object.h"

namespace game {

class UnitTower;
struct Perk;

class UIBuildButton : public engine::Component {
  GARRISON_CLASS(UIBuildButton, engine::Component)
 public:
  engine::Ref<engine::GuiLayoutGroup> layoutGroup;  // the bar
  std::vector<UIButton> buttonList;                 // one per type; [0] is the scene's template
  std::vector<UIButton> activeButtonList;           // the buttons for the current build point
  engine::Ref<engine::SceneObject> butCancelObj;
  engine::Ref<engine::GuiGroup> butCancelCanvasG;
  BuildInfo buildInfo;
  bool hasBuildInfo = false;  // whether buildInfo is a current build point
  engine::Ref<engine::SceneObject> tooltipObj;
  engine::Ref<engine::GuiGroup> tooltipCanvasG;
  engine::Ref<engine::GuiText> lbTooltipName;
  engine::Ref<engine::GuiText> lbTooltipDesp;
  std::vector<UIObject> tooltipRscItemList;  // one per resource; [0] is the scene's template
  engine::Ref<engine::SceneObject> thisObj;
  engine::Ref<engine::GuiRect> rectT;
  engine::Ref<engine::GuiGroup> canvasGroup;
  std::vector<engine::Ref<UnitTower>> TowerDbList;
  std::vector<UnitStat> TowerStats;
  std::string GroupName = "Level TD Config";
  int currentButtonID = -1;  // touch mode: the button tapped once, awaiting the second tap

  // How the bar keeps clear of the build point (canvas units).
  float barTopOffset = 150;  // from the top of the screen when the bar moves up there
  float keepClear = 48;      // around the build point, for the bar and the tooltip
  engine::Color costColor{1, 1, 1, 1};
  engine::Color unaffordableColor{1, 0.35f, 0.3f, 1};

  static UIBuildButton* Instance();
  /// Shows the menu for a build point (null: only drag-and-drop building shows it again).
  static void Show(const BuildInfo* bInfo);
  static void Hide();
  void Show_(const BuildInfo* bInfo);
  void Hide_();

  void OnTowerButton(engine::SceneObject* butObj, int pointerID);
  void OnHoverButton(engine::SceneObject* butObj);
  void OnExitButton(engine::SceneObject* butObj);
  void OnCancelBuildButton();
  void OnDragNDrop(bool flag);
  void OnNewBuildableTower(UnitTower* tower);
  /// The index of the button whose root is butObj; 0 when none is.
  int GetButtonID(engine::SceneObject* butObj) const;
  /// num positions about screenPos: one above, two beside, or more on an arc that leaves a gap
  /// of `cutoff` degrees straight below.
  static std::vector<engine::Vec3> GetPieMenuPos(int num, engine::Vec3 screenPos, float cutoff, float size);
  static void GetPieMenuPos(int num, engine::Vec3 screenPos, float cutoff, float size,
                            std::vector<engine::Vec3>& out);
  void ShowTooltip(UnitTower* tower);
  void HideTooltip();
  void ClearTouchModeButton();
  void UpdateActiveBuildButtonList();
  /// Greys the buttons the player cannot pay for now and reddens their prices.
  void UpdateAffordability();

  // The progression rules the menu's set-up runs (they live with the save data).
  /// Opens the tower types the player has earned, in this level.
  void CheckTowerUnlock();
  /// Each writes the shop's upgrade levels of one tower type into the templates of TowerDbList.
  void GunUpdate();
  void SlowUpdate();
  void MissileUpdate();
  void LaserUpdate();
  void PowerUpdate();
  void IceUpdate();
  void LightingUpdate();
  static float GetHs(int level);
  static int CountAcquiredStars(const std::string& groupName);
  static int CountAvailableStars(const std::string& groupName);
  static int checkLastLvUnlock();

  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  void SetUpButtons(std::vector<engine::Ref<UnitTower>>& towerList);
  void WireButton(UIButton& button, bool pressOnly);
  engine::Routine MoveAwayRoutine(int generation);
  void OnResource(const std::vector<int>&) { UpdateAffordability(); }
  void OnPerkPurchased(Perk*) { RefreshCosts(); }
  /// Reads each type's build price again (perks change prices) and updates the buttons.
  void RefreshCosts();
  void PlaceBar();
  void PlaceTooltip();
  void LayOutPie();
  bool BuildPointOnScreen(engine::Vec2& pixels) const;

  int hideGeneration_ = 0;  // a show cancels the off-screen move of an earlier hide
  engine::Vec2 tooltipHome_{0, 0};
  std::vector<engine::Vec3> pieScratch_;
  std::vector<std::vector<int>> buttonCosts_;  // each button's build price, read when it changes
};

}  // namespace game
