#pragma once
// Finding a level's managers while its scene is still being created: the creation hooks of the
// first objects run before later objects are active, yet the level controller's set-up must
// find them all.
//
//   if (auto* finder = FindInLoadingScene<PathFinder>()) finder->Init();

#include <vector>

#include "engine/core/component.h"

namespace game {

/// Components of that class (derived included) on objects that are active or about to become
/// active in this load, in hierarchy order.
void FindAllInLoadingScene(const engine::ClassInfo& cls, std::vector<engine::Component*>& out);
/// The first of them, or null.
engine::Component* FindInLoadingScene(const engine::ClassInfo& cls);

template <class T>
T* FindInLoadingScene() {
  return static_cast<T*>(FindInLoadingScene(T::StaticClass()));
}

}  // namespace game
