#include "game/waves/spawn_manager.h"

#include "engine/core/static_reset.h"

namespace game {

namespace {
engine::Ref<SpawnManager> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });
}  // namespace

GARRISON_REGISTER(SpawnManager) {
  r.Field("currentWaveID", &SpawnManager::currentWaveID);
  r.Field("waveClearedCount", &SpawnManager::waveClearedCount);
  r.StaticOp("GetCurrentWaveID", &SpawnManager::GetCurrentWaveID);
  r.StaticOp("GetWaveClearedCount", &SpawnManager::GetWaveClearedCount);
}

SpawnManager* SpawnManager::Instance() { return instance.Get(); }

int SpawnManager::GetCurrentWaveID() { return instance ? instance->currentWaveID : 0; }

int SpawnManager::GetWaveClearedCount() { return instance ? instance->waveClearedCount : 0; }

void SpawnManager::OnCreate() {
  if (!instance) instance = this;
}

}  // namespace game
