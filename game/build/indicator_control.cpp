/*
 * Drives the markers that show the selected tower, its range, the tile under the mouse and the
 * chosen build tile. The static calls work on one shared instance and do nothing while there is
 * none. SetUp must run before a marker can appear, because it copies the source objects into the
 * marker objects that the other methods move, colour and hide. Showing a tower lends a range piece
 * to that tower as a child, and Clear takes it back, so each new selection starts with a Clear.
 * The mouse cursor is refreshed every frame, while the other markers change only on a call.
 */
#include "game/build/indicator_control.h"

#include "engine/core/static_reset.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/rotation.h"
#include "game/abilities/ability_manager.h"
#include "game/build/build_info.h"
#include "game/build/build_manager.h"
#include "game/build/unit_tower.h"
#include "game/core/fps_control.h"
#include "game/core/scene_lookup.h"
#include "game/grid/platform_td.h"

namespace game {

namespace {

// Set by Init or OnCreate, whichever comes first; neither replaces an instance that is already
// set.
engine::Ref<IndicatorControl> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });

// Tower facts the display needs.
struct TowerFacts {
  bool showsNoRange = false;  // resource and block towers
  bool directional = false;
  float scanAngle = 0;
  float range = 0;
};

// Gathers the facts in one place, so that Show and TowerScanAngleChanged read the scan angle from
// the same source.
TowerFacts ReadTower(UnitTower& tower) {
  TowerFacts facts;
  facts.showsNoRange = tower.type == TowerType_::Resource || tower.type == TowerType_::Block;
  facts.directional = tower.directionalTargeting;
  facts.scanAngle = tower.dirScanAngle;
  facts.range = tower.GetRange();
  return facts;
}

void Hide(engine::SceneObject* marker) {
  if (marker) marker->SetActive(false);
}

}  // namespace

GARRISON_REGISTER(IndicatorControl) {
  r.Field("indicatorSelected", &IndicatorControl::indicatorSelected);
  r.Field("indicatorSelectedObj", &IndicatorControl::indicatorSelectedObj);
  r.Field("indicatorSelectedRenderer", &IndicatorControl::indicatorSelectedRenderer);
  r.Field("rangeIndicator", &IndicatorControl::rangeIndicator);
  r.Field("rangeIndicatorObj", &IndicatorControl::rangeIndicatorObj);
  r.Field("rangeIndicatorCone", &IndicatorControl::rangeIndicatorCone);
  r.Field("rangeIndicatorConeObj", &IndicatorControl::rangeIndicatorConeObj);
  r.Field("indicatorCursor", &IndicatorControl::indicatorCursor);
  r.Field("indicatorCursorObj", &IndicatorControl::indicatorCursorObj);
  r.Field("indicatorBuildTile", &IndicatorControl::indicatorBuildTile);
  r.Field("indicatorBuildTileObj", &IndicatorControl::indicatorBuildTileObj);
  r.Field("currentTower", &IndicatorControl::currentTower);
  r.Field("selectedColor", &IndicatorControl::selectedColor);
  r.StaticOp("Init", &IndicatorControl::Init);
  r.StaticOp("ClearRangeIndicator", &IndicatorControl::ClearRangeIndicator);
  r.StaticOp("ShowTowerRangeIndicator", &IndicatorControl::ShowTowerRangeIndicator);
  r.StaticOp("TowerScanAngleChanged", &IndicatorControl::TowerScanAngleChanged);
  r.StaticOp("ClearIndicatorCursor", &IndicatorControl::ClearIndicatorCursor);
  r.StaticOp("ClearBuildTileIndicator", &IndicatorControl::ClearBuildTileIndicator);
  r.StaticOp("SetDragNDropPhase", &IndicatorControl::SetDragNDropPhase);
  r.Field("buildableColor", &IndicatorControl::buildableColor);
  r.Field("unbuildableColor", &IndicatorControl::unbuildableColor);
  r.Field("inDragNDropPhase", &IndicatorControl::inDragNDropPhase);
}

IndicatorControl* IndicatorControl::Instance() { return instance.Get(); }

void IndicatorControl::Init() {
  // Run from the controller's creation, possibly before this display's own.
  if (!instance) instance = FindInLoadingScene<IndicatorControl>();
  // Runs on every Init, even when the instance was already known, so SetUp has to bear being
  // repeated.
  if (instance) instance->SetUp();
}

