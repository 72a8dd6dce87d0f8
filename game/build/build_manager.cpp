#include "game/build/build_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/static_reset.h"
#include "engine/core/world.h"
#include "engine/math/rotation.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "game/build/platform_td.h"
#include "game/build/resource_manager.h"
#include "game/build/unit_tower.h"
#include "game/core/game_control.h"
#include "game/core/garn.h"
#include "game/fx/object_pool_manager.h"
#include "game/waves/spawn_manager.h"

namespace game {

namespace {
engine::Ref<BuildManager> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });
}  // namespace

GARRISON_REGISTER(BuildManager) {
  r.Field("buildMode", &BuildManager::buildMode);
  r.Field("gridSize", &BuildManager::gridSize);
  r.Field("disableBuildWhenInPlay", &BuildManager::disableBuildWhenInPlay);
  r.Field("autoAdjustTextureToGrid", &BuildManager::autoAdjustTextureToGrid);
  r.Field("buildPlatforms", &BuildManager::buildPlatforms);
  r.Field("unavailableTowerIDList", &BuildManager::unavailableTowerIDList);
  r.Field("availableTowerIDList", &BuildManager::availableTowerIDList);
  r.Field("towerCount", &BuildManager::towerCount);
  r.Field("currentSampleID", &BuildManager::currentSampleID);
  r.StaticOp("Init", &BuildManager::Init);
  r.StaticOp("GetGridSize", &BuildManager::GetGridSize);
  r.StaticOp("UseDragNDrop", &BuildManager::UseDragNDrop);
  r.StaticOp("GetTowerCount", &BuildManager::GetTowerCount);
  r.StaticOp("GetTowerListCount", &BuildManager::GetTowerListCount);
  r.StaticOp("GetTowerPrefab", &BuildManager::GetTowerPrefab);
  r.StaticOp("PreBuildTower", &BuildManager::PreBuildTower);
  r.StaticOp("AddNewTower", &BuildManager::AddNewTower);
}

namespace {
engine::LayerMask Layers(std::initializer_list<int> layers) {
  engine::LayerMask mask;
  for (int l : layers) mask.bits |= 1u << l;
  return mask;
}

// The tower's price: its first level's cost less the perk build-cost reduction, one entry per
// resource, rounded like every price.
std::vector<int> BuildCost(UnitTower& tower) {
  std::vector<int> cost;
  if (!tower.stats.empty()) {
    const float mul = tower.GetBuildCostMultiplier();
    for (int c : tower.stats[0].cost)
      cost.push_back(static_cast<int>(std::nearbyint(static_cast<double>(c) * mul)));
  }
  cost.resize(static_cast<std::size_t>(std::max(ResourceManager::GetResourceCount(), 0)), 0);
  return cost;
}
}  // namespace

void BuildManager::OnCreate() {
  if (!instance) instance = this;
}

BuildManager* BuildManager::GetInstance() { return instance.Get(); }

void BuildManager::Init() {
  if (!instance) instance = engine::Scene::Find<BuildManager>();
  BuildManager* self = instance.Get();
  if (!self) return;
  self->gridSize = std::max(self->gridSize, kMinGridSize);
  self->InitPlatforms();
}

float BuildManager::GetGridSize() { return instance ? instance->gridSize : kDefaultGridSize; }

bool BuildManager::UseDragNDrop() { return instance && instance->buildMode != BuildMode::PointNBuild; }

int BuildManager::GetTowerCount() { return instance ? instance->towerCount : 0; }

std::vector<int> BuildManager::TowerPrefabIDs() const { return availableTowerIDList; }

