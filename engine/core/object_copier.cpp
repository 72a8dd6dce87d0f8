/*
 * Copies an object tree in two passes that share a map from source slot index to copy. The first
 * pass builds all objects and components and fills the map; the second assigns the reflected
 * fields and redirects references. The order matters because a field may refer to something later
 * in the tree, whose copy must exist before the reference can be redirected.
 */
#include "engine/core/object_copier.h"

#include "engine/core/component.h"

namespace engine {

std::unique_ptr<SceneObject> ObjectCopier::CopyTree(const SceneObject& source) {
  std::unordered_map<std::uint32_t, Tracked*> map;  // source slot index -> copy
  std::unique_ptr<SceneObject> copy = CopyStructure(source, map);
  CopyFields(source, *copy, map);
  return copy;
}

std::unique_ptr<SceneObject> ObjectCopier::CopyStructure(const SceneObject& source,
                                                         std::unordered_map<std::uint32_t, Tracked*>& map) {
  auto copy = std::make_unique<SceneObject>(source.name_);
  copy->layer_ = source.layer_;
  copy->activeSelf_ = source.activeSelf_;
  const Transform& t = source.transform_;
  copy->transform_.SetLocal(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
  map[source.GetHandle().index] = copy.get();
  for (auto& c : source.components_) {
    const ClassInfo& cls = c->Class();
    // A class without a factory is left out here, and CopyFields must skip the same ones to stay
    // aligned.
    if (!cls.create) continue;
    std::unique_ptr<Component> cc = cls.create();
    // Set directly, not through SetEnabled, since copying must not activate anything.
    cc->enabled_ = c->enabled_;
    // Must be noted before the move below empties cc; the component's address stays the same when
    // ownership passes on.
    map[c->GetHandle().index] = cc.get();
    copy->AttachComponent(std::move(cc));
  }
  for (auto& child : source.children_) {
    std::unique_ptr<SceneObject> childCopy = CopyStructure(*child, map);
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

void ObjectCopier::CopyFields(const SceneObject& source, SceneObject& copy,
                              const std::unordered_map<std::uint32_t, Tracked*>& map) {
  // Counts only the copied components. If the second of three sources has no factory, the third
  // source pairs with copy index 1.
  std::size_t ci = 0;
  for (auto& c : source.components_) {
    if (!c->Class().create) continue;
    Component& target = *copy.components_[ci++];
    for (const FieldInfo& field : c->Class().type.fields) {
      // Both pointers are passed as Component*, because the field accessor casts the void pointer
      // back to exactly that type.
      void* dst = field.access(static_cast<void*>(&target));
      const void* src = field.access(static_cast<void*>(c.get()));
      field.type->assign(dst, src);
      // Straight after the assignment, references still name the source's objects.
      RemapRefs(*field.type, dst, map);
    }
  }
  for (std::size_t i = 0; i < source.children_.size(); ++i) {
    CopyFields(*source.children_[i], *copy.children_[i], map);
  }
}

void ObjectCopier::RemapRefs(const TypeInfo& type, void* value,
                             const std::unordered_map<std::uint32_t, Tracked*>& map) {
  switch (type.kind) {
    case TypeKind::Ref: {
      auto* handle = static_cast<Handle*>(value);  // every Ref<T> is exactly one Handle
      // The liveness test matters because the map is keyed by index alone. A stale {5, 1} would
      // otherwise match a source object now living in slot 5 as {5, 2} and come back to life
      // pointing at its copy.
      if (!*handle || !Tracked::Resolve(*handle)) return;
      auto it = map.find(handle->index);
      // If the target in slot 7 was copied into slot 12, the handle becomes slot 12 with that
      // slot's generation. Targets outside the tree are not in the map and stay as they are.
      if (it != map.end()) *handle = it->second->GetHandle();
      return;
    }
    case TypeKind::Record:
      for (const FieldInfo& field : type.fields) RemapRefs(*field.type, field.access(value), map);
      return;
    case TypeKind::List: {
      const TypeInfo& element = *type.element;
      // Other element kinds cannot contain a Ref, so the walk over the elements is skipped.
      if (element.kind != TypeKind::Ref && element.kind != TypeKind::Record && element.kind != TypeKind::List)
        return;
      std::size_t n = type.size(value);
      for (std::size_t i = 0; i < n; ++i) RemapRefs(element, type.at(value, i), map);
      return;
    }
    // Raw pointer fields also end here: they keep the address copied from the source, even if it
    // lies inside the tree.
    default:
      return;
  }
}

}  // namespace engine