void IndicatorControl::ClearRangeIndicator() {
  if (instance) instance->Clear();
}

// Clears before showing, which brings the range piece back from the previous tower. A null tower,
// or one of a type without a range, therefore just leaves the display empty.
void IndicatorControl::ShowTowerRangeIndicator(UnitTower* tower) {
  if (!instance) return;
  instance->Clear();
  if (tower) instance->Show(*tower);
}

void IndicatorControl::TowerScanAngleChanged(UnitTower* tower) {
  if (!instance || !tower || !instance->rangeIndicatorConeObj) return;
  float angle = ReadTower(*tower).scanAngle;
  // The rotation is local, so while the cone hangs under a tower the angle counts from the tower's
  // own heading: an upright tower turned by 90 with a scan angle of 30 has its cone at 120.
  instance->rangeIndicatorConeObj->GetTransform().SetLocalRotation(engine::Euler(0, angle, 0));
}

void IndicatorControl::SetIndicatorCursor(engine::Vec3 pos, engine::Quat rot) {
  if (!instance) return;
  engine::SceneObject* cursor = instance->indicatorCursorObj.Get();
  if (!cursor) return;
  // During a drag every placement turns into a hide, so the per-frame cursor update can't bring
  // the cursor back.
  if (instance->inDragNDropPhase) {
    cursor->SetActive(false);
    return;
  }
  cursor->GetTransform().SetPositionAndRotation(pos, rot);
  cursor->SetActive(true);
}

void IndicatorControl::ClearIndicatorCursor() {
  if (instance) Hide(instance->indicatorCursorObj);
}

void IndicatorControl::SetBuildTileIndicator(const BuildInfo& bInfo) {
  if (!instance) return;
  engine::SceneObject* marker = instance->indicatorBuildTileObj.Get();
  if (!marker) return;
  // The platform is tested as well as the status because its rotation is read below to align the
  // marker.
  if (bInfo.status == TileStatus_::NoPlatform || bInfo.status == TileStatus_::NotInBuildPhase ||
      !bInfo.platform) {
    marker->SetActive(false);
    return;
  }
  // Every status that gets this far, other than Available, takes the unbuildable colour.
  const engine::Color colour =
      bInfo.status == TileStatus_::Available ? instance->buildableColor : instance->unbuildableColor;
  if (engine::Model* model = marker->Get<engine::Model>()) model->GetMaterial(0).SetColor("_Color", colour);
  // Colours the direct children as well as the marker itself; models nested deeper keep their own
  // colour.
  for (std::size_t i = 0; i < marker->ChildCount(); ++i)
    if (engine::Model* model = marker->Child(i)->Get<engine::Model>())
      model->GetMaterial(0).SetColor("_Color", colour);
  marker->GetTransform().SetPositionAndRotation(bInfo.position, bInfo.platform->GetTransform().Rotation());
  marker->SetActive(true);
}

void IndicatorControl::ClearBuildTileIndicator() {
  if (instance) Hide(instance->indicatorBuildTileObj);
}

// Starting a drag hides the cursor at once. Ending one only lifts the block, and the cursor
// returns with the next placement.
void IndicatorControl::SetDragNDropPhase(bool flag) {
  if (!instance) return;
  instance->inDragNDropPhase = flag;
  if (flag) Hide(instance->indicatorCursorObj);
}

void IndicatorControl::OnFrame() {
  // In these modes there is no mouse hover over tiles to follow, so the cursor is hidden each
  // frame and no tile is looked up.
  if (FPSControl::IsInFPSMode() || AbilityManager::IsSelectingTarget() || engine::Input::TouchMode()) {
    ClearIndicatorCursor();
    return;
  }
  BuildManager::SetTileIndicator(engine::Input::MousePosition());
}

void IndicatorControl::OnCreate() {
  thisT = &GetTransform();
  if (!instance) instance = this;
}

