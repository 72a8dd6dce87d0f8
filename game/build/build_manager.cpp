/*
 * Decides where towers may stand, builds them and keeps an inactive preview for each buildable
 * type. A check turns a pointer or world point into a platform and a tile, and records in a
 * BuildInfo the status and the types the tile offers. BuildTower takes that answer, checks the
 * tile again, spawns from the pool and charges the cost; in the drag modes it starts a drag of the
 * preview instead. Static calls go through one shared instance, and Init must run before checks,
 * since it fills the tower and platform lists they search. Build calls return an empty string on
 * success and a refusal text otherwise.
 */
#include "game/build/build_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/static_reset.h"
#include "engine/core/world.h"
#include "engine/display/camera.h"
#include "engine/math/rotation.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "game/build/build_refusals.h"
#include "game/build/indicator_control.h"
#include "game/build/unit_tower.h"
#include "game/core/game_control.h"
#include "game/core/garn.h"
#include "game/core/object_pool_manager.h"
#include "game/core/perk_bonus.h"
#include "game/grid/platform_td.h"
#include "game/resources/resource_manager.h"
#include "game/waves/spawn_manager.h"

namespace game {

namespace {
engine::Ref<BuildManager> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });
}  // namespace

GARRISON_REGISTER_RECORD(BuildInfo) {
  r.Field("status", &BuildInfo::status);
  r.Field("position", &BuildInfo::position);
  r.Field("platform", &BuildInfo::platform);
  r.Field("availableTowerIDList", &BuildInfo::availableTowerIDList);
}

GARRISON_REGISTER(BuildManager) {
  r.Field("buildMode", &BuildManager::buildMode);
  r.Field("gridSize", &BuildManager::gridSize);
  r.Field("disableBuildWhenInPlay", &BuildManager::disableBuildWhenInPlay);
  r.Field("autoAdjustTextureToGrid", &BuildManager::autoAdjustTextureToGrid);
  r.Field("buildPlatforms", &BuildManager::buildPlatforms);
  r.Field("unavailableTowerIDList", &BuildManager::unavailableTowerIDList);
  r.Field("availableTowerIDList", &BuildManager::availableTowerIDList);
  r.Field("towerList", &BuildManager::towerList);
  r.Field("towerCount", &BuildManager::towerCount);
  r.Field("maskPlatform", &BuildManager::maskPlatform);
  r.Field("maskAll", &BuildManager::maskAll);
  r.Field("maskIndicator", &BuildManager::maskIndicator);
  r.Field("sampleTowerList", &BuildManager::sampleTowerList);
  r.Field("currentSampleID", &BuildManager::currentSampleID);
  r.StaticOp("Init", &BuildManager::Init);
  r.StaticOp("GetGridSize", &BuildManager::GetGridSize);
  r.StaticOp("UseDragNDrop", &BuildManager::UseDragNDrop);
  r.StaticOp("GetTowerCount", &BuildManager::GetTowerCount);
  r.StaticOp("GetTowerListCount", &BuildManager::GetTowerListCount);
  r.StaticOp("GetTowerPrefab", &BuildManager::GetTowerPrefab);
  // The name is overloaded, so the cast picks the version that returns its answer by value.
  r.StaticOp("CheckBuildPoint",
             static_cast<BuildInfo (*)(engine::Vec2, int)>(&BuildManager::CheckBuildPoint));
  r.StaticOp("CheckBuildPointAt", &BuildManager::CheckBuildPointAt);
  // Scenarios and bound actions hand a checked tile over as a record value.
  r.StaticOp("BuildTower",
             static_cast<std::string (*)(int, const BuildInfo&, int)>(&BuildManager::BuildTower));
  r.StaticOp("BuildTower", static_cast<std::string (*)(int, const BuildInfo&)>(&BuildManager::BuildTower));
  r.StaticOp("StartDragNDrop", &BuildManager::StartDragNDrop);
  r.StaticOp("InDragNDrop", &BuildManager::InDragNDrop);
  r.StaticOp("ExitDragNDrop", &BuildManager::ExitDragNDrop);
  r.StaticOp("ShowSampleTower", static_cast<void (*)(int, const BuildInfo&)>(&BuildManager::ShowSampleTower));
  r.StaticOp("ClearSampleTower", &BuildManager::ClearSampleTower);
  r.StaticOp("GetSampleTower", static_cast<UnitTower* (*)(int)>(&BuildManager::GetSampleTower));
  r.StaticOp("SetTileIndicator", &BuildManager::SetTileIndicator);
  r.StaticOp("PreBuildTower", &BuildManager::PreBuildTower);
  r.StaticOp("AddNewTower", &BuildManager::AddNewTower);
  // Names that begin with an underscore and a capital are written with it at the end in C++.
  r.StaticOp("_BuildTower",
             static_cast<std::string (*)(UnitTower*, const BuildInfo&)>(&BuildManager::BuildTower_));
}

