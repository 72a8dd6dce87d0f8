#pragma once
// Construction bars: a progress bar under a tower while it is being built or upgraded. Bars are
// pooled (twenty made at start, more copied while more towers are building at once).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/gui/gui_controls.h"

namespace game {

class UnitTower;

class UIBuildingOverlay : public engine::Component {
  GARRISON_CLASS(UIBuildingOverlay, engine::Component)
 public:
  std::vector<engine::Ref<engine::GuiSlider>> buildingBarList;  // [0] is the scene's template

  static constexpr int kPoolSize = 20;

  static UIBuildingOverlay* GetInstance();
  /// The tower-constructing and tower-upgrading events' handler.
  void OnShowBar(UnitTower* tower);
  int GetUnusedBuildingBarIndex();

  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  engine::GuiSlider* NewBar();
  engine::Routine BarRoutine(engine::Ref<UnitTower> tower, engine::Ref<engine::GuiSlider> bar);
};

}  // namespace game
