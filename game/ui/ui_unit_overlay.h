#pragma once
// Health bars over units: a unit gets a bar (hit points, and its shield when it has one) the
// first time it is damaged, and loses it when it is destroyed or back at full hit points and
// shield. Bars are pooled (twenty made at start, more copied while more units are hurt at once)
// and placed every frame over their unit through the main camera.

#include <vector>

#include "engine/core/component.h"
#include "engine/gui/gui_controls.h"
#include "engine/gui/gui_rect.h"

namespace game {

class Unit;

/// One health bar.
class UIUnitOverlay : public engine::Component {
  GARRISON_CLASS(UIUnitOverlay, engine::Component)
 public:
  engine::Ref<Unit> unit;  // null while the bar is free
  engine::Ref<engine::GuiSlider> sliderHP;
  engine::Ref<engine::GuiSlider> sliderShield;
  engine::Ref<engine::SceneObject> thisObj;
  engine::Ref<engine::GuiRect> rectT;

  void SetUnit(Unit* tgtUnit);

  void OnCreate() override;
  void OnLateFrame() override;

 private:
  void Release();
};

/// The pool of health bars and the units that hold one.
class UIUnitOverlayManager : public engine::Component {
  GARRISON_CLASS(UIUnitOverlayManager, engine::Component)
 public:
  std::vector<engine::Ref<Unit>> unitList;
  std::vector<engine::Ref<UIUnitOverlay>> unitOverlayList;  // [0] is the scene's template

  static constexpr int kPoolSize = 20;

  static UIUnitOverlayManager* GetInstance();
  /// The unit-damaged event's handler.
  static void OnUnitDamaged(Unit* unit);
  void OnUnitDamaged_(Unit* unit);
  int GetUnusedUnitOverlayIndex();
  static void RemoveUnit(Unit* unit);

  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnStart() override;

 private:
  UIUnitOverlay* NewBar();
};

}  // namespace game
