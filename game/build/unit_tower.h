#pragma once
// The player's unit: its type and what each type does, timed construction and deconstruction,
// upgrades to the next stat level or into a next-level tower, the value it has accumulated and
// selling it back, and its removal from the level.
//
//   tower->InitTower(id);             // after the build manager made it (or for a pre-placed one)
//   tower->SetPlatform(platform, nodeID);
//   tower->Build(false);              // constructing for the stat's buildDuration
//   std::string why = tower->Upgrade(0);   // "" when upgrading, else the reason it can't
//   tower->Sell();                    // deconstructs, refunds GetValue() at the end, then removed

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "game/build/build_info.h"
#include "game/combat/unit.h"

namespace game {

class PlatformTD;

/// What a tower does.
enum class TowerType_ { Turret = 0, AOE = 1, Support = 2, Resource = 3, Mine = 4, Block = 5 };
GARRISON_ENUM(TowerType_, Turret, AOE, Support, Resource, Mine, Block)

/// Which creeps turret and area towers go for.
enum class TargetMode_ { Hybrid = 0, Air = 1, Ground = 2 };
GARRISON_ENUM(TargetMode_, Hybrid, Air, Ground)

/// Whether the tower is being built or taken down.
enum class Construction_ { None = 0, Constructing = 1, Deconstructing = 2 };
GARRISON_ENUM(Construction_, None, Constructing, Deconstructing)

/// A tower.
class UnitTower : public Unit {
  GARRISON_CLASS(UnitTower, Unit)
 public:
  TowerType_ type = TowerType_::Turret;
  TargetMode_ targetMode = TargetMode_::Hybrid;
  bool disableInBuildManager = false;
  bool canBeSold = true;
  bool disableFPS = false;
  int FPSWeaponID = -1;
  std::vector<engine::Ref<UnitTower>> nextLevelTowerList;  // templates after the last stat level
  engine::Ref<UnitTower> prevLevelTower;
  std::vector<int> value;  // invested per resource: build cost plus upgrades
  bool hideWhenBuilding = false;
  engine::Ref<engine::SceneObject> buildingEffect;
  bool destroyBuildingEffect = true;
  float destroyBuildingDuration = 1.5f;
  engine::Ref<engine::SceneObject> builtEffect;
  bool destroyBuiltEffect = true;
  float destroyBuiltDuration = 1.5f;
  Construction_ construction = Construction_::None;
  engine::Ref<PlatformTD> occupiedPlatform;
  int occupiedNode = -1;  // the node this tower blocks, -1 for none (a mine)
  float buildProgress = 0;
  bool isSampleTower = false;
  engine::Ref<UnitTower> srcTower;
  int level = 1;

  void OnCreate() override;
  void OnDeactivate() override;

  /// Set-up with instance number ID: play state, value, stat lists sized to the resources, and
  /// the type's routine.
  void InitTower(int ID);
  /// The platform and node the tower stands on (the node stays blocked while it stands).
  void SetPlatform(PlatformTD* platform, int nodeID);

  /// Construction over the active stat's buildDuration; a running construction is replaced.
  void Build(bool isUpgrade);
  /// Deconstruction over unBuildDuration, then the refund and removal. Ignored when the tower is
  /// already coming down or destroyed, so a second sell can't refund twice.
  void UnBuild();
  /// UnBuild when the tower can be sold.
  void Sell();
  bool IsInConstruction() override;
  /// 0 … 1 while building, 1 … 0 while coming down, else 0.
  float GetBuildProgress() const;

  /// How many upgrade choices there are: 1 for a next stat level, else the next towers (0 … 2).
  int ReadyToBeUpgrade();
  /// Upgrades into choice ID (clamped); "" on success, else why not (nothing changed then).
  std::string Upgrade(int ID = 0);
  /// The perk-reduced price: of the template for a preview copy, of upgrade ID for a built tower;
  /// empty when there is no next level tower.
  std::vector<int> GetCost(int ID = 0);
  /// The perk-reduced price of building this type: its first level's cost (what a preview of
  /// this template charges before it is set up).
  std::vector<int> GetBuildCost();
  /// The refund selling would give now.
  std::vector<int> GetValue();
  void AddValue(const std::vector<int>& list);
  int GetLevel() const { return level; }
  void SetLevel(int lvl) { level = lvl; }
  float GetBuildCostMultiplier();
  float GetUpgradeCostMultiplier();

  /// The hit points ran out (or the mine went off): the event, then removal without refund.
  void Destroyed(float delay) override;
  /// Frees the node, then the unit's destruction.
  void RemoveFromGame();

  bool IsSampleTower() const { return isSampleTower; }
  /// Makes this a build-manager preview copy of tower, parked out of sight.
  void SetAsSampleTower(UnitTower* tower);
  /// A preview follows pointer pointerID (a finger, or -1 for the mouse) until it is dropped on
  /// a tile, where its template is built, or the drag is cancelled (escape, the right button, a
  /// drop over the interface). The preview must be active.
  engine::Routine DragNDropRoutine(int pointerID);
  /// Starts DragNDropRoutine on this preview.
  void StartDragNDrop(int pointerID);
  /// Ends this preview's drag now, building nothing.
  void StopDragNDrop();
  /// Ends the drag running, whichever preview it is, at its next frame.
  static void ExitDragNDrop() { inDragNDropRoutine = false; }
  static bool InDragNDrop() { return inDragNDropRoutine; }

  void IterateTargetPriority(int i) override;
  void ChangeScanAngle(float angle) override;
  /// Turret, area and mine towers deal damage.
  bool DealDamage() const;
  /// The stat lines of the tower panel.
  std::string GetDespStats();

  static inline bool inDragNDropRoutine = false;

 private:
  void UpgradeToNextStat();
  void UpgradeToNextTower(int ID);
  void StartConstruction(bool isUpgrade, float duration, bool reverse);
  engine::Routine Building(bool isUpgrade, float duration, bool reverse);
  engine::Routine AOERoutine();
  engine::Routine ResourceRoutine();
  engine::Routine MineRoutine();
  /// Attacks every creep of mask within radius and shows the effect.
  void AttackAllInRange(float radius, engine::LayerMask mask);
  engine::LayerMask CreepMask() const;

  /// What every way out of a drag does: the flag and event, the markers, the preview hidden.
  void EndDragNDrop();
  /// Where the preview stands this frame for a check of the tile under the pointer.
  void FollowPointer(engine::Vec2 pointer, const BuildInfo& bInfo);

  engine::RoutineHandle buildRoutine_;
  engine::RoutineHandle dragRoutine_;
  bool dragging_ = false;  // this preview's drag has begun and not yet ended
  engine::Vec2 lastPointer_{0, 0};
  BuildInfo dragInfo_;  // this frame's check under the pointer, its storage kept between frames
  std::vector<Unit*> inRange_;
};

}  // namespace game