void BuildManager::OnCreate() {
  if (!instance) instance = this;
  InitMasks();
}

void BuildManager::OnStart() {
  InitMasks();
  // Makes the previews up front; SampleAt keeps what it makes, so later calls find them ready.
  for (int i = 0; i < static_cast<int>(towerList.size()); ++i) SampleAt(i);
}

void BuildManager::InitMasks() {
  // maskPlatform limits the searches for a platform. The other two are used inverted: whatever
  // lies outside maskAll takes a tile, and whatever lies outside maskIndicator hides the cursor.
  maskPlatform = engine::LayerMask::Of({GARN::GetLayerPlatform()});
  maskAll = engine::LayerMask::Of({GARN::GetLayerPlatform(), GARN::GetLayerTerrain()});
  maskIndicator =
      engine::LayerMask::Of({GARN::GetLayerPlatform(), GARN::GetLayerTerrain(), GARN::GetLayerTower(),
                             GARN::GetLayerCreep(), GARN::GetLayerCreepF(), GARN::GetLayerShootObject()});
}

BuildManager* BuildManager::GetInstance() { return instance.Get(); }

// The order matters: the grid size is raised to its minimum first because platforms receive it and
// tile positions divide by it, and the tower types come before the platforms and pools, which both
// read towerList.
void BuildManager::Init() {
  if (!instance) instance = engine::Scene::Find<BuildManager>();
  BuildManager* self = instance.Get();
  if (!self) return;
  self->gridSize = std::max(self->gridSize, kMinGridSize);
  self->InitTowerTypes();
  self->InitPlatforms();
  self->PreparePools();
}

namespace {

void PrepareTower(const UnitTower* tower, std::vector<const UnitTower*>& done) {
  // Upgrade paths may meet or loop back, so a type already in `done` ends the recursion.
  if (!tower || std::find(done.begin(), done.end(), tower) != done.end()) return;
  done.push_back(tower);
  ObjectPoolManager::Prepare(&tower->Object());
  tower->PrepareEffectPools();
  for (engine::SceneObject* eff : {tower->buildingEffect.Get(), tower->builtEffect.Get()})
    if (eff) ObjectPoolManager::Prepare(eff);
  for (const engine::Ref<UnitTower>& next : tower->nextLevelTowerList) PrepareTower(next.Get(), done);
}

}  // namespace

// Every type the player can build, the types it upgrades into and their effects are named to the
// pool at the level's set-up: building a template no pool knows stays a warning for real misuse.
void BuildManager::PreparePools() {
  std::vector<const UnitTower*> done;
  for (const engine::Ref<UnitTower>& tower : towerList) PrepareTower(tower.Get(), done);
}

