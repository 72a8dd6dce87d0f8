#include "game/fx/self_deactivator.h"

#include "engine/core/scene_object.h"
#include "game/core/object_pool_manager.h"

namespace game {

GARRISON_REGISTER(SelfDeactivator) {
  r.Field("useObjectPool", &SelfDeactivator::useObjectPool);
  r.Field("duration", &SelfDeactivator::duration);
  r.Op("Deactivate", &SelfDeactivator::Deactivate);
}

// Parking stops the timer, so every spawn from the pool waits the whole duration again.
void SelfDeactivator::OnActivate() { StartRoutine(DeactivateLater()); }

engine::Routine SelfDeactivator::DeactivateLater() {
  co_await engine::Seconds(duration);
  Deactivate();
}

void SelfDeactivator::Deactivate() {
  if (useObjectPool) {
    ObjectPoolManager::Unspawn(&Object());
  } else {
    engine::SceneObject::Destroy(&Object());
  }
}

}  // namespace game