void IndicatorControl::SetUp() {
  thisT = &GetTransform();
  // A second set-up (the controller created twice) keeps the markers it made.
  if (!indicatorSelectedObj) indicatorSelectedObj = MakeMarker(indicatorSelected);
  if (!indicatorCursorObj) indicatorCursorObj = MakeMarker(indicatorCursor);
  if (!indicatorBuildTileObj) indicatorBuildTileObj = MakeMarker(indicatorBuildTile);
  if (!rangeIndicatorObj) rangeIndicatorObj = MakeMarker(rangeIndicator);
  if (!rangeIndicatorConeObj) rangeIndicatorConeObj = MakeMarker(rangeIndicatorCone);

  // The tile markers are scaled by the tile edge, so they suit a source object one unit wide: the
  // default grid of 1.5 gives a scale of 1.5.
  float grid = BuildManager::GetGridSize();
  if (indicatorBuildTileObj) {
    indicatorBuildTileObj->SetName("TileIndicator_Selected");
    indicatorBuildTileObj->GetTransform().SetLocalScale(engine::Vec3(grid));
  }
  if (indicatorCursorObj) {
    indicatorCursorObj->SetName("TileIndicator_Cursor");
    indicatorCursorObj->GetTransform().SetLocalScale(engine::Vec3(grid));
  }

  // The tile markers show only once the pointer or a choice puts them on a tile.
  Hide(indicatorCursorObj);
  Hide(indicatorBuildTileObj);

  // Found afresh at each set-up from the first child. It stays null when there is no child or the
  // child has no model, and Show then skips the colouring.
  indicatorSelectedRenderer = nullptr;
  if (indicatorSelectedObj && indicatorSelectedObj->ChildCount() > 0) {
    indicatorSelectedRenderer = indicatorSelectedObj->Child(0)->Get<engine::Model>();
  }
  Clear();
}

// Copies the source under this object. Without a source the marker stays null, which is why its
// users test for null.
engine::SceneObject* IndicatorControl::MakeMarker(engine::SceneObject* source) {
  if (!source) return nullptr;
  return engine::Scene::Copy(*source, &Object());
}

void IndicatorControl::ParentToSelf(engine::SceneObject* marker) {
  if (marker && marker->Parent() != &Object()) marker->SetParent(&Object());
}

// Puts the display back to nothing selected. Both range pieces return to this object, so a tower
// destroyed later doesn't take them with it.
void IndicatorControl::Clear() {
  currentTower = nullptr;
  // A range piece goes with a tower destroyed while it was shown; make it again.
  if (!rangeIndicatorObj) rangeIndicatorObj = MakeMarker(rangeIndicator);
  if (!rangeIndicatorConeObj) rangeIndicatorConeObj = MakeMarker(rangeIndicatorCone);
  Hide(indicatorSelectedObj);
  Hide(rangeIndicatorObj);
  Hide(rangeIndicatorConeObj);
  ParentToSelf(rangeIndicatorObj);
  ParentToSelf(rangeIndicatorConeObj);
}

void IndicatorControl::Show(UnitTower& tower) {
  TowerFacts facts = ReadTower(tower);
  // Leaves before currentTower is set, so after the Clear in ShowTowerRangeIndicator it stays null
  // for these types.
  if (facts.showsNoRange) return;
  currentTower = &tower;
  engine::Transform& towerT = tower.GetTransform();

  if (engine::Model* renderer = indicatorSelectedRenderer)
    renderer->GetMaterial(0).SetColor("_Color", selectedColor);
  if (engine::SceneObject* marker = indicatorSelectedObj) {
    marker->GetTransform().SetPositionAndRotation(towerT.Position(), towerT.Rotation());
    marker->SetActive(true);
  }

  engine::SceneObject* range = facts.directional ? rangeIndicatorConeObj.Get() : rangeIndicatorObj.Get();
  if (!range) return;
  // As a child of the tower the piece follows it when it moves, until Clear takes it back.
  range->SetParent(&tower.Object());
  engine::Transform& rangeT = range->GetTransform();
  rangeT.SetPosition(towerT.Position());
  // The range is a radius and the scale a diameter: a range of 4 gives 8 on x and z, with the
  // height left at 1.
  rangeT.SetLocalScale(engine::Vec3(2 * facts.range, 1, 2 * facts.range));
  if (facts.directional) rangeT.SetLocalRotation(engine::Euler(0, facts.scanAngle, 0));
  range->SetActive(true);
}

}  // namespace game
