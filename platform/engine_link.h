#pragma once
// Ties the platform to the engine's world: the frame pumps the platform's callbacks, and every
// scene the world loads is reported to level progress, so "current level" follows engine loads.

namespace engine {
class World;
}

namespace platform {

/// Hooks the open (or next opened) platform into `world`; calling it again for the same world
/// does nothing.
void AttachToWorld(engine::World& world);

/// The level loader used unless the application installs another: the engine's scene manager,
/// replacing the current scenes (directly, or asynchronously for async loads).
void LoadSceneThroughEngine(const char* sceneName, bool async);

}  // namespace platform
