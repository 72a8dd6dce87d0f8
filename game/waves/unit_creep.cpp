/*
 * Walks a creep along its path one section at a time. Each fixed step moves it towards the current
 * point of subPath; when the points run out the next section is loaded, and after the last one
 * ReachDestination starts another lap or takes the creep out of play. A path change on its
 * platform starts a route search, whose answer replaces the section. subPath, waypointID,
 * subWaypointID and distFromDestination describe one position together, so code that swaps the
 * section must keep the others in step. Creeps come from a pool, so Init has to renew what an
 * earlier life left behind.
 */
#include "game/waves/unit_creep.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/rotation.h"
#include "engine/math/vector_math.h"
#include "engine/physics/colliders.h"
#include "game/abilities/ability_manager.h"
#include "game/combat/targeting.h"
#include "game/combat/turret.h"
#include "game/core/game_control.h"
#include "game/core/garn.h"
#include "game/core/object_pool_manager.h"
#include "game/core/perk_bonus.h"
#include "game/grid/path_finder.h"
#include "game/grid/path_td.h"
#include "game/grid/platform_td.h"
#include "game/grid/sub_path.h"
#include "game/resources/resource_manager.h"
#include "game/waves/spawn_manager.h"

namespace game {

namespace {

constexpr float kReachedDistance = 0.005f;
constexpr float kZeroDirection = 0.00001f;

}  // namespace

void UnitCreep::OnCreate() {
  // The stat getters read the current level; a creep template may list none.
  if (stats.empty()) stats.emplace_back();
  isCreep = true;
  Object().SetLayer(flying ? GARN::GetLayerCreepF() : GARN::GetLayerCreep());
  Unit::OnCreate();
  if (!Object().Get<engine::Collider>()) Object().Add<engine::SphereCollider>();
}

// Subscribed just while active, so an inactive creep does not answer path changes.
void UnitCreep::OnActivate() { SubPath::onPathChangedE.Subscribe<&UnitCreep::OnSubPathChanged>(this); }

void UnitCreep::OnDeactivate() {
  SubPath::onPathChangedE.Unsubscribe<&UnitCreep::OnSubPathChanged>(this);
  ++routeRequest_;  // a search still running belongs to this life only
}

void UnitCreep::Init(PathTD* p, int ID, int wID, UnitCreep* parentUnit) {
  Unit::Init();
  path = p;
  instanceID = ID;
  waveID = wID;

  // The offset is drawn once per life and added to each point in MoveToPoint, so the creep keeps
  // to a lane of its own beside the path. With a dynamicOffset of 0.5, x and z each lie within
  // -0.5..0.5; without a path both are 0.
  float range = p ? p->dynamicOffset : 0.0f;
  float x = engine::Random::Range(-range, range);
  float z = engine::Random::Range(-range, range);
  pathDynamicOffset = engine::Vec3(x, 0, z);
  GetTransform().Translate(pathDynamicOffset, engine::Space::World);

  // Drops the answer of a search begun before this call, which would otherwise replace the new
  // section.
  ++routeRequest_;
  if (!parentUnit) {
    waypointID = 1;
    subWaypointID = 0;
    if (p) {
      p->GetWPSectionPath(1, subPath);
      SetSubPath(subPath);
    } else {
      subPath.clear();
    }
  } else {
    waypointID = parentUnit->waypointID;
    // Set before SetSubPath, which limits it for a flyer: a flying unit released by a walker at
    // point 4 gets min(4, 1) = 1.
    subWaypointID = parentUnit->subWaypointID;
    SetSubPath(parentUnit->subPath);
    // The share is taken from the parent's full HP, not from what it had left: 100 with a
    // multiplier of 0.5 gives 50. Unit::Init ran before this value was known, so the current HP
    // and shield are set here as well.
    defaultHP = parentUnit->defaultHP * parentUnit->spawnUnitHPMultiplier;
    HP = defaultHP;
    defaultShield = parentUnit->defaultShield * parentUnit->spawnUnitHPMultiplier;
    shield = defaultShield;
  }
  // Needs the section and both IDs in place, so it comes after the two branches.
  distFromDestination = CalculateDistFromDestination();

  if (type == CreepType_::Offense) {
    maskTarget = engine::LayerMask::Of({GARN::GetLayerTower()});
    if (IsActive()) {
      StartRoutine(ScanForTargetRoutine(*this));
      StartRoutine(TurretRoutine(*this));
    }
  } else if (type == CreepType_::Support) {
    maskTarget = engine::LayerMask::Of({GARN::GetLayerCreep(), GARN::GetLayerCreepF()});
    // Units buffed in an earlier life were unbuffed when it ended; listed, they would never be
    // buffed again.
    buffedUnit.clear();
    StartSupportRoutine();
  }

  auto rscCount = static_cast<std::size_t>(std::max(0, ResourceManager::GetResourceCount()));
  // Pads with 0 or cuts to one entry per resource, which fixes the length of the reward list built
  // in Destroyed.
  valueRscMin.resize(rscCount, 0);
  valueRscMax.resize(rscCount, 0);

  PlayAnimSpawn();
}

void UnitCreep::OnFixedStep() {
  Unit::OnFixedStep();
  if (stunned || destroyed || !path) return;

  // A section without points counts as walked.
  if (subWaypointID < static_cast<int>(subPath.size()) &&
      MoveToPoint(subPath[static_cast<std::size_t>(subWaypointID)])) {
    subWaypointID += 1;
  }
  // Tested after the increment, so reaching the last point loads the next section in the same
  // step: with 4 points the ID goes to 4 and then back to 0. The first move along the new section
  // comes with the next step.
  if (subWaypointID >= static_cast<int>(subPath.size())) {
    subWaypointID = 0;
    waypointID += 1;
    if (waypointID >= path->GetPathWPCount()) {
      ReachDestination();
    } else {
      // Into the creep's own list, so walking on allocates nothing once its storage is warm.
      path->GetWPSectionPath(waypointID, subPath);
      // Handing the list to itself leaves a walker's section alone and cuts a flyer's to its two
      // ends.
      SetSubPath(subPath);
    }
  }
}

void UnitCreep::OnLateFrame() {
  if (!destroyed) PlayAnimMove(GetMoveSpeed());
}

// True once the creep is within 0.005 of the point, which lets the caller go on to the next one. A
// creep that stops to attack gets false and so keeps its point until the target is gone.
bool UnitCreep::MoveToPoint(engine::Vec3 point) {
  if (type == CreepType_::Offense && stopToAttack && target) return false;

  engine::Transform& t = GetTransform();
  engine::Vec3 pos = t.Position();
  engine::Vec3 goal = point + pathDynamicOffset;
  float dist = engine::Distance(pos, goal);
  if (dist < kReachedDistance) return true;

  float step = static_cast<float>(engine::Time::FixedStep());
  engine::Vec3 delta = goal - pos;
  bool turning = false;
  engine::Quat turned;
  if (rotateTowardsDestination && moveSpeed > 0) {
    engine::Vec3 look = delta;
    // Without the height difference the heading stays level, so the creep does not tilt on a
    // slope.
    if (!rotateTowardsDestinationX) look.y = 0;
    // A point straight above or below leaves almost nothing once flattened, and no heading can be
    // built from a zero vector; the creep then keeps its facing.
    if (engine::Length(look) > kZeroDirection) {
      engine::Quat heading = engine::LookRotation(look);
      // Each step closes a share of the angle still left, so the turn starts fast and eases out: a
      // rotateSpd of 12 and a step of 0.02 close 24 percent of it.
      turned = engine::Slerp(t.Rotation(), heading, rotateSpd * step);
      turning = true;
    }
  }

  engine::Vec3 dir =
      engine::Length(delta) > kZeroDirection ? engine::Normalized(delta) : engine::Vec3(0, 0, 0);
  float travel = GetMoveSpeed() * step;
  // Cut to the distance left, so the creep lands on the point instead of overshooting it: with
  // 0.03 left and a travel of 0.05 it moves 0.03, and the next step's distance test reports the
  // arrival.
  engine::Vec3 move = dir * std::min(dist, travel);
  if (!t.Parent()) {
    // A creep at the root (as the pool hands them out) turns and moves in one pose change, which
    // tells physics once. The values are the ones turning and then moving would leave: turning
    // stores the normalised rotation, and moving normalises what it reads back once more.
    t.SetPositionAndRotation(pos + move, turning ? glm::normalize(turned) : t.Rotation());
  } else {
    if (turning) t.SetRotation(turned);
    t.Translate(move, engine::Space::World);
  }
  // The whole step counts even when it was cut short at the point: the error is at most one
  // step per point and keeps this cheap for targeting, which reads it for every creep in range.
  distFromDestination -= travel;
  return false;
}

void UnitCreep::SetSubPath(const std::vector<engine::Vec3>& pathList) {
  if (flying && pathList.size() >= 2) {
    // Both ends are copied out first, because pathList may be subPath itself, which assign
    // overwrites.
    engine::Vec3 first = pathList.front();
    engine::Vec3 last = pathList.back();
    subPath.assign({first, last});
    // A two-point list ends at index 1, so a larger ID from a longer section is brought down to
    // the last point.
    subWaypointID = std::min(subWaypointID, 1);
  } else if (&pathList != &subPath) {
    subPath = pathList;
  }
}

// Adds the way to the current point, the legs between the remaining points and the path's own
// distance beyond this section. With 4 points 3 apart and the creep 1 short of the second, the
// section gives 1 + 3 + 3 = 7.
float UnitCreep::CalculateDistFromDestination() const {
  float dist = 0;
  auto n = static_cast<int>(subPath.size());
  if (subWaypointID < n) {
    dist += engine::Distance(const_cast<UnitCreep*>(this)->GetTransform().Position(),
                             subPath[static_cast<std::size_t>(subWaypointID)]);
    for (int i = subWaypointID + 1; i < n; ++i) {
      dist +=
          engine::Distance(subPath[static_cast<std::size_t>(i - 1)], subPath[static_cast<std::size_t>(i)]);
    }
  }
  if (path) dist += path->GetPathDistance(waypointID + 1);
  return dist;
}

void UnitCreep::OnSubPathChanged(SubPath* platformSubPath) {
  if (flying || !platformSubPath || !path) return;
  if (platformSubPath->parentPath.Get() != path.Get()) return;
  // A creep that has not reached this platform needs no search, since it fetches the section from
  // the path when it gets there; one already past it is done with it.
  if (platformSubPath->wpIDPlatform != waypointID) return;
  ResetSubPath(platformSubPath);
}

void UnitCreep::ResetSubPath(SubPath* platformSubPath) {
  PlatformTD* platform = platformSubPath->parentPlatform.Get();
  NodeTD* endN = platformSubPath->EndNode();
  if (!platform || !endN) return;

  // The search starts half a cell ahead, so the creep does not turn back to a node behind it.
  engine::Vec3 pos = GetTransform().Position();
  engine::Vec3 forward = GetTransform().Forward();
  // The way to the next point is preferred to the facing, which lags behind in a turn. The facing
  // serves when there is no point left or the creep stands on it.
  if (subWaypointID < static_cast<int>(subPath.size())) {
    engine::Vec3 toNext = subPath[static_cast<std::size_t>(subWaypointID)] - pos;
    if (engine::Length(toNext) > kZeroDirection) forward = engine::Normalized(toNext);
  }
  // With a grid size of 2, the search starts from the node nearest to a spot 1 unit ahead.
  engine::Vec3 ahead = pos + forward * (platform->GetGridSize() * 0.5f);
  NodeTD* startN = PathFinder::GetNearestNode(ahead, platform->GetNodeGraph(), 1);
  if (!startN) return;

  // Of two searches in a row just the later answer fits the number. Init and OnDeactivate raise it
  // too, so a route meant for an earlier life is dropped, and the Ref covers a creep that no
  // longer exists.
  unsigned request = ++routeRequest_;
  engine::Ref<UnitCreep> self = this;
  PathFinder::GetPath(
      startN, endN, &platform->GetNodeGraph(),
      [self, request](const std::vector<engine::Vec3>& route) {
        UnitCreep* creep = self.Get();
        if (!creep || creep->routeRequest_ != request) return;
        creep->PathFinderCallback(route);
      },
      platform);
}

void UnitCreep::PathFinderCallback(const std::vector<engine::Vec3>& pathList) {
  // No route found: keep walking the old one.
  if (pathList.empty()) return;
  SetSubPath(pathList);
  // The route begins near the creep, so it is walked from its first point; the stored distance
  // belonged to the old section and is computed again.
  subWaypointID = 0;
  distFromDestination = CalculateDistFromDestination();
}

void UnitCreep::ReachDestination() {
  engine::Transform& t = GetTransform();
  if (engine::SceneObject* eff = destinationEffObj.Get()) {
    ObjectPoolManager::Spawn(eff, t.Position(), t.Rotation(),
                             autoDestroydestinationEff ? destinationEffDuration : 0.0f);
  }
  GameControl::OnCreepReachDestination(this);
  // The spawner keeps a looping creep in its wave: its arrivals only cost life.
  SpawnManager::OnCreepReachDestination(this);
  bool looping = path && path->loop;
  GARN::OnCreepDestination(this);

  if (looping) {
    // Another lap from the loop point's section, whatever kind of path it is.
    waypointID = path->GetLoopPoint();
    subWaypointID = 0;
    path->GetWPSectionPath(waypointID, subPath);
    SetSubPath(subPath);
    // The distance was counted down during the lap, so without a new value targeting would take
    // the creep for one close to the end.
    distFromDestination = CalculateDistFromDestination();
    return;
  }

  // Set after the spawner was told, because it ignores a creep already marked destroyed, and the
  // wave would then never count this one out.
  destroyed = true;
  // A support creep out of play heals and hides nobody.
  if (supportRoutineRunning) UnbuffAll();
  // The object stays for as long as its arrival animation asks; the flag above already keeps it
  // from moving.
  float delay = PlayAnimDestination();
  ObjectPoolManager::Unspawn(&Object(), delay);
}

void UnitCreep::Destroyed(float delay) {
  (void)delay;  // the destroyed animation decides how long the creep stays
  // A second call would pay the reward again and lower the wave's counters twice. The flag also
  // turns away a creep that left at the destination.
  if (destroyed) return;
  destroyed = true;

  std::vector<int> reward(valueRscMin.size(), 0);
  for (std::size_t i = 0; i < valueRscMin.size(); ++i) {
    int hi = i < valueRscMax.size() ? valueRscMax[i] : valueRscMin[i];
    reward[i] = engine::Random::Range(valueRscMin[i], hi);
  }
  ResourceManager::GainResource(reward, PerkBonus::GetRscCreepKilled(), true);
  AbilityManager::GainEnergy(valueEnergyGain + static_cast<int>(PerkBonus::GetEnergyCreepKilledModifier()));
  if (lifeValue >= 1) GameControl::GainLife(lifeValue);

  if (UnitCreep* tmpl = spawnUponDestroyed.Get()) {
    engine::Transform& t = GetTransform();
    for (int i = 0; i < spawnUponDestroyedCount; ++i) {
      float x = engine::Random::Range(-0.5f, 0.5f);
      float z = engine::Random::Range(-0.5f, 0.5f);
      engine::SceneObject* obj =
          ObjectPoolManager::Spawn(&tmpl->Object(), t.Position() + engine::Vec3(x, 0, z), t.Rotation(), 0.0f);
      UnitCreep* unit = obj ? obj->Get<UnitCreep>() : nullptr;
      if (!unit) continue;
      // Set before AddDestroyedSpawn, which finds the wave by this ID; a pooled unit may still
      // hold the one of an earlier life. Init follows, because it needs the number returned.
      unit->waveID = waveID;
      int id = SpawnManager::AddDestroyedSpawn(unit);
      unit->Init(path.Get(), id, waveID, this);
    }
  }

  // Comes after the releases, so the wave does not touch zero in between: a last creep releasing 2
  // units takes the count from 1 to 3, and its own leaving then gives 2.
  SpawnManager::OnUnitDestroyed(this);
  GARN::OnUnitCreepDestroyed(this);
  Unit::Destroyed(PlayAnimDestroyed());
}

GARRISON_REGISTER(UnitCreep) {
  r.Field("type", &UnitCreep::type);
  r.Field("waveID", &UnitCreep::waveID);
  r.Field("flying", &UnitCreep::flying);
  r.Field("stopToAttack", &UnitCreep::stopToAttack);
  r.Field("rotateSpd", &UnitCreep::rotateSpd);
  r.Field("moveSpeed", &UnitCreep::moveSpeed);
  r.Field("rotateTowardsDestination", &UnitCreep::rotateTowardsDestination);
  r.Field("rotateTowardsDestinationX", &UnitCreep::rotateTowardsDestinationX);
  r.Field("lifeCost", &UnitCreep::lifeCost);
  r.Field("lifeValue", &UnitCreep::lifeValue);
  r.Field("valueRscMin", &UnitCreep::valueRscMin);
  r.Field("valueRscMax", &UnitCreep::valueRscMax);
  r.Field("valueEnergyGain", &UnitCreep::valueEnergyGain);
  r.Field("spawnUponDestroyed", &UnitCreep::spawnUponDestroyed);
  r.Field("spawnUponDestroyedCount", &UnitCreep::spawnUponDestroyedCount);
  r.Field("spawnUnitHPMultiplier", &UnitCreep::spawnUnitHPMultiplier);
  r.Field("pathDynamicOffset", &UnitCreep::pathDynamicOffset);
  r.Field("destinationEffObj", &UnitCreep::destinationEffObj);
  r.Field("autoDestroydestinationEff", &UnitCreep::autoDestroydestinationEff);
  r.Field("destinationEffDuration", &UnitCreep::destinationEffDuration);
  r.Field("path", &UnitCreep::path);
  r.Field("subPath", &UnitCreep::subPath);
  r.Field("waypointID", &UnitCreep::waypointID);
  r.Field("subWaypointID", &UnitCreep::subWaypointID);
  r.Field("distFromDestination", &UnitCreep::distFromDestination);
  r.Op("Init", static_cast<void (UnitCreep::*)(PathTD*, int, int, UnitCreep*)>(&UnitCreep::Init));
  r.Op("Destroyed", &UnitCreep::Destroyed);
  r.Op("ReachDestination", &UnitCreep::ReachDestination);
  r.Op("GetMoveSpeed", &UnitCreep::GetMoveSpeed);
  r.Op("GetDistFromDestination", &UnitCreep::GetDistFromDestination);
  r.Op("CalculateDistFromDestination", &UnitCreep::CalculateDistFromDestination);
}

}  // namespace game