// Settles towerList, whose indices are the tower IDs that BuildTower and the previews take. The
// manager's availableTowerIDList holds prefab IDs, unlike the list of the same name in BuildInfo,
// which holds indices into towerList.
void BuildManager::InitTowerTypes() {
  availableTowerIDList.clear();
  // A level may list its own buildable types; otherwise every type of the tower database that
  // the level doesn't exclude, in database order.
  std::erase_if(towerList, [](const engine::Ref<UnitTower>& t) { return !t; });
  if (!towerList.empty()) {
    for (const auto& t : towerList) availableTowerIDList.push_back(t->prefabID);
  } else {
    for (const engine::Ref<UnitTower>& t : GARN::GetTowerDBList()) {
      if (!t || t->disableInBuildManager) continue;
      if (std::find(unavailableTowerIDList.begin(), unavailableTowerIDList.end(), t->prefabID) !=
          unavailableTowerIDList.end())
        continue;
      towerList.push_back(t);
      availableTowerIDList.push_back(t->prefabID);
    }
  }
  // Types the player unlocked with perks come on top, unfiltered.
  for (const engine::Ref<UnitTower>& t : PerkBonus::GetUnlockedTowerList()) {
    // The index test keeps a type already listed from appearing twice. These types don't enter
    // availableTowerIDList here, but platforms still get them because InitPlatforms takes its IDs
    // from towerList.
    if (t && TowerIndex(t.Get()) < 0) towerList.push_back(t);
  }
}

float BuildManager::GetGridSize() { return instance ? instance->gridSize : kDefaultGridSize; }

bool BuildManager::UseDragNDrop() { return instance && instance->buildMode != BuildMode::PointNBuild; }

int BuildManager::GetTowerCount() { return instance ? instance->towerCount : 0; }

std::vector<int> BuildManager::PrefabIDs(const std::vector<engine::Ref<UnitTower>>& towerList) {
  std::vector<int> ids;
  ids.reserve(towerList.size());
  for (const auto& tower : towerList)
    if (tower) ids.push_back(tower->prefabID);
  return ids;
}

std::vector<int> BuildManager::TowerPrefabIDs() const { return PrefabIDs(towerList); }

void BuildManager::InitPlatforms() {
  buildPlatforms.clear();
  for (PlatformTD* platform : engine::Scene::FindAll<PlatformTD>()) buildPlatforms.emplace_back(platform);
  // Taken once after towerList is settled, and handed to each platform along with the grid size.
  const std::vector<int> towers = TowerPrefabIDs();
  for (auto& platform : buildPlatforms) platform->Init(gridSize, autoAdjustTextureToGrid, towers);
}

std::vector<engine::Ref<UnitTower>> BuildManager::GetTowerList() {
  return instance ? instance->towerList : std::vector<engine::Ref<UnitTower>>{};
}

int BuildManager::GetTowerListCount() { return instance ? static_cast<int>(instance->towerList.size()) : 0; }

UnitTower* BuildManager::GetTowerPrefab(int ID) {
  if (!instance) return nullptr;
  for (auto& t : instance->towerList)
    if (t && t->prefabID == ID) return t.Get();
  return nullptr;
}

// Snaps a world point to the centre of its tile, working in the platform's own axes so that turned
// platforms work too. With an even number of tiles the platform's centre lies on a tile edge, so
// centres are shifted by half a tile; with an odd number a tile sits on the centre. For a grid of
// 1 and a local x of 0.7, a width of 4 gives round(1.2) − 0.5 = 0.5, and a width of 5 gives 1.
engine::Vec3 BuildManager::GetTilePos(const PlatformTD& platform, engine::Vec3 point) {
  const float grid = GetGridSize();
  const engine::Transform& t = platform.GetTransform();
  // Only position and rotation are undone; the platform's scale plays no part, so v stays in world
  // units like the grid.
  const engine::Vec3 v = engine::Rotate(engine::Inverse(t.Rotation()), point - t.Position());
  const float ox = static_cast<int>(std::nearbyint(platform.size.x)) % 2 == 0 ? grid / 2 : 0;
  const float oz = static_cast<int>(std::nearbyint(platform.size.y)) % 2 == 0 ? grid / 2 : 0;
  const float x = std::nearbyint((v.x + ox) / grid) * grid - ox;
  const float z = std::nearbyint((v.z + oz) / grid) * grid - oz;
  // The tile keeps the height of the point it was found from (the platform's top under a
  // pointer): a platform's origin is often inside it, and a tower stands on its surface.
  return t.Position() + engine::Rotate(t.Rotation(), engine::Vec3{x, v.y, z});
}

// The collider's own object must carry the platform, and the platform must be among those
// collected by InitPlatforms; otherwise the answer is null.
PlatformTD* BuildManager::BuildPlatformOf(engine::Collider* collider) const {
  if (!collider) return nullptr;
  PlatformTD* p = collider->Object().Get<PlatformTD>();
  if (!p) return nullptr;
  for (const auto& bp : buildPlatforms)
    if (bp.Get() == p) return p;
  return nullptr;
}

