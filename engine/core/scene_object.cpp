/*
 * Keeps the tree of scene objects consistent while objects are created, moved, switched on and off
 * and searched. Ownership lies in the children_ list of the parent or the roots_ list of the
 * scene, while parent_ and scene_ are plain back pointers that have to change together with those
 * lists. activeSelf_ is an object's own switch and activeInHierarchy_ the result after its
 * ancestors and scene are counted in. RefreshActive brings that result up to date and runs the
 * hooks, so creating, reparenting and switching end with it. Destroy merely queues a request with
 * the World.
 */
#include "engine/core/scene_object.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
  // Children and components go first, while this object still exists for them.
  children_.clear();
  components_.clear();
}

namespace {
SceneObject::LayerHook layerHook = nullptr;

// An object's place among its siblings. Others leaving only move it toward the front, so it is
// looked for back from where it was put last and, at the same time, from the front (a pool hands
// out its oldest parked copy, which the others parked before it have left in front). After a
// reorder it may sit on from there. Pooled objects come and go at the root all the time, in a
// list of thousands.
std::vector<std::unique_ptr<SceneObject>>::iterator FindIn(std::vector<std::unique_ptr<SceneObject>>& list,
                                                           const SceneObject* object, std::size_t hint) {
  if (list.empty()) return list.end();
  // Siblings may have left since the hint was stored, so it can point past the end and is pulled
  // back to the last entry.
  hint = std::min(hint, list.size() - 1);
  auto at = [&](std::size_t i) { return list.begin() + static_cast<std::ptrdiff_t>(i); };
  std::size_t front = 0, back = hint + 1;  // front..back-1 not looked at yet
  // The two ends close in on each other by turns. With five entries and a hint of 3 the order of
  // looks is 0, 3, 1, 2, and the loop below then tries 4.
  while (front < back) {
    if (list[front].get() == object) return at(front);
    ++front;
    if (front < back && list[back - 1].get() == object) return at(back - 1);
    --back;
  }
  for (std::size_t i = hint + 1; i < list.size(); ++i)
    if (list[i].get() == object) return at(i);
  return list.end();
}
}  // namespace

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(std::move(name));
  SceneObject* raw = object.get();
  World& world = World::Current();
  if (parent) {
    raw->parent_ = parent;
    raw->scene_ = parent->scene_;
    // The index push_back is about to fill, so it has to be read before the push.
    raw->siblingHint_ = static_cast<std::uint32_t>(parent->children_.size());
    parent->children_.push_back(std::move(object));
    raw->transform_.MarkStale();
    raw->RefreshActive(parent->activeInHierarchy_);
  } else {
    Scene* scene = world.ActiveScene();
    world.AddRoot(scene ? *scene : world.KeepAliveScene(), std::move(object));
  }
  return raw;
}

void SceneObject::SetLayer(int layer) {
  // A value out of range is logged and the old layer stays. The check also keeps the narrowing to
  // eight bits below from changing the number.
  if (layer < 0 || layer > 31) {
    Log::Error("Layer " + std::to_string(layer) + " is outside 0..31 on " + name_);
    return;
  }
  const bool changed = layer != layer_;
  layer_ = static_cast<std::uint8_t>(layer);
  // Runs after the new layer is stored, so the hook reads the new value. Setting the same layer
  // again does not call it.
  if (changed && transform_.Watched() && layerHook) layerHook(*this);
}

void SceneObject::SetLayerHook(LayerHook hook) { layerHook = hook; }

// Under an inactive ancestor just the object's own switch changes. RefreshActive then finds the
// combined state unchanged, and the hooks wait until the ancestor is switched on.
void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  bool parentActive =
      parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->GetKind() != Scene::Kind::Resources);
  RefreshActive(parentActive);
}

// Brings activeInHierarchy_ up to date and runs hooks where it changed. An unchanged object ends
// the descent, so switching on a parent leaves a child that is itself switched off, and all below
// it, untouched.
void SceneObject::RefreshActive(bool parentActive) {
  bool nowActive = parentActive && activeSelf_ && !(scene_ && scene_->GetKind() == Scene::Kind::Resources);
  if (nowActive == activeInHierarchy_) return;
  World& world = World::Current();
  // The flag is set before any hook runs, so hooks see the new state and a nested SetActive
  // compares against it.
  activeInHierarchy_ = nowActive;
  if (nowActive) {
    // Hooks may add components or children, which can reallocate these vectors. Going by index and
    // reading the size again each time copes with that, where an iterator would dangle.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      world.ActivateComponent(*components_[i]);
      if (!activeInHierarchy_) return;  // a hook deactivated this object: it already cleaned up
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
      children_[i]->RefreshActive(true);
      if (!activeInHierarchy_) return;
    }
  } else {
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (c.active_) world.DeactivateComponent(c);
      // Routines are stopped for inactive components too, since one that is not active may still
      // have some.
      world.Routines().StopAll(c);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(false);
  }
}