void BuildManager::InitPlatforms() {
  buildPlatforms.clear();
  for (PlatformTD* platform : engine::Scene::FindAll<PlatformTD>()) buildPlatforms.emplace_back(platform);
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

engine::Vec3 BuildManager::GetTilePos(const PlatformTD& platform, engine::Vec3 point) {
  const float grid = GetGridSize();
  const engine::Transform& t = platform.GetTransform();
  const engine::Vec3 v = engine::Rotate(engine::Inverse(t.Rotation()), point - t.Position());
  const float ox = static_cast<int>(std::nearbyint(platform.size.x)) % 2 == 0 ? grid / 2 : 0;
  const float oz = static_cast<int>(std::nearbyint(platform.size.y)) % 2 == 0 ? grid / 2 : 0;
  const float x = std::nearbyint((v.x + ox) / grid) * grid - ox;
  const float z = std::nearbyint((v.z + oz) / grid) * grid - oz;
  return t.Position() + engine::Rotate(t.Rotation(), engine::Vec3{x, 0, z});
}

BuildInfo BuildManager::CheckBuildPointAt(engine::Vec3 point, int towerID) {
  BuildInfo info;
  BuildManager* self = instance.Get();
  if (!self) {
    info.status = _TileStatus::NoPlatform;
    return info;
  }
  if (self->disableBuildWhenInPlay && SpawnManager::GetActiveUnitCount() > 0) {
    info.status = _TileStatus::NotInBuildPhase;
    return info;
  }
  PlatformTD* platform = nullptr;
  for (engine::Collider* c :
       engine::Physics::SphereOverlap(point, 0.01f, Layers({GARN::GetLayerPlatform()}))) {
    PlatformTD* p = c->Object().Get<PlatformTD>();
    for (auto& bp : self->buildPlatforms)
      if (p && bp.Get() == p) platform = p;
    if (platform) break;
  }
  if (!platform) {
    info.status = _TileStatus::NoPlatform;
    return info;
  }
  info.platform = platform;
  info.position = GetTilePos(*platform, point);
  const auto& onPlatform = platform->availableTowerIDList;
  if (towerID >= 0 && std::find(onPlatform.begin(), onPlatform.end(), towerID) == onPlatform.end()) {
    info.status = _TileStatus::Unavailable;
    return info;
  }
  // Anything but the ground (a tower, a creep, an obstacle) on the tile takes it.
  engine::LayerMask notGround{~Layers({GARN::GetLayerPlatform(), GARN::GetLayerTerrain()}).bits};
  if (engine::Physics::CheckSphere(info.position, self->gridSize / 2 * 0.9f, notGround)) {
    info.status = _TileStatus::NoPlatform;
    return info;
  }
  if (platform->IsWalkable() && platform->CheckForBlock(info.position)) info.status = _TileStatus::Blocked;
  for (int prefab : onPlatform) {
    for (std::size_t i = 0; i < self->towerList.size(); ++i)
      if (self->towerList[i] && self->towerList[i]->prefabID == prefab)
        info.availableTowerIDList.push_back(static_cast<int>(i));
  }
  // Mines stand on the path, so a tile that would block it still takes one.
  if (info.status == _TileStatus::Blocked) {
    auto isMine = [self](int i) {
      return self->towerList[static_cast<std::size_t>(i)]->type == _TowerType::Mine;
    };
    if (towerID >= 0) {
      UnitTower* t = GetTowerPrefab(towerID);
      if (t && t->type == _TowerType::Mine) info.status = _TileStatus::Available;
    } else {
      std::erase_if(info.availableTowerIDList, [&](int i) { return !isMine(i); });
      if (!info.availableTowerIDList.empty()) info.status = _TileStatus::Available;
    }
  }
  return info;
}

std::string BuildManager::BuildTower(int ID, const BuildInfo* bInfo) {
  if (!instance || ID < 0 || ID >= static_cast<int>(instance->towerList.size()))
    return "Invalid build position";
  return _BuildTower(instance->towerList[static_cast<std::size_t>(ID)].Get(), bInfo);
}

std::string BuildManager::_BuildTower(UnitTower* tower, const BuildInfo* bInfo) {
  if (!bInfo) return UseDragNDrop() ? "Invalid build position" : "Select a Build Point First";
  if (bInfo->status != _TileStatus::Available || !tower || !instance) return "Invalid build position";
  if (tower->type == _TowerType::Resource && !GameControl::IsGameStarted())
    return "Cant Build Tower before spawn start";
  const std::vector<int> cost = BuildCost(*tower);
  if (ResourceManager::HasSufficientResource(cost) != -1) return "Insufficient Resource";

  const engine::Quat rot = bInfo->platform ? bInfo->platform->GetTransform().Rotation() : engine::kIdentity;
  engine::SceneObject* obj = ObjectPoolManager::Spawn(&tower->Object(), bInfo->position, rot, 0.0f);
  UnitTower* built = obj ? obj->Get<UnitTower>() : nullptr;
  if (!built) return "Invalid build position";
  ResourceManager::SpendResource(cost);
  instance->towerCount += 1;
  built->InitTower(instance->towerCount);
  built->Build(false);
  if (PlatformTD* platform = bInfo->platform) {
    built->SetPlatform(platform, platform->BuildTower(bInfo->position, built->type == _TowerType::Mine));
  }
  return "";
}

void BuildManager::PreBuildTower(UnitTower* tower) {
  BuildManager* self = instance.Get();
  if (!self || !tower) return;
  const engine::Vec3 at = tower->GetTransform().Position();
  PlatformTD* platform = nullptr;
  for (engine::Collider* c :
       engine::Physics::SphereOverlap(at, self->gridSize, Layers({GARN::GetLayerPlatform()}))) {
    if ((platform = c->Object().Get<PlatformTD>())) break;
  }
  self->towerCount += 1;
  tower->InitTower(self->towerCount);
  if (platform) {
    const engine::Vec3 pos = GetTilePos(*platform, at);
    tower->GetTransform().SetPosition(pos);
    tower->GetTransform().SetRotation(platform->GetTransform().Rotation());
    tower->SetPlatform(platform, platform->BuildTower(pos, tower->type == _TowerType::Mine));
  } else {
    engine::Log::Warning("no platform found for pre-placed tower");
  }
}

void BuildManager::AddNewTower(UnitTower* newTower) {
  BuildManager* self = instance.Get();
  if (!self || !newTower) return;
  for (auto& t : self->towerList)
    if (t.Get() == newTower) return;
  self->towerList.emplace_back(newTower);
  self->availableTowerIDList.push_back(newTower->prefabID);
  for (auto& platform : self->buildPlatforms)
    if (platform) platform->availableTowerIDList.push_back(newTower->prefabID);
  GARN::onNewBuildableTowerE.Raise(newTower);
}

}  // namespace game
