#include "game/build/build_manager.h"

#include <algorithm>

#include "engine/core/static_reset.h"
#include "engine/core/world.h"
#include "game/build/platform_td.h"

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
}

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

}  // namespace game