void SceneObject::MarkActiveTree(bool parentActive) {
  activeInHierarchy_ =
      parentActive && activeSelf_ && !(scene_ && scene_->GetKind() == Scene::Kind::Resources);
  // Each child gets its parent's new flag, so an inactive object marks its whole subtree inactive.
  for (auto& child : children_) child->MarkActiveTree(activeInHierarchy_);
}

void SceneObject::SetKeepAlive() {
  // A child cannot change scenes without its parent, so the whole tree moves, whichever of its
  // objects was asked.
  SceneObject* root = Root();
  World& world = World::Current();
  Scene* from = root->scene_;
  // Does nothing for a tree that is already kept alive, belongs to Resources or has no scene.
  if (!from || from->GetKind() != Scene::Kind::Normal) return;
  auto& roots = from->roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == root; });
  if (it == roots.end()) return;
  // Ownership is taken out before the erase; otherwise the erase would leave nothing to move into
  // the other scene. Neither scene is of the Resources kind, so the active flags stay right and no
  // hooks need to run.
  std::unique_ptr<SceneObject> owned = std::move(*it);
  roots.erase(it);
  owned->SetSceneRecursive(&world.KeepAliveScene());
  world.KeepAliveScene().roots_.push_back(std::move(owned));
}

bool SceneObject::KeepAlive() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_ && o->scene_->GetKind() == Scene::Kind::KeepAlive;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

SceneObject* SceneObject::Root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

SceneObject* SceneObject::FindChild(std::string_view childName) const {
  for (auto& child : children_) {
    if (child->name_ == childName) return child.get();
  }
  return nullptr;
}

namespace {
// "Name[2]" -> ("Name", 2); plain names take index 0.
std::pair<std::string_view, int> SplitIndexed(std::string_view part) {
  if (!part.empty() && part.back() == ']') {
    auto open = part.rfind('[');
    if (open != std::string_view::npos) {
      int index = 0;
      // For "Name[2]" open is 4 and the size 7, so the length is 7 - 4 - 2 = 1 and digits is "2".
      auto digits = part.substr(open + 1, part.size() - open - 2);
      auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
      // The text between the brackets must be a number to its end. "Name[]" and "Name[2x]" fall
      // through and are searched for as literal names, brackets included.
      if (ec == std::errc() && ptr == digits.data() + digits.size()) return {part.substr(0, open), index};
    }
  }
  return {part, 0};
}
}  // namespace

SceneObject* FindAmong(const std::vector<std::unique_ptr<SceneObject>>& list, std::string_view part) {
  auto [name, index] = SplitIndexed(part);
  int seen = 0;
  for (auto& o : list) {
    // seen advances only on a matching name. Among A, B, A the part "A[1]" passes the first A with
    // seen at 0, skips B and returns the second A.
    if (o->Name() == name && seen++ == index) return o.get();
  }
  return nullptr;
}

SceneObject* SceneObject::FindPath(std::string_view path) {
  SceneObject* current = this;
  while (!path.empty() && current) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts and "." stay on the current object, so "Turret//Barrel" works like
    // "Turret/Barrel" and an empty path returns the object itself. ".." has no special meaning
    // here and is looked up as a name.
    if (part.empty() || part == ".") continue;
    current = FindAmong(current->children_, part);
  }
  return current;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  // Refused because the object would end up inside its own subtree, cut off from the scene, and
  // walks up the parent chain would never end.
  if (parent && (parent == this || IsAncestorOf(*parent))) {
    Log::Error("Cannot make " + name_ + " a child of its own descendant");
    return;
  }
  World& world = World::Current();
  // The world values depend on the old parent, so they are read before the object is detached.
  Vec3 position = transform_.Position();
  Quat rotation = transform_.Rotation();
  Vec3 scale = transform_.LossyScale();

  // Detach.
  std::unique_ptr<SceneObject> self;
  auto take = [&](std::vector<std::unique_ptr<SceneObject>>& list) {
    auto it = FindIn(list, this, siblingHint_);
    if (it != list.end()) {
      self = std::move(*it);
      list.erase(it);
    }
  };
  if (parent_) {
    take(parent_->children_);
  } else if (scene_) {
    take(scene_->roots_);
  }
  // Nothing has been changed if the object was not found in its list, so leaving here keeps the
  // old links whole.
  if (!self) return;
  parent_ = parent;

  // Attach.
  if (parent) {
    SetSceneRecursive(parent->scene_);
    siblingHint_ = static_cast<std::uint32_t>(parent->children_.size());
    parent->children_.push_back(std::move(self));
  } else {
    // An object that loses its parent stays in its own scene. One from Resources goes to the
    // active scene instead, or to the keep-alive scene when none is loaded.
    Scene* target = scene_ && scene_->GetKind() != Scene::Kind::Resources ? scene_ : world.ActiveScene();
    if (!target) target = &world.KeepAliveScene();
    SetSceneRecursive(target);
    siblingHint_ = static_cast<std::uint32_t>(target->roots_.size());
    target->roots_.push_back(std::move(self));
  }
  if (keepWorld) {
    // The local scale is the old world scale divided by the new parent's: a world scale of 3 under
    // a parent of 2 becomes 1.5. An axis where the parent's scale is 0 cannot be divided and takes
    // the world value as it is.
    Vec3 parentScale = parent ? parent->transform_.LossyScale() : Vec3{1, 1, 1};
    Vec3 local{parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
               parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
               parentScale.z != 0 ? scale.z / parentScale.z : scale.z};
    transform_.SetLocalScale(local);
    transform_.MarkStale();
    transform_.SetPositionAndRotation(position, rotation);
  } else {
    transform_.MarkStale();
  }
  bool parentActive =
      parent ? parent->activeInHierarchy_ : (scene_ && scene_->GetKind() != Scene::Kind::Resources);
  // Moving between two active parents changes no flag, so no activation hook runs.
  RefreshActive(parentActive);
}