// The pointer is compared with the known platforms and not followed, so it can vet one kept in an
// older BuildInfo before it is used.
PlatformTD* BuildManager::BuildPlatformOf(PlatformTD* platform) const {
  for (const auto& bp : buildPlatforms)
    if (platform && bp.Get() == platform) return platform;
  return nullptr;
}

// The index must be valid, as it is after BuildTower_'s TowerIndex test: the fallback reads
// towerList without a range check. The preview's cost for level 0 is preferred, and the type's own
// build cost stands in when no preview can be made.
std::vector<int> BuildManager::SampleCost(int index) {
  if (UnitTower* sample = SampleAt(index)) return sample->GetCost(0);
  return towerList[static_cast<std::size_t>(index)]->GetBuildCost();
}

namespace {
// A fresh answer that keeps its list's storage, for callers that check every frame.
void Reset(BuildInfo& info) {
  info.status = TileStatus_::Available;
  info.position = {0, 0, 0};
  info.platform = nullptr;
  info.availableTowerIDList.clear();
}
}  // namespace

BuildInfo BuildManager::CheckBuildPoint(engine::Vec2 pointer, int towerID) {
  BuildInfo info;
  CheckBuildPoint(pointer, towerID, info);
  return info;
}

void BuildManager::CheckBuildPoint(engine::Vec2 pointer, int towerID, BuildInfo& info) {
  CheckUnderPointer(pointer, towerID, info);
  // A tap in point-and-build mode marks the tile it chose; a drag shows its own marker.
  BuildManager* self = instance.Get();
  // Outside the build phase the marker is left as it is; any other failed check removes it.
  if (self && info.status != TileStatus_::NotInBuildPhase && self->buildMode == BuildMode::PointNBuild) {
    if (info.status == TileStatus_::Available) {
      IndicatorControl::SetBuildTileIndicator(info);
    } else {
      IndicatorControl::ClearBuildTileIndicator();
    }
  }
}

// Starts a check by resetting the answer and ruling out the cases that need no tile. Callers use
// `instance` without testing it after a true result, so the null test here must stay.
bool BuildManager::OpenForBuilding(BuildInfo& info) {
  Reset(info);
  BuildManager* self = instance.Get();
  if (!self) {
    info.status = TileStatus_::NoPlatform;
    return false;
  }
  if (self->disableBuildWhenInPlay && SpawnManager::GetActiveUnitCount() > 0) {
    info.status = TileStatus_::NotInBuildPhase;
    return false;
  }
  return true;
}

void BuildManager::CheckUnderPointer(engine::Vec2 pointer, int towerID, BuildInfo& info) {
  if (!OpenForBuilding(info)) return;
  PlatformTD* platform = nullptr;
  engine::Vec3 hitPoint{0, 0, 0};
  if (instance->PlatformUnder(pointer, platform, hitPoint)) {
    // Fills in the rest of the answer; the status set by the reset stands unless the tile check
    // changes it.
    instance->CheckTile(platform, hitPoint, towerID, info);
  } else {
    info.status = TileStatus_::NoPlatform;
  }
}

// Only the platform layer is tested, so a tower or creep in front of the platform doesn't stop the
// ray. A hit on a platform outside buildPlatforms counts as a miss.
bool BuildManager::PlatformUnder(engine::Vec2 pointer, PlatformTD*& platform, engine::Vec3& hitPoint) const {
  platform = nullptr;
  if (engine::Camera* cam = engine::Camera::Main()) {
    const engine::ScreenRay ray = cam->ScreenPointToRay(pointer);
    if (auto hit = engine::Physics::RayCast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(),
                                            maskPlatform)) {
      platform = BuildPlatformOf(hit->collider);
      hitPoint = hit->point;
    }
  }
  return platform != nullptr;
}

