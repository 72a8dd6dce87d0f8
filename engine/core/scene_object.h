#pragma once
// A node of a scene: name, layer, active flag, transform, ordered children and components.
// A scene owns its root objects; an object owns its children and components.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class Scene;

class SceneObject : public Tracked {
 public:
  explicit SceneObject(std::string name = "Object");
  ~SceneObject() override;

  /// A new active object at the root of the active scene (or under parent).
  static SceneObject* Create(std::string name, SceneObject* parent = nullptr);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  /// Called when the layer of an object whose transform is watched changes (physics keeps the
  /// objects it must look at again by it).
  using LayerHook = void (*)(SceneObject&);
  static void SetLayerHook(LayerHook hook);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Runs the activation or deactivation hooks of the whole subtree, in hierarchy order.
  void SetActive(bool active);

  /// Survives single scene loads.
  void SetKeepAlive();
  bool KeepAlive() const;

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  // Hierarchy.
  SceneObject* Parent() const { return parent_; }
  SceneObject* Root();
  Scene* GetScene() const { return scene_; }
  std::size_t ChildCount() const { return children_.size(); }
  SceneObject* Child(std::size_t index) const { return children_[index].get(); }
  /// The direct child of that name, or null.
  SceneObject* FindChild(std::string_view childName) const;
  /// A descendant by "/"-separated names ("Turret/Barrel"; "Name[2]" is the third of that name).
  SceneObject* FindPath(std::string_view path);
  /// Reparents, keeping the world pose (default) or the local values; null moves to the scene root.
  void SetParent(SceneObject* parent, bool keepWorld = true);
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsAncestorOf(const SceneObject& other) const;
  /// "Root/Child/Leaf" from the scene root.
  std::string Path() const;

  // Components.
  std::size_t ComponentCount() const { return components_.size(); }
  Component* GetComponentAt(std::size_t index) const { return components_[index].get(); }
  template <class T>
  T* Get() const;
  Component* Get(const ClassInfo& cls) const;
  /// Self, then the parent chain.
  template <class T>
  T* GetInParent() const;
  /// Self first, then depth-first through the children; inactive objects only when asked.
  template <class T>
  T* GetInChildren(bool includeInactive = false);
  Component* GetInChildren(const ClassInfo& cls, bool includeInactive = false);
  template <class T>
  std::vector<T*> GetAllInChildren(bool includeInactive = false);
  void GetAllInChildren(const ClassInfo& cls, bool includeInactive, std::vector<Component*>& out);
  template <class T>
  std::vector<T*> GetAll() const;
  void GetAll(const ClassInfo& cls, std::vector<Component*>& out) const;

  /// Adds a component; its creation hook runs now when the object is active.
  template <class T>
  T* Add() {
    return static_cast<T*>(Add(T::StaticClass()));
  }
  Component* Add(const ClassInfo& cls);

  /// Destruction takes effect at the end of the frame; until then the object still exists.
  static void Destroy(SceneObject* object);
  static void Destroy(Component* component);
  bool DestroyPending() const { return destroyPending_; }

 private:
  friend class World;
  friend class Scene;
  friend class Component;
  friend class ObjectCopier;
  friend class SceneBuilder;
  friend class Assets;

  void AttachComponent(std::unique_ptr<Component> component);
  void RefreshActive(bool parentActive);
  /// Sets the active-in-hierarchy flags of a subtree without running any hook (scene loads).
  void MarkActiveTree(bool parentActive);
  void SetSceneRecursive(Scene* scene);

  std::string name_;
  std::uint8_t layer_ = 0;  // 0-31; small, so the sibling hint below fits where padding was
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  std::uint32_t siblingHint_ = 0;  // where it was put among its siblings last; they may have moved it
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::Get() const {
  return static_cast<T*>(Get(T::StaticClass()));
}

template <class T>
T* SceneObject::GetInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (T* found = o->Get<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* SceneObject::GetInChildren(bool includeInactive) {
  return static_cast<T*>(GetInChildren(T::StaticClass(), includeInactive));
}

template <class T>
std::vector<T*> SceneObject::GetAllInChildren(bool includeInactive) {
  std::vector<Component*> found;
  GetAllInChildren(T::StaticClass(), includeInactive, found);
  std::vector<T*> out;
  out.reserve(found.size());
  for (Component* c : found) out.push_back(static_cast<T*>(c));
  return out;
}

template <class T>
std::vector<T*> SceneObject::GetAll() const {
  std::vector<Component*> found;
  GetAll(T::StaticClass(), found);
  std::vector<T*> out;
  for (Component* c : found) out.push_back(static_cast<T*>(c));
  return out;
}

}  // namespace engine
