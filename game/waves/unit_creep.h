#pragma once
// The enemy unit: set up on a path by the spawner (or by a destroyed creep that releases it),
// it walks the path's sections one point after another in each fixed step, flies straight across
// them when it flies, takes a platform's new route when it changes under it, costs life at the
// destination (and walks on from the loop point of a looping path), and when destroyed pays its
// reward and releases the units it carries.
//
//   creep->Init(path, spawner->NextInstanceID(), waveID);   // placed at the spawn point first
//   creep->Destroyed(0);                                      // reward, released units, event

#include <vector>

#include "engine/core/reflection.h"
#include "game/combat/unit.h"

namespace engine {
class SceneObject;
}

namespace game {

class PathTD;
struct SubPath;

/// What a creep does besides walking.
enum class CreepType_ { Default = 0, Offense = 1, Support = 2 };
GARRISON_ENUM(CreepType_, Default, Offense, Support)

/// An enemy unit walking a path.
class UnitCreep : public Unit {
  GARRISON_CLASS(UnitCreep, Unit)
 public:
  CreepType_ type = CreepType_::Default;
  int waveID = 0;
  bool flying = false;
  bool stopToAttack = false;
  float rotateSpd = 12;  // fraction per second of the turn towards the heading
  float moveSpeed = 3;   // units per second before slowing
  bool rotateTowardsDestination = true;
  bool rotateTowardsDestinationX = true;  // false: turns horizontally only
  int lifeCost = 1;
  int lifeValue = 0;
  std::vector<int> valueRscMin;  // per resource type, lower bound of the reward
  std::vector<int> valueRscMax;  // per resource type, upper bound (exclusive)
  int valueEnergyGain = 0;
  engine::Ref<UnitCreep> spawnUponDestroyed;  // template of the units released when destroyed
  int spawnUponDestroyedCount = 0;
  float spawnUnitHPMultiplier = 0.5f;
  engine::Vec3 pathDynamicOffset{0, 0, 0};
  engine::Ref<engine::SceneObject> destinationEffObj;
  bool autoDestroydestinationEff = true;
  float destinationEffDuration = 1;

  engine::Ref<PathTD> path;
  std::vector<engine::Vec3> subPath;  // points of the current section
  int waypointID = 1;                 // the current section
  int subWaypointID = 0;              // the next point in subPath
  float distFromDestination = 0;

  /// Marks the unit a creep, puts it on its layer, runs the unit's set-up, adds a collider.
  void OnCreate() override;
  /// The unit's own step, then one movement step unless stunned or destroyed.
  void OnFixedStep() override;
  /// Plays the move animation at the current speed, after the frame's updates.
  void OnLateFrame() override;
  /// Listens for route changes while in play.
  void OnActivate() override;
  void OnDeactivate() override;

  /// Sets the creep up on path p with instance number ID and wave wID; a released unit passes
  /// the creep that released it and continues from its place with reduced hit points.
  void Init(PathTD* p, int ID, int wID, UnitCreep* parentUnit = nullptr);
  using Unit::Init;  // the unit's own reset, without a path

  /// Takes a section's points (a flying creep keeps only the first and last).
  void SetSubPath(const std::vector<engine::Vec3>& pathList);
  /// Re-routes when the changed route is the platform this creep is crossing now.
  void OnSubPathChanged(SubPath* platformSubPath);
  /// Starts a route search from just ahead of the creep to the platform's exit.
  void ResetSubPath(SubPath* platformSubPath);
  /// Takes a found route from its first point.
  void PathFinderCallback(const std::vector<engine::Vec3>& pathList);

  /// One movement step towards point; true when it had already been reached.
  bool MoveToPoint(engine::Vec3 point);
  /// Life cost, events, then the next lap or the creep's removal.
  void ReachDestination();
  /// Pays the reward, releases the carried units and removes the creep; once only.
  void Destroyed(float delay) override;

  float GetMoveSpeed() const { return moveSpeed * slowMultiplier; }
  float GetDistFromDestination() override { return distFromDestination; }
  /// The walking distance left from the creep's place (the offset not included).
  float CalculateDistFromDestination() const;
  engine::Vec3 GetPathDynamicOffset() const { return pathDynamicOffset; }

 private:
  unsigned routeRequest_ = 0;  // a search answered after a newer one (or a new life) is dropped
};

}  // namespace game