// The same check for a world point, without a camera and without touching the tile marker.
BuildInfo BuildManager::CheckBuildPointAt(engine::Vec3 point, int towerID) {
  BuildInfo info;
  if (!OpenForBuilding(info)) return info;
  PlatformTD* platform = nullptr;
  // The tiny radius means the point must lie on or in a platform's collider; the first known
  // platform found is taken.
  for (engine::Collider* c : engine::Physics::SphereOverlap(point, 0.01f, instance->maskPlatform)) {
    if ((platform = instance->BuildPlatformOf(c))) break;
  }
  if (platform) {
    instance->CheckTile(platform, point, towerID, info);
  } else {
    info.status = TileStatus_::NoPlatform;
  }
  return info;
}

// Expects a freshly reset `info`: it appends to the list and leaves the status alone when nothing
// is wrong. The tests run from a type the platform doesn't take, through an occupied tile, to a
// blocked path. The first two return early with an empty list, while a blocked tile goes on
// because mines may still fit.
void BuildManager::CheckTile(PlatformTD* platform, engine::Vec3 point, int towerID, BuildInfo& info) {
  info.platform = platform;
  info.position = GetTilePos(*platform, point);
  const auto& onPlatform = platform->availableTowerIDList;
  // A negative towerID asks about the tile in general, so no single type can be refused.
  if (towerID >= 0 && std::find(onPlatform.begin(), onPlatform.end(), towerID) == onPlatform.end()) {
    info.status = TileStatus_::Unavailable;
    return;
  }
  // Anything but the ground (a tower, a creep, an obstacle) on the tile takes it.
  const engine::LayerMask notGround{~maskAll.bits};
  // The sphere is a little smaller than the tile, so neighbours that touch its edge don't count: a
  // grid of 2 gives a radius of 0.9. An occupied tile reports NoPlatform even though info.platform
  // stays set.
  if (engine::Physics::CheckSphere(info.position, gridSize / 2 * 0.9f, notGround)) {
    info.status = TileStatus_::NoPlatform;
    return;
  }
  // Only a walkable platform has a path to block, so others skip the path test.
  if (platform->IsWalkable() && platform->CheckForBlock(info.position)) info.status = TileStatus_::Blocked;
  // Turns the platform's prefab IDs into indices into towerList, in the platform's order: with
  // prefabs 7 and 3 on the platform and 3, 5, 7 in towerList, the result is 2, 0.
  for (int prefab : onPlatform) {
    for (std::size_t i = 0; i < towerList.size(); ++i)
      if (towerList[i] && towerList[i]->prefabID == prefab)
        info.availableTowerIDList.push_back(static_cast<int>(i));
  }
  // Mines stand on the path, so a tile that would block it still takes one.
  if (info.status == TileStatus_::Blocked) {
    auto isMine = [this](int i) { return towerList[static_cast<std::size_t>(i)]->type == TowerType_::Mine; };
    // For one named type only the status changes and the list stays whole; for a general question
    // the list shrinks to the mines, and the tile opens if one remains.
    if (towerID >= 0) {
      UnitTower* t = GetTowerPrefab(towerID);
      if (t && t->type == TowerType_::Mine) info.status = TileStatus_::Available;
    } else {
      std::erase_if(info.availableTowerIDList, [&](int i) { return !isMine(i); });
      if (!info.availableTowerIDList.empty()) info.status = TileStatus_::Available;
    }
  }
}

// ID is an index into towerList, not a prefab ID. In the drag modes bInfo is ignored, since the
// tile is chosen later, and an empty result means the drag has begun, not that a tower stands.
std::string BuildManager::BuildTower(int ID, const BuildInfo* bInfo, int pointerID) {
  if (!instance || ID < 0 || ID >= static_cast<int>(instance->towerList.size()))
    return refusal::kInvalidBuildPosition;
  if (UseDragNDrop()) return StartDragNDrop(ID, pointerID);
  ClearSampleTower();
  return BuildTower_(instance->towerList[static_cast<std::size_t>(ID)].Get(), bInfo);
}

