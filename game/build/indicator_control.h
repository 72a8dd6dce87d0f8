#pragma once
// Shows what the player has selected: a green marker under the selected tower and its range, as
// a disc for towers that fire all round and as a cone for towers that fire in one direction. The
// markers are copies of templates, made once when the level is set up and then moved, shown and
// hidden; the range piece is parented to the tower while it is shown so it follows the tower.
// The tile markers (build cursor, chosen tile) are the build code's; they are made here with the
// others.

#include "engine/core/component.h"
#include "engine/display/model.h"

namespace game {

class UnitTower;
struct BuildInfo;

/// The single indicator display of a level.
class IndicatorControl : public engine::Component {
  GARRISON_CLASS(IndicatorControl, engine::Component)
 public:
  engine::Ref<engine::SceneObject> indicatorSelected;  // template of the selection marker
  engine::Ref<engine::SceneObject> indicatorSelectedObj;
  engine::Ref<engine::Model> indicatorSelectedRenderer;  // the marker's first child's model
  engine::Ref<engine::SceneObject> rangeIndicator;       // template of the range disc
  engine::Ref<engine::SceneObject> rangeIndicatorObj;
  engine::Ref<engine::SceneObject> rangeIndicatorCone;  // template of the range cone
  engine::Ref<engine::SceneObject> rangeIndicatorConeObj;
  engine::Ref<engine::SceneObject> indicatorCursor;  // template of the build tile cursor
  engine::Ref<engine::SceneObject> indicatorCursorObj;
  engine::Ref<engine::SceneObject> indicatorBuildTile;  // template of the chosen tile marker
  engine::Ref<engine::SceneObject> indicatorBuildTileObj;
  engine::Ref<UnitTower> currentTower;  // the tower whose range is shown
  engine::Color selectedColor{0, 1, 0, 1};
  engine::Color buildableColor{0, 1, 0, 1};    // the chosen tile takes the tower
  engine::Color unbuildableColor{1, 0, 0, 1};  // it doesn't
  bool inDragNDropPhase = false;
  engine::Transform* thisT = nullptr;

  /// The display of the running level, or null.
  static IndicatorControl* Instance();
  /// Set-up of the scene's display (makes the markers); run by the level controller.
  static void Init();
  /// Hides every range marker; nothing without a display.
  static void ClearRangeIndicator();
  /// Shows a tower's marker and range (resource and block towers show nothing).
  static void ShowTowerRangeIndicator(UnitTower* tower);
  /// Turns the cone to a tower's new scan angle.
  static void TowerScanAngleChanged(UnitTower* tower);

  /// Puts the tile cursor on a tile (hidden while a tower is being dragged).
  static void SetIndicatorCursor(engine::Vec3 pos, engine::Quat rot);
  static void ClearIndicatorCursor();
  /// Marks a checked tile: green when it can take the tower, red when not, hidden off the
  /// platforms or outside the build phase.
  static void SetBuildTileIndicator(const BuildInfo& bInfo);
  static void ClearBuildTileIndicator();
  /// While a tower is dragged the cursor stays hidden: the preview itself shows the tile.
  static void SetDragNDropPhase(bool flag);

  void OnCreate() override;
  /// Keeps the tile cursor under the mouse, except in first-person mode and while an ability
  /// looks for its target.
  void OnFrame() override;

 private:
  void SetUp();
  void Clear();
  void Show(UnitTower& tower);
  engine::SceneObject* MakeMarker(engine::SceneObject* source);
  void ParentToSelf(engine::SceneObject* marker);
};

}  // namespace game
