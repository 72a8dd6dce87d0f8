#include "game/core/scene_lookup.h"

#include "engine/core/world.h"

namespace game {

namespace {

// Active, or active once the load reaches it: its own flag and every parent's are set.
bool ActiveOrPending(const engine::SceneObject& object) {
  for (const engine::SceneObject* o = &object; o; o = o->Parent()) {
    if (!o->ActiveSelf()) return false;
  }
  return true;
}

}  // namespace

void FindAllInLoadingScene(const engine::ClassInfo& cls, std::vector<engine::Component*>& out) {
  out.clear();
  if (!engine::World::HasCurrent()) return;
  std::vector<engine::Component*> all;
  engine::Scene::FindAll(cls, all, true);
  for (engine::Component* c : all) {
    if (ActiveOrPending(c->Object())) out.push_back(c);
  }
}

engine::Component* FindInLoadingScene(const engine::ClassInfo& cls) {
  std::vector<engine::Component*> found;
  FindAllInLoadingScene(cls, found);
  return found.empty() ? nullptr : found.front();
}

}  // namespace game
