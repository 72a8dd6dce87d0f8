/*
 * Finds classes, scene components, operations and enum names through the engine's reflection data,
 * so callers need no compile-time tie to the types. FindInScene takes the first hit of
 * FindAllInScene, and the header's Call and Result templates rely on FindOp. A failed lookup
 * yields null or an empty result.
 */
#include "game/core/game_control_links.h"

#include "engine/core/world.h"

namespace game::links {

namespace {

// Active, or active once the load reaches it: its own flag and every parent's are set.
bool ActiveOrPending(const engine::SceneObject& object) {
  for (const engine::SceneObject* o = &object; o; o = o->Parent()) {
    if (!o->ActiveSelf()) return false;
  }
  return true;
}

}  // namespace

const engine::ClassInfo* FindClass(std::string_view name) { return engine::Registry::Find(name); }

void FindAllInScene(const engine::ClassInfo& cls, std::vector<engine::Component*>& out) {
  // Cleared before the world check, so a reused vector holds no stale hits when there is no world.
  out.clear();
  if (!engine::World::HasCurrent()) return;
  std::vector<engine::Component*> all;
  engine::Scene::FindAll(cls, all, true);
  for (engine::Component* c : all) {
    if (ActiveOrPending(c->Object())) out.push_back(c);
  }
}

engine::Component* FindInScene(const engine::ClassInfo& cls) {
  std::vector<engine::Component*> found;
  FindAllInScene(cls, found);
  return found.empty() ? nullptr : found.front();
}

const engine::OpInfo* FindOp(const engine::ClassInfo& cls, std::string_view name,
                             const std::vector<const engine::TypeInfo*>& args,
                             const engine::TypeInfo* result) {
  for (const engine::OpInfo& op : cls.ops) {
    // Types match by descriptor address, without conversions: an operation taking a float is not
    // found for an int argument.
    if (op.name == name && op.argTypes == args && op.resultType == result) return &op;
  }
  return nullptr;
}

std::string_view EnumFieldName(engine::Component& component, std::string_view name) {
  const engine::FieldInfo* field = component.Class().type.FindField(name);
  if (!field || field->type->kind != engine::TypeKind::Enum) return {};
  int value = field->type->getEnum(field->access(&component));
  const auto& names = field->type->enumNames;
  // The value serves as an index into the names: with three names, 2 gives the last, while 3 and
  // -1 give an empty view.
  if (value < 0 || value >= static_cast<int>(names.size())) return {};
  return names[value];
}

}  // namespace game::links