// Refuses or begins a drag of the type's preview. The refusals come before any running drag is
// stopped, so a failed attempt leaves that one going.
std::string BuildManager::StartDragNDrop(int ID, int pointerID) {
  BuildManager* self = instance.Get();
  UnitTower* sample = self ? self->SampleAt(ID) : nullptr;
  if (!sample) return refusal::kInvalidBuildPosition;
  if (sample->type == TowerType_::Resource && !GameControl::IsGameStarted())
    return refusal::kBuildBeforeSpawnStart;
  IndicatorControl::SetDragNDropPhase(true);
  // −1 means the cost is covered; any other value is appended to the refusal text.
  const int shortOf = ResourceManager::HasSufficientResource(sample->GetCost(0));
  if (shortOf != -1) {
    IndicatorControl::SetDragNDropPhase(false);
    return std::string(refusal::kInsufficientResource) + "   " + std::to_string(shortOf);
  }
  // One drag at a time: a drag still running ends before this one begins.
  for (const auto& other : self->sampleTowerList)
    if (other) other->StopDragNDrop();
  // Must come before the preview is switched on: the one shown until now may be this same object,
  // and clearing later would hide it again.
  ClearSampleTower();
  // Parked far outside the level before it is switched on, so it doesn't show at its last place.
  sample->GetTransform().SetPosition({9999, 9999, 9999});
  sample->Object().SetActive(true);
  sample->StartDragNDrop(pointerID);
  return "";
}

bool BuildManager::InDragNDrop() { return UseDragNDrop() && UnitTower::InDragNDrop(); }

// Previews.

UnitTower* BuildManager::CreateSampleTower(UnitTower* towerPrefab) {
  if (!towerPrefab) return nullptr;
  // The copy becomes a child of the manager's object.
  engine::SceneObject* copy = engine::Scene::Copy(towerPrefab->Object(), &Object());
  // Parked first, so that its colliders never stand in the level; they go for good at the end
  // of the frame and are off until then.
  copy->SetActive(false);
  for (engine::Collider* c : copy->GetAllInChildren<engine::Collider>(true)) {
    c->SetEnabled(false);
    engine::SceneObject::Destroy(c);
  }
  UnitTower* sample = copy->Get<UnitTower>();
  // Links the preview to its type; SampleAt later recognises it through srcTower.
  if (sample) sample->SetAsSampleTower(towerPrefab);
  return sample;
}

// Finds or makes the preview of a type. It looks first in the slot of the same index, then through
// the whole list by source type, and copies the type only when both fail. Out-of-range indices and
// empty entries give null, which callers rely on.
UnitTower* BuildManager::SampleAt(int index) {
  if (index < 0 || index >= static_cast<int>(towerList.size())) return nullptr;
  UnitTower* type = towerList[static_cast<std::size_t>(index)].Get();
  if (!type) return nullptr;
  // Previews follow their types, whatever order the list has taken since they were made.
  if (index < static_cast<int>(sampleTowerList.size())) {
    UnitTower* s = sampleTowerList[static_cast<std::size_t>(index)].Get();
    if (s && s->srcTower.Get() == type) return s;
  }
  for (const auto& s : sampleTowerList)
    if (s && s->srcTower.Get() == type) return s.Get();
  UnitTower* made = CreateSampleTower(type);
  if (!made) return nullptr;
  // Previews may be made out of order, so the slots skipped on the way stay empty until their own
  // types are asked for.
  if (static_cast<int>(sampleTowerList.size()) <= index)
    sampleTowerList.resize(static_cast<std::size_t>(index) + 1);
  // The slot may hold another type's preview after towerList was reordered; the new one is then
  // appended, and the search by source type finds it.
  if (sampleTowerList[static_cast<std::size_t>(index)]) {
    sampleTowerList.emplace_back(made);
  } else {
    sampleTowerList[static_cast<std::size_t>(index)] = made;
  }
  return made;
}

void BuildManager::ShowSampleTower(int ID, const BuildInfo* buildInfo) {
  BuildManager* self = instance.Get();
  // A repeated call for the preview already shown does nothing, so it isn't moved to a new tile
  // until ClearSampleTower has run.
  if (!self || !buildInfo || ID == self->currentSampleID) return;
  UnitTower* sample = self->SampleAt(ID);
  if (!sample) return;
  // Before the new ID is stored, because clearing hides the preview of currentSampleID and then
  // sets it to −1.
  ClearSampleTower();
  self->currentSampleID = ID;
  // The preview turns with its platform, as the built tower will.
  const engine::Quat rot =
      buildInfo->platform ? buildInfo->platform->GetTransform().Rotation() : engine::kIdentity;
  sample->GetTransform().SetPositionAndRotation(buildInfo->position, rot);
  sample->Object().SetActive(true);
  // The tower panel shows the type's figures from the preview.
  GameControl::SelectTower(sample);
}

