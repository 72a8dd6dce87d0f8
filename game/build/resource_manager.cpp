/*
 * Keeps one reference to the level's manager, filled by whichever runs first, the scene search in
 * Init or the component's own OnCreate. The end, restart and count operations touch no state.
 */
#include "game/build/resource_manager.h"

#include "engine/core/static_reset.h"
#include "game/core/game_control_links.h"

namespace game {

namespace {
engine::Ref<ResourceManager> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });
}  // namespace

GARRISON_REGISTER(ResourceManager) {
  r.StaticOp("Init", &ResourceManager::Init);
  r.StaticOp("OnGameOver", &ResourceManager::OnGameOver);
  r.StaticOp("OnRestartLevel", &ResourceManager::OnRestartLevel);
  r.StaticOp("GetResourceCount", &ResourceManager::GetResourceCount);
}

ResourceManager* ResourceManager::Instance() { return instance.Get(); }

void ResourceManager::Init() {
  // Run from the controller's creation, possibly before this manager's own.
  if (!instance) instance = static_cast<ResourceManager*>(links::FindInScene(StaticClass()));
}

void ResourceManager::OnGameOver(bool won) { (void)won; }

void ResourceManager::OnRestartLevel() {}

int ResourceManager::GetResourceCount() { return 0; }

void ResourceManager::OnCreate() {
  // A manager already held stays, so a second component can't displace the one found earlier.
  if (!instance) instance = this;
}

}  // namespace game
