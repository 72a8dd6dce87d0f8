#pragma once
// Effect tests: a scene written inline, 0.01 s frames, and lookups by path.

#include <string>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/game_fixture.h"

namespace game::test {

class EffectsFixture : public GameFixture {
 protected:
  /// The object at a path from a scene root ("Tower/Turret").
  engine::SceneObject* Find(const std::string& path) {
    engine::SceneObject* found = world.Get().ActiveScene()->FindPath(path);
    if (!found) ADD_FAILURE() << "no object " << path;
    return found;
  }
  template <class T>
  T* FindComponent(const std::string& path) {
    engine::SceneObject* object = Find(path);
    return object ? object->Get<T>() : nullptr;
  }
  /// Runs 0.01 s frames until about this much game time has passed.
  void Seconds(double s) { world.Frames(static_cast<int>(s * 100 + 0.5)); }
  static double Now() { return engine::Time::GameTime(); }
};

}  // namespace game::test