void BuildManager::ClearSampleTower() {
  BuildManager* self = instance.Get();
  if (!self) return;
  // With nothing shown the ID is −1, for which SampleAt returns null.
  if (UnitTower* shown = self->SampleAt(self->currentSampleID)) shown->Object().SetActive(false);
  self->currentSampleID = -1;
}

UnitTower* BuildManager::GetSampleTower(int ID) { return instance ? instance->SampleAt(ID) : nullptr; }

// Matches by prefab ID and not by pointer, so a tower standing in the level finds the preview of
// its type.
UnitTower* BuildManager::GetSampleTower(UnitTower* tower) {
  if (!instance || !tower) return nullptr;
  const auto& list = instance->towerList;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] && list[i]->prefabID == tower->prefabID) return instance->SampleAt(static_cast<int>(i));
  return nullptr;
}

// Moves the cursor over the tile under the pointer, or hides it when there is no known platform or
// an obstacle stands there. It judges the place only, not the path, cost or tower type.
void BuildManager::SetTileIndicator(engine::Vec2 cursor) {
  BuildManager* self = instance.Get();
  if (!self) return;
  PlatformTD* platform = nullptr;
  engine::Vec3 hitPoint{0, 0, 0};
  if (!self->PlatformUnder(cursor, platform, hitPoint)) {
    IndicatorControl::ClearIndicatorCursor();
    return;
  }
  const engine::Vec3 tile = GetTilePos(*platform, hitPoint);
  // Towers, creeps and shots don't hide the cursor; a rock does.
  const engine::LayerMask obstacles{~self->maskIndicator.bits};
  if (engine::Physics::CheckSphere(tile, self->gridSize / 2 * 0.9f, obstacles)) {
    IndicatorControl::ClearIndicatorCursor();
  } else {
    IndicatorControl::SetIndicatorCursor(tile, platform->GetTransform().Rotation());
  }
}

int BuildManager::TowerIndex(const UnitTower* tower) const {
  for (std::size_t i = 0; i < towerList.size(); ++i)
    if (towerList[i].Get() == tower) return static_cast<int>(i);
  return -1;
}

bool BuildManager::StillBuildable(UnitTower& tower, const BuildInfo& bInfo) {
  // The tile was checked when the player chose it; the level may have moved on since (another
  // tower there, a new detour taken, creeps in play), so it is checked again as it is now.
  PlatformTD* platform = bInfo.platform;
  // Comes first because CheckTile follows the platform pointer.
  if (!platform || BuildPlatformOf(platform) != platform) return false;
  if (disableBuildWhenInPlay && SpawnManager::GetActiveUnitCount() > 0) return false;
  // A member reused between calls, so its list keeps its storage.
  BuildInfo& now = recheck_;
  Reset(now);
  // The position is already a tile centre, so snapping it again lands on the same tile.
  CheckTile(platform, bInfo.position, tower.prefabID, now);
  const int index = TowerIndex(&tower);
  return now.status == TileStatus_::Available &&
         std::find(now.availableTowerIDList.begin(), now.availableTowerIDList.end(), index) !=
             now.availableTowerIDList.end();
}

