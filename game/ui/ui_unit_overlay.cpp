/*
 * Gives damaged units a pooled bar and takes it back when it is no longer needed. The damage event
 * reaches OnUnitDamaged_, which lists the unit, finds or copies a free bar and switches it on.
 * From then on the bar runs itself in OnLateFrame, reading the unit's values directly, until
 * Release frees it. unitList and each bar's unit field must agree: the list stops a second bar for
 * the same unit, and a null unit marks a bar as free.
 */
#include "game/ui/ui_unit_overlay.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/static_reset.h"
#include "engine/core/world.h"
#include "engine/display/camera.h"
#include "game/combat/unit.h"
#include "game/core/garn.h"
#include "game/perks/perk_manager.h"
#include "game/ui/ui_main_control.h"

namespace game {

namespace {
engine::Ref<UIUnitOverlayManager> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });

// For towers the perk value is an added fraction: a default of 100 with a perk of 0.2 makes 120
// the full amount.
float FullHP(Unit& u) { return u.defaultHP * (u.isTower ? 1 + PerkManager::GetTowerHP(u.prefabID) : 1); }
float FullShield(Unit& u) {
  return u.defaultShield * (u.isTower ? 1 + PerkManager::GetTowerShield(u.prefabID) : 1);
}
// A unit without a shield has a whole of 0; returning 0 avoids the division.
float Share(float part, float whole) { return whole > 0 ? part / whole : 0; }
}  // namespace

GARRISON_REGISTER(UIUnitOverlay) {
  r.Field("unit", &UIUnitOverlay::unit);
  r.Field("sliderHP", &UIUnitOverlay::sliderHP);
  r.Field("sliderShield", &UIUnitOverlay::sliderShield);
  r.Field("thisObj", &UIUnitOverlay::thisObj);
  r.Field("rectT", &UIUnitOverlay::rectT);
  r.Op("SetUnit", &UIUnitOverlay::SetUnit);
}

GARRISON_REGISTER(UIUnitOverlayManager) {
  r.Field("unitList", &UIUnitOverlayManager::unitList);
  r.Field("unitOverlayList", &UIUnitOverlayManager::unitOverlayList);
  r.StaticOp("GetInstance", &UIUnitOverlayManager::GetInstance);
  r.StaticOp("OnUnitDamaged", &UIUnitOverlayManager::OnUnitDamaged);
  r.Op("_OnUnitDamaged", &UIUnitOverlayManager::OnUnitDamaged_);
  r.Op("GetUnusedUnitOverlayIndex", &UIUnitOverlayManager::GetUnusedUnitOverlayIndex);
  r.StaticOp("RemoveUnit", &UIUnitOverlayManager::RemoveUnit);
}

void UIUnitOverlay::OnCreate() {
  thisObj = &Object();
  rectT = Object().Get<engine::GuiRect>();
}

void UIUnitOverlay::SetUnit(Unit* tgtUnit) {
  unit = tgtUnit;
  // Decided once per assignment; OnLateFrame then updates the shield slider only if it was left
  // active here.
  if (sliderShield) sliderShield->Object().SetActive(tgtUnit && FullShield(*tgtUnit) > 0);
}

void UIUnitOverlay::Release() {
  // Must come before unit is cleared: RemoveUnit ignores null, so the unit would stay listed and
  // be refused a bar at its next damage.
  UIUnitOverlayManager::RemoveUnit(unit.Get());
  unit = nullptr;
  Object().SetActive(false);
}

void UIUnitOverlay::OnLateFrame() {
  Unit* u = unit.Get();
  if (!u) {
    Object().SetActive(false);
    return;
  }
  if (u->destroyed) {
    Release();
    return;
  }
  const float fullHP = FullHP(*u), fullShield = FullShield(*u);
  // Both must be full, so a healed unit with a damaged shield keeps its bar. Values above the
  // maximum count as full.
  if (u->HP >= fullHP && u->shield >= fullShield) {
    Release();
    return;
  }
  engine::Camera* camera = engine::Camera::Main();
  if (!camera || !rectT) return;
  const engine::Vec3 screen =
      camera->WorldToScreenPoint(u->GetTransform().Position() + engine::Vec3{0, 1, 0});
  // Converts screen pixels to canvas units, as UITextOverlay::GetScreenPos does.
  const float factor = UIMainControl::GetScaleFactor();
  rectT->SetLocalPosition({screen.x * factor, screen.y * factor});
  if (sliderHP) sliderHP->SetValueWithoutNotify(Share(u->HP, fullHP));
  if (sliderShield && sliderShield->Object().ActiveSelf())
    sliderShield->SetValueWithoutNotify(Share(u->shield, fullShield));
}

