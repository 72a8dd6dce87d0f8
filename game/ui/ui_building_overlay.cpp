/*
 * Shows a bar under a tower when its construction or upgrade event arrives, and takes it away when
 * the work ends. The event handler picks the first inactive bar, activates it and starts a routine
 * that follows that tower frame by frame. Whether a bar's object is active is the pool's only
 * record of use, so activating a bar claims it and the end of its routine gives it back.
 */
#include "game/ui/ui_building_overlay.h"

#include "engine/core/scene_object.h"
#include "engine/core/static_reset.h"
#include "engine/core/world.h"
#include "engine/display/camera.h"
#include "engine/gui/gui_rect.h"
#include "game/build/unit_tower.h"
#include "game/core/garn.h"
#include "game/ui/ui_main_control.h"

namespace game {

namespace {
engine::Ref<UIBuildingOverlay> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });
}  // namespace

GARRISON_REGISTER(UIBuildingOverlay) {
  r.Field("buildingBarList", &UIBuildingOverlay::buildingBarList);
  r.StaticOp("GetInstance", &UIBuildingOverlay::GetInstance);
  r.Op("OnShowBar", &UIBuildingOverlay::OnShowBar);
  r.Op("GetUnusedBuildingBarIndex", &UIBuildingOverlay::GetUnusedBuildingBarIndex);
}

UIBuildingOverlay* UIBuildingOverlay::GetInstance() { return instance.Get(); }

void UIBuildingOverlay::OnCreate() {
  if (!instance) instance = this;
  // Without a template there is nothing to copy, so no pool is made.
  if (buildingBarList.empty() || !buildingBarList[0]) return;
  buildingBarList.resize(1);
  // Starts at 1 because the template counts as a bar: 19 copies bring the list to 20.
  for (int i = 1; i < kPoolSize; ++i) NewBar();
  buildingBarList[0]->Object().SetActive(false);
}

void UIBuildingOverlay::OnActivate() {
  GARN::onTowerConstructingE.Subscribe<&UIBuildingOverlay::OnShowBar>(this);
  GARN::onTowerUpgradingE.Subscribe<&UIBuildingOverlay::OnShowBar>(this);
}

void UIBuildingOverlay::OnDeactivate() {
  GARN::onTowerConstructingE.Unsubscribe<&UIBuildingOverlay::OnShowBar>(this);
  GARN::onTowerUpgradingE.Unsubscribe<&UIBuildingOverlay::OnShowBar>(this);
}

engine::GuiSlider* UIBuildingOverlay::NewBar() {
  engine::SceneObject& source = buildingBarList[0]->Object();
  engine::SceneObject* copy = engine::Scene::Copy(source, source.Parent(), true);
  copy->SetName(source.Name());
  copy->SetActive(false);
  engine::GuiSlider* bar = copy->Get<engine::GuiSlider>();
  if (bar) buildingBarList.push_back(bar);
  return bar;
}

int UIBuildingOverlay::GetUnusedBuildingBarIndex() {
  for (std::size_t i = 0; i < buildingBarList.size(); ++i) {
    if (buildingBarList[i] && !buildingBarList[i]->Object().ActiveInHierarchy()) return static_cast<int>(i);
  }
  // No idle bar was found, so one more is copied; NewBar appends it, which makes it the last
  // index.
  if (buildingBarList.empty() || !buildingBarList[0] || !NewBar()) return -1;
  return static_cast<int>(buildingBarList.size()) - 1;
}

void UIBuildingOverlay::OnShowBar(UnitTower* tower) {
  const int index = GetUnusedBuildingBarIndex();
  if (index < 0 || !tower) return;
  engine::GuiSlider* bar = buildingBarList[static_cast<std::size_t>(index)].Get();
  // Activated before its routine starts, so a second tower in the same frame gets another bar.
  bar->Object().SetActive(true);
  StartRoutine(BarRoutine(tower, bar));
}

engine::Routine UIBuildingOverlay::BarRoutine(engine::Ref<UnitTower> tower,
                                              engine::Ref<engine::GuiSlider> bar) {
  engine::Ref<engine::GuiRect> rect = bar ? bar->Object().Get<engine::GuiRect>() : nullptr;
  // Both references are tested again each frame, so losing the tower or the bar midway ends the
  // loop.
  while (tower && bar && tower->IsInConstruction()) {
    bar->SetValueWithoutNotify(tower->GetBuildProgress());
    if (engine::Camera* camera = engine::Camera::Main(); camera && rect) {
      const engine::Vec3 screen = camera->WorldToScreenPoint(tower->GetTransform().Position());
      const float factor = UIMainControl::GetScaleFactor();
      // The 20 is taken off in screen pixels, before scaling: a point at (640, 360) with a factor
      // of 1.5 lands at (960, 510).
      rect->SetLocalPosition(engine::Vec2{screen.x, screen.y - 20} * factor);
    }
    co_await engine::NextFrame();
  }
  if (bar) bar->Object().SetActive(false);
}

}  // namespace game