// Builds a tower on a checked tile. The refusals come before the spawn, and the cost is charged
// after it, so neither a refusal nor a failed spawn costs the player anything.
std::string BuildManager::BuildTower_(UnitTower* tower, const BuildInfo* bInfo) {
  if (!bInfo) return UseDragNDrop() ? refusal::kInvalidBuildPosition : refusal::kSelectBuildPointFirst;
  BuildManager* self = instance.Get();
  if (bInfo->status != TileStatus_::Available || !tower || !self) return refusal::kInvalidBuildPosition;
  // A type the tile doesn't offer (say, one unlocked while the menu was open) could otherwise
  // stand where only a mine may.
  const int index = self->TowerIndex(tower);
  // Holds indices into towerList, which is why the tower is looked up by index first.
  const auto& offered = bInfo->availableTowerIDList;
  if (index < 0 || std::find(offered.begin(), offered.end(), index) == offered.end())
    return refusal::kInvalidBuildPosition;
  if (!self->StillBuildable(*tower, *bInfo)) return refusal::kInvalidBuildPosition;
  if (tower->type == TowerType_::Resource && !GameControl::IsGameStarted())
    return refusal::kBuildBeforeSpawnStart;
  // Read once, so the amount tested is the amount spent.
  const std::vector<int> cost = self->SampleCost(index);
  if (ResourceManager::HasSufficientResource(cost) != -1) return refusal::kInsufficientResource;

  PlatformTD* platform = bInfo->platform;
  const engine::Quat rot = platform->GetTransform().Rotation();
  engine::SceneObject* obj = ObjectPoolManager::Spawn(&tower->Object(), bInfo->position, rot, 0.0f);
  UnitTower* built = obj ? obj->Get<UnitTower>() : nullptr;
  // The pool may give no object, or one without a UnitTower; nothing has been spent or counted
  // yet.
  if (!built) return refusal::kInvalidBuildPosition;
  ResourceManager::SpendResource(cost);
  // The raised count also serves as the number given to the new tower.
  self->towerCount += 1;
  built->InitTower(self->towerCount);
  built->Build(false);
  // The platform records the tower on its tile and is told whether it is a mine; what it returns
  // goes to the tower together with the platform.
  built->SetPlatform(platform, platform->BuildTower(bInfo->position, built->type == TowerType_::Mine));
  IndicatorControl::ClearBuildTileIndicator();
  return "";
}

// Takes in a tower already placed in the scene: it is numbered and snapped to the nearest tile of
// a platform, with no cost and no check of the tile.
void BuildManager::PreBuildTower(UnitTower* tower) {
  BuildManager* self = instance.Get();
  if (!self || !tower) return;
  const engine::Vec3 at = tower->GetTransform().Position();
  PlatformTD* platform = nullptr;
  // Searches a full grid step around the tower, so one placed slightly off its platform is still
  // found. Unlike the player's checks, this accepts a platform that isn't in buildPlatforms.
  for (engine::Collider* c : engine::Physics::SphereOverlap(
           at, self->gridSize, engine::LayerMask::Of({GARN::GetLayerPlatform()}))) {
    if ((platform = c->Object().Get<PlatformTD>())) break;
  }
  self->towerCount += 1;
  tower->InitTower(self->towerCount);
  if (platform) {
    const engine::Vec3 pos = GetTilePos(*platform, at);
    tower->GetTransform().SetPosition(pos);
    tower->GetTransform().SetRotation(platform->GetTransform().Rotation());
    tower->SetPlatform(platform, platform->BuildTower(pos, tower->type == TowerType_::Mine));
  } else {
    // The tower keeps its place and its number but belongs to no platform.
    engine::Log::Warning("no platform found for pre-placed tower");
  }
}

// Makes a type buildable while the level runs, repeating for one type what Init does for all:
// pools, preview and the platforms' lists. A type already listed is ignored.
void BuildManager::AddNewTower(UnitTower* newTower) {
  BuildManager* self = instance.Get();
  if (!self || !newTower) return;
  for (auto& t : self->towerList)
    if (t.Get() == newTower) return;
  self->towerList.emplace_back(newTower);
  self->availableTowerIDList.push_back(newTower->prefabID);
  std::vector<const UnitTower*> done;
  PrepareTower(newTower, done);
  // The new type is the last entry, so its index is the size less one.
  self->SampleAt(static_cast<int>(self->towerList.size()) - 1);
  // Without its prefab ID on the platforms, tile checks would refuse the type and leave it out of
  // what they offer.
  for (auto& platform : self->buildPlatforms)
    if (platform) platform->availableTowerIDList.push_back(newTower->prefabID);
  GARN::OnNewBuildableTower(newTower);
}

}  // namespace game
