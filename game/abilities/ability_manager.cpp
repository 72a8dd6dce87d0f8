/*
 * Keeps a reference to one ability manager and answers the static calls through it, with false,
 * zero or no effect while there is none. Either OnCreate or Init fills the reference, whichever
 * runs first, and later managers don't replace it until the static reset clears it.
 */
#include "game/abilities/ability_manager.h"

#include <algorithm>

#include "engine/core/static_reset.h"
#include "game/core/scene_lookup.h"

namespace game {

namespace {
engine::Ref<AbilityManager> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });
}  // namespace

GARRISON_REGISTER(AbilityManager) {
  r.Field("fullEnergy", &AbilityManager::fullEnergy);
  r.Field("energy", &AbilityManager::energy);
  r.Field("isSelectingTarget", &AbilityManager::isSelectingTarget);
  r.StaticOp("IsOn", &AbilityManager::IsOn);
  r.StaticOp("Init", &AbilityManager::Init);
  r.StaticOp("IsSelectingTarget", &AbilityManager::IsSelectingTarget);
  r.StaticOp("GainEnergy", &AbilityManager::GainEnergy);
  r.StaticOp("GetEnergy", &AbilityManager::GetEnergy);
  r.StaticOp("GetEnergyFull", &AbilityManager::GetEnergyFull);
  r.StaticOp("Instance", &AbilityManager::Instance);
}

AbilityManager* AbilityManager::Instance() { return instance.Get(); }

void AbilityManager::Init() {
  // Covers a scene still loading, where the manager may exist before its OnCreate has run.
  if (!instance) instance = FindInLoadingScene<AbilityManager>();
}

bool AbilityManager::IsSelectingTarget() { return instance && instance->isSelectingTarget; }

void AbilityManager::GainEnergy(int value) {
  if (!instance) return;
  // Energy over the cap is lost: 95 plus 10 with a full value of 100 gives 100.
  instance->energy = std::min(instance->energy + static_cast<float>(value), GetEnergyFull());
}

float AbilityManager::GetEnergy() { return instance ? instance->energy : 0; }

float AbilityManager::GetEnergyFull() { return instance ? instance->fullEnergy : 0; }

void AbilityManager::OnCreate() {
  if (!instance) instance = this;
}

}  // namespace game
