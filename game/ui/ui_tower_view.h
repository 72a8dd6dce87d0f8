#pragma once
// The panel of the tower the player tapped: its name, level, stats and description, one or two
// upgrade buttons, a sell button, the first-person button (where the level has first-person
// control) and, for a tower that scans in one direction, a slider that turns it. Pointing at sell
// or an upgrade (in touch mode: a first tap) shows the refund or the price per resource; the
// action comes with a click (a second tap). The panel keeps to the half of the screen the tower
// is not on. A price the player cannot pay is red and its button greyed.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/gui/gui_controls.h"
#include "engine/gui/gui_group.h"
#include "game/ui/ui_object.h"

namespace game {

class UnitTower;

class UITowerView : public engine::Component {
  GARRISON_CLASS(UITowerView, engine::Component)
 public:
  engine::Transform* thisT = nullptr;
  engine::Ref<engine::SceneObject> thisObj;
  engine::Ref<engine::GuiGroup> canvasGroup;
  int currentState = 0;  // touch confirmation: 0 nothing, 1 sell pending, 2 upgrade pending
  int currentUpgradeIndex = 0;
  engine::Ref<UnitTower> currentTower;
  engine::Ref<engine::GuiRect> towerPanelRectT;  // the information block that changes sides
  float towerPanelPosX = 0;
  engine::Ref<engine::GuiText> lbTowerName, lbTowerLevel, lbTowerDesp1, lbTowerDesp2;
  engine::Ref<engine::SceneObject> butUpgradeObj1, butUpgradeObj2, butSellObj, butFPSObj;
  UIButton butSell, butUpgrade1, butUpgrade2;
  engine::Ref<engine::GuiText> SaleText, UpgradeTxt;
  engine::Ref<engine::GuiGroup> butUpgrade1Canvas, butUpgrade2Canvas;
  engine::Ref<engine::SceneObject> directionControlObj;
  engine::Ref<engine::GuiSlider> sliderDrection;
  engine::Ref<engine::SceneObject> rscPanelObj;
  std::vector<UIObject> rscItemList;  // one per resource; [0] is the scene's template
  bool towerInConstruction = false;
  engine::Color costColor{1, 1, 1, 1};
  engine::Color unaffordableColor{1, 0.35f, 0.3f, 1};

  static UITowerView* Instance();
  static UITowerView* GetInstance() { return Instance(); }
  /// A panel exists and holds a tower.
  static bool IsOn();
  static void Show(UnitTower* tower);
  static void Hide();
  void Show_(UnitTower* tower);
  void Hide_();

  void OnSellButton(engine::SceneObject* butObj, int index);
  void OnUpgradeButton1(engine::SceneObject*, int) { OnUpgradeButton(0); }
  void OnUpgradeButton2(engine::SceneObject*, int) { OnUpgradeButton(1); }
  void OnUpgradeButton(int index);
  void OnHoverSellButton(engine::SceneObject* butObj);
  void OnExitSellButton(engine::SceneObject* butObj);
  void OnHoverUpgradeButton1(engine::SceneObject*) { OnHoverUpgradeButton(0); }
  void OnHoverUpgradeButton2(engine::SceneObject*) { OnHoverUpgradeButton(1); }
  void OnHoverUpgradeButton(int index);
  void OnExitUpgradeButton(engine::SceneObject* butObj);
  void UpdateResourcePanel(const std::vector<int>& costList);
  void OnFPSButton();
  void OnDirectionSlider();
  void ClearState();
  void SetCurrentStateToTwo(int index);
  void UpdateDisplay();
  void UpdateUpgradeButton();
  void OnRemoveTower(UnitTower* tower);

  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  engine::Routine MoveAwayRoutine(int generation);
  void SetRscPanelShown(bool shown);
  /// Greys an upgrade the player cannot pay for and reddens its price.
  void UpdateUpgradeAffordability();
  void OnResource(const std::vector<int>&) { UpdateUpgradeAffordability(); }
  void OnTowerUpgrading(UnitTower* tower) { Show(tower); }
  UIButton* UpgradeButton(int index) { return index == 0 ? &butUpgrade1 : &butUpgrade2; }
  engine::GuiGroup* UpgradeCanvas(int index) const {
    return index == 0 ? butUpgrade1Canvas.Get() : butUpgrade2Canvas.Get();
  }

  int hideGeneration_ = 0;  // a show cancels the off-screen move of an earlier hide
};

/// The tower panel's stat lines: the tower's own, or the slow figures of slow and ice towers.
std::string TowerStatText(UnitTower& tower);

}  // namespace game