UIUnitOverlayManager* UIUnitOverlayManager::GetInstance() { return instance.Get(); }

void UIUnitOverlayManager::OnUnitDamaged(Unit* unit) {
  if (instance) instance->OnUnitDamaged_(unit);
}

void UIUnitOverlayManager::OnUnitDamaged_(Unit* unit) {
  if (!unit || !UIMainControl::EnableHPOverlay()) return;
  // Further hits on a listed unit need no work, since its bar reads the current values every
  // frame.
  if (std::any_of(unitList.begin(), unitList.end(),
                  [&](const engine::Ref<Unit>& u) { return u.Get() == unit; }))
    return;
  unitList.push_back(unit);
  const int index = GetUnusedUnitOverlayIndex();
  if (index < 0) return;
  UIUnitOverlay* bar = unitOverlayList[static_cast<std::size_t>(index)].Get();
  // The unit is set before the bar is switched on, because a bar without one switches itself off
  // in OnLateFrame.
  bar->SetUnit(unit);
  bar->Object().SetActive(true);
}

int UIUnitOverlayManager::GetUnusedUnitOverlayIndex() {
  for (std::size_t i = 0; i < unitOverlayList.size(); ++i) {
    if (unitOverlayList[i] && !unitOverlayList[i]->unit) return static_cast<int>(i);
  }
  if (!NewBar()) return -1;
  // NewBar appends at the end, so the new bar is the last entry.
  return static_cast<int>(unitOverlayList.size()) - 1;
}

UIUnitOverlay* UIUnitOverlayManager::NewBar() {
  if (unitOverlayList.empty() || !unitOverlayList[0]) return nullptr;
  engine::SceneObject& source = unitOverlayList[0]->Object();
  engine::SceneObject* copy = engine::Scene::Copy(source, source.Parent(), true);
  copy->SetName(source.Name());
  copy->SetActive(false);
  UIUnitOverlay* bar = copy->Get<UIUnitOverlay>();
  if (!bar) return nullptr;
  // The template is itself part of the pool and may be holding a unit when it is copied, so the
  // copy is explicitly marked free.
  bar->unit = nullptr;
  unitOverlayList.push_back(bar);
  return bar;
}

void UIUnitOverlayManager::RemoveUnit(Unit* unit) {
  if (!instance || !unit) return;
  std::vector<engine::Ref<Unit>>& list = instance->unitList;
  auto found =
      std::find_if(list.begin(), list.end(), [&](const engine::Ref<Unit>& u) { return u.Get() == unit; });
  // Erasing one entry is enough, as OnUnitDamaged_ never lists a unit twice.
  if (found != list.end()) list.erase(found);
}

void UIUnitOverlayManager::OnCreate() {
  if (!instance) instance = this;
  if (unitOverlayList.empty() || !unitOverlayList[0]) return;
  // Only the template is kept, and 19 copies are added to it. The copies come out of NewBar
  // inactive; the template is switched off separately below.
  unitOverlayList.resize(1);
  for (int i = 1; i < kPoolSize; ++i) NewBar();
  unitOverlayList[0]->Object().SetActive(false);
}

void UIUnitOverlayManager::OnStart() {
  if (!UIMainControl::EnableHPOverlay()) Object().SetActive(false);
}

void UIUnitOverlayManager::OnActivate() {
  GARN::onUnitDamagedE.Subscribe(&UIUnitOverlayManager::OnUnitDamaged);
}

void UIUnitOverlayManager::OnDeactivate() {
  GARN::onUnitDamagedE.Unsubscribe(&UIUnitOverlayManager::OnUnitDamaged);
}

}  // namespace game