std::size_t SceneObject::SiblingIndex() const {
  // Needs a parent or a scene, since one of the two holds the list.
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return i;
  }
  return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
  if (!parent_ && !scene_) return;
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  std::size_t current = SiblingIndex();
  index = std::min(index, list.size() - 1);
  if (current == index) return;
  std::unique_ptr<SceneObject> self = std::move(list[current]);
  // The index counts positions after the removal. Moving A to 2 in A, B, C, D first leaves B, C, D
  // and then gives B, C, A, D.
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(current));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void SceneObject::SetAsLastSibling() {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  SetSiblingIndex(list.size() - 1);
}

bool SceneObject::IsAncestorOf(const SceneObject& other) const {
  // The walk starts at the parent, so an object is not its own ancestor; SetParent tests that case
  // separately.
  for (const SceneObject* o = other.parent_; o; o = o->parent_) {
    if (o == this) return true;
  }
  return false;
}

std::string SceneObject::Path() const {
  std::string path = name_;
  for (const SceneObject* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
  return path;
}

Component* SceneObject::Get(const ClassInfo& cls) const {
  for (auto& c : components_) {
    if (c->Class().IsA(cls)) return c.get();
  }
  return nullptr;
}

void SceneObject::GetAll(const ClassInfo& cls, std::vector<Component*>& out) const {
  for (auto& c : components_) {
    if (c->Class().IsA(cls)) out.push_back(c.get());
  }
}

Component* SceneObject::GetInChildren(const ClassInfo& cls, bool includeInactive) {
  // Objects in Resources are never active in the hierarchy, so they are exempt here; otherwise a
  // default search there would find nothing. For them the activeSelf_ test on each child does the
  // filtering.
  if (!includeInactive && !activeInHierarchy_ && !(scene_ && scene_->GetKind() == Scene::Kind::Resources)) {
    return nullptr;
  }
  if (Component* c = Get(cls)) return c;
  for (auto& child : children_) {
    if (!includeInactive && !child->activeSelf_) continue;
    if (Component* c = child->GetInChildren(cls, includeInactive)) return c;
  }
  return nullptr;
}

void SceneObject::GetAllInChildren(const ClassInfo& cls, bool includeInactive, std::vector<Component*>& out) {
  // Goes by each object's own switch, from the starting object down, without asking about the
  // ancestors above it.
  if (!includeInactive && !activeSelf_) return;
  for (auto& c : components_) {
    if (c->Class().IsA(cls)) out.push_back(c.get());
  }
  for (auto& child : children_) child->GetAllInChildren(cls, includeInactive, out);
}

Component* SceneObject::Add(const ClassInfo& cls) {
  if (!cls.create) {
    Log::Error("Cannot add " + cls.name + ": it is abstract");
    return nullptr;
  }
  std::unique_ptr<Component> component = cls.create();
  Component* raw = component.get();
  AttachComponent(std::move(component));
  // On an inactive object the hooks wait until RefreshActive switches it on.
  if (activeInHierarchy_) World::Current().ActivateComponent(*raw);
  return raw;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
  component->object_ = this;
  components_.push_back(std::move(component));
}

void SceneObject::Destroy(SceneObject* object) {
  if (!object || object->destroyPending_) return;
  // The flag makes repeated calls harmless, so the object is queued once. It stays in the tree,
  // hooks and all, until World::FlushDestroys.
  object->destroyPending_ = true;
  World::Current().RequestDestroy(*object);
}

void SceneObject::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  component->destroyed_ = true;
  World::Current().RequestDestroy(*component);
}

}  // namespace engine
