/*
 * Connects a world to the platform in both directions: frames and scene loads go in, load requests
 * go out to the scene manager. Both hooks look the platform up when they run, so they do nothing
 * while none is open.
 */
#include "platform/engine_link.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "platform/platform.h"

namespace platform {

namespace {

// Runs at the start of every frame, before any component's hooks.
class PlatformFrame final : public engine::WorldSystem {
 public:
  void BeginFrame() override {
    if (Platform::IsOpen()) Platform::Get().PumpCallbacks();
  }
};

}  // namespace

void AttachToWorld(engine::World& world) {
  // The system also marks the world as attached; without this test a second call would add another
  // listener.
  if (world.FindSystem<PlatformFrame>()) return;
  world.System<PlatformFrame>();
  world.AddLoadedListener([](const std::string& scene, engine::LoadMode mode) {
    if (Platform::IsOpen()) Platform::Get().Levels().OnSceneLoaded(scene, mode == engine::LoadMode::Additive);
  });
}

void LoadSceneThroughEngine(const char* sceneName, bool async) {
  if (!engine::World::HasCurrent()) {
    engine::Log::Warning(std::string("level progress: no world to load \"") + sceneName + "\" in");
    return;
  }
  if (async)
    engine::SceneManager::LoadAsync(sceneName, engine::LoadMode::Single);
  else
    engine::SceneManager::Load(sceneName, engine::LoadMode::Single);
}

}  // namespace platform
