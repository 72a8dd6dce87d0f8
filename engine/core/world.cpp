/*
 * Owns the scenes and drives everything in them frame by frame. Tick advances the clock, runs the
 * due fixed steps, then the starts, frame hooks, routines and late hooks, and finally the queued
 * destructions and scene loads. Components enter the per-pass lists in ActivateComponent and leave
 * them in DeactivateComponent, which only empties their slot so that a running pass is not
 * disturbed. Starts and destructions are queued as handles, because their targets may be gone by
 * the time the queue is worked off. Hooks can call back into this code, so state is updated before
 * a hook runs and loops go by index.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {
World* current = nullptr;
constexpr int kListFrame = 0, kListLate = 1, kListFixed = 2;
constexpr unsigned kListBits[3] = {kHookFrame, kHookLateFrame, kHookFixedStep};
}  // namespace

SceneObject* FindAmong(const std::vector<std::unique_ptr<SceneObject>>& list, std::string_view part);

World::World()
    : keepAlive_(std::make_unique<Scene>("KeepAlive", Scene::Kind::KeepAlive)),
      resources_(std::make_unique<Scene>("Resources", Scene::Kind::Resources)) {
  // The world constructed last becomes the current one. Current() dereferences this pointer, so
  // code using it needs a living world; HasCurrent() can be asked first.
  current = this;
}

World::~World() {
  // Set before any hook runs, so that ActivateComponent turns away components already marked
  // destroyed. The scenes are torn down while the systems and the current pointer still exist,
  // because the hooks may need them.
  tearingDown_ = true;
  for (auto& scene : scenes_) TearDownScene(*scene);
  TearDownScene(*keepAlive_);
  TearDownScene(*resources_);
  scenes_.clear();
  systems_.clear();
  // A world constructed later may have taken over the pointer, and it must keep it.
  if (current == this) current = nullptr;
}

World& World::Current() { return *current; }
bool World::HasCurrent() { return current != nullptr; }

// The first scene is the active one. Additive loads append behind it and do not change it, while a
// single load empties the list first.
Scene* World::ActiveScene() { return scenes_.empty() ? nullptr : scenes_.front().get(); }

void World::AddRoot(Scene& scene, std::unique_ptr<SceneObject> root) {
  SceneObject* raw = root.get();
  raw->parent_ = nullptr;
  // The scene is set before RefreshActive below, which reads its kind.
  raw->SetSceneRecursive(&scene);
  raw->siblingHint_ = static_cast<std::uint32_t>(scene.roots_.size());
  scene.roots_.push_back(std::move(root));
  raw->transform_.MarkStale();
  raw->RefreshActive(scene.GetKind() != Scene::Kind::Resources);
}

void World::ActivateComponent(Component& c) {
  if (c.destroyed_ && tearingDown_) return;
  if (!c.created_) {
    // Set before the hook, so activation from inside OnCreate does not create the component twice.
    c.created_ = true;
    c.OnCreate();
    // OnCreate may have switched its own object off. Going on would list a component whose object
    // is inactive.
    if (!c.object_->ActiveInHierarchy()) return;
  }
  // A disabled component gets its creation hook but goes no further. The active_ test catches one
  // that was already activated from inside OnCreate.
  if (!c.enabled_ || c.active_) return;
  c.active_ = true;
  for (int list = 0; list < 3; ++list) {
    if (c.Class().hookMask & kListBits[list]) {
      // The component remembers its index in each list, so DeactivateComponent can find its slot
      // without a search.
      c.listSlot_[list] = static_cast<int>(lists_[list].size());
      lists_[list].push_back(&c);
    }
  }
  if (!c.started_) pendingStarts_.push_back(c.GetHandle());
  // Comes last, so that a hook which deactivates the component again finds the list slots already
  // filled in and can clear them.
  c.OnActivate();
}

void World::DeactivateComponent(Component& c) {
  if (!c.active_) return;
  c.active_ = false;
  for (int list = 0; list < 3; ++list) {
    if (c.listSlot_[list] >= 0) {
      // The slot is emptied, not erased: a pass may be walking this list, and erasing would shift
      // later components and make their stored slots wrong.
      lists_[list][static_cast<std::size_t>(c.listSlot_[list])] = nullptr;
      c.listSlot_[list] = -1;
      ++holes_[list];
    }
  }
  c.OnDeactivate();
}

void World::RunPendingStarts() {
  // Starts may activate more components; those start in this same pass.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    auto* c = static_cast<Component*>(Tracked::Resolve(pendingStarts_[i]));
    // A component that went inactive is dropped here, and ActivateComponent queues it again next
    // time because started_ is still false. The started_ test covers one queued twice by being
    // switched off and on before its start.
    if (!c || c->started_ || !c->active_) continue;
    c->started_ = true;
    c->OnStart();
  }
  pendingStarts_.clear();
}

void World::RunList(int list) {
  auto& components = lists_[list];
  const std::size_t count = components.size();  // components activated meanwhile wait for the next pass
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components[i];
    // Skips holes and components whose OnStart has not run. One activated during the frame pass is
    // already in the late list but gets its first late call in a later frame, after its start.
    if (!c || !c->started_) continue;
    switch (list) {
      case kListFrame:
        c->OnFrame();
        break;
      case kListLate:
        c->OnLateFrame();
        break;
      default:
        c->OnFixedStep();
        break;
    }
  }
  CompactList(list);
}

void World::CompactList(int list) {
  // Holes are skipped by the passes, so the list is closed up only once they are an eighth of it:
  // closing up renumbers every component after the first hole, which with creeps and shots
  // leaving every step would otherwise touch every component every step.
  if (holes_[list] == 0 || static_cast<std::size_t>(holes_[list]) * 8 < lists_[list].size()) return;
  auto& components = lists_[list];
  std::size_t out = 0;
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (Component* c = components[i]) {
      // The survivors keep their order, and each stored slot is rewritten to match; a stale one
      // would make DeactivateComponent empty someone else's slot.
      c->listSlot_[list] = static_cast<int>(out);
      components[out++] = c;
    }
  }
  components.resize(out);
  holes_[list] = 0;
}

void World::FixedStep() {
  clock_.fixedTime += clock_.fixedStep;
  ++clock_.fixedSteps;
  clock_.inFixedStep = true;
  // Starts run before the pass, since RunList leaves out components that have not started.
  RunPendingStarts();
  RunList(kListFixed);
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterFixedStep();
  routines_.ResumeFixedStep();
  clock_.inFixedStep = false;
}

void World::Tick(double realDelta) {
  ++clock_.frame;
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();

  clock_.realDelta = realDelta;
  clock_.realTime += realDelta;
  // The cap limits how much a long frame can advance the game. A real delta of 0.5 at time scale 1
  // with a maximum of 0.1 counts as 0.1, so the game slows down and does not run a burst of fixed
  // steps.
  clock_.frameDelta = std::min(realDelta * clock_.timeScale, clock_.maxFrameDelta);
  // With a step of 0.02, fixed time 0 and game time 0.05, two steps run below and fixed time stops
  // at 0.04. The remaining 0.01 carries over to the next frame.
  clock_.gameTime += clock_.frameDelta;

  // Fixed steps catch the fixed clock up with game time; a little slack absorbs rounding.
  while (clock_.fixedTime + clock_.fixedStep <= clock_.gameTime + 1e-9) FixedStep();

  // Needed again after the fixed steps: there may have been none this frame, and their hooks may
  // have activated more components.
  RunPendingStarts();
  RunList(kListFrame);
  routines_.ResumeFrame();
  RunList(kListLate);
  routines_.ResumeEndOfFrame();
  // Destruction and loading wait until the passes are over, so objects marked during the frame
  // stay valid for its remaining hooks. Destroys go first, so a load does not meet objects that
  // were due to go.
  FlushDestroys();
  FlushLoads();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
}

void World::RequestDestroy(SceneObject& object) { destroyQueue_.push_back(object.GetHandle()); }
void World::RequestDestroy(Component& component) { destroyQueue_.push_back(component.GetHandle()); }

void World::FlushDestroys() {
  // Destroying may queue more (OnDestroy destroying others): keep going until empty.
  while (!destroyQueue_.empty()) {
    std::vector<Handle> batch;
    // Requests made by the hooks go into the emptied queue, so the batch being walked does not
    // change.
    batch.swap(destroyQueue_);
    for (Handle h : batch) {
      Tracked* t = Tracked::Resolve(h);
      // The target may already be gone, for instance a child whose parent came earlier in the
      // batch.
      if (!t) continue;
      if (auto* object = dynamic_cast<SceneObject*>(t)) {
        DestroyNow(*object);
      } else if (auto* c = dynamic_cast<Component*>(t)) {
        // The same order as for whole objects: deactivate, stop routines, run the destruction
        // hook, then free the memory. A component that was never created gets no OnDestroy.
        if (c->active_) DeactivateComponent(*c);
        routines_.StopAll(*c);
        if (c->created_) c->OnDestroy();
        auto& list = c->object_->components_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
        if (it != list.end()) list.erase(it);
      }
    }
  }
}

void World::RunDestroyHooks(SceneObject& root) {
  // Parents before children; every routine of the subtree stops, then its destruction hooks run.
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
      Component* c = o->GetComponentAt(i);
      routines_.StopAll(*c);
      // The flag is set before the call, so OnDestroy runs once here even if a hook leads back
      // into this subtree.
      if (c->created_ && !c->destroyedHookRan_) {
        c->destroyedHookRan_ = true;
        c->OnDestroy();
      }
    }
    // Pushed in reverse, so the first child is popped first and siblings are visited in order.
    for (std::size_t i = o->ChildCount(); i-- > 0;) stack.push_back(o->Child(i));
  }
}

void World::RunActivationHooks(SceneObject& object) {
  // Scene loads have already set the flags through MarkActiveTree, so RefreshActive would see no
  // change and run nothing; this walk runs the hooks instead. An object that an earlier hook
  // switched off is skipped.
  if (!object.activeInHierarchy_) return;
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    ActivateComponent(*object.components_[i]);
    if (!object.activeInHierarchy_) return;  // a hook deactivated it: it already cleaned up
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    RunActivationHooks(*object.children_[i]);
    if (!object.activeInHierarchy_) return;
  }
}

void World::DestroyNow(SceneObject& object) {
  // Deactivation hooks first (subscribers leave there), then destruction hooks, then memory.
  object.RefreshActive(false);
  RunDestroyHooks(object);
  auto& list = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
  if (it != list.end()) {
    // Ownership leaves the list first, so the object is no longer listed when its memory is
    // released at the end of this block.
    std::unique_ptr<SceneObject> doomed = std::move(*it);
    list.erase(it);
  }
}

void World::TearDown(std::vector<std::unique_ptr<SceneObject>>& roots) {
  // Two separate loops, so the deactivation hooks of all roots run before the first destruction
  // hook, while every tree is still in memory.
  for (auto& root : roots) root->RefreshActive(false);
  for (auto& root : roots) RunDestroyHooks(*root);
  roots.clear();
}

void World::TearDownScene(Scene& scene) { TearDown(scene.roots_); }

void World::QueueSceneLoad(const std::string& name, LoadMode mode, bool async) {
  // FlushLoads takes loads whose frame has come. Queued in frame 7, a plain load is due at the end
  // of that same frame and an async one at the end of frame 8.
  loads_.push_back({name, mode, async ? clock_.frame + 1 : clock_.frame});
}

bool World::LoadSceneNow(const std::string& name, LoadMode mode) {
  if (!sceneSource_) {
    Log::Error("No scene source installed; cannot load " + name);
    return false;
  }
  // Build the new scene's objects first, so a scene that fails to load leaves the old one running.
  std::vector<std::unique_ptr<SceneObject>> roots;
  if (!sceneSource_(name, roots)) return false;
  if (mode == LoadMode::Single) {
    std::vector<std::unique_ptr<Scene>> old;
    // The list is emptied before the old scenes are torn down, so their hooks find no active scene
    // and an object created there without a parent goes to the keep-alive scene.
    old.swap(scenes_);
    for (auto& scene : old) TearDownScene(*scene);
    old.clear();
  }
  scenes_.push_back(std::make_unique<Scene>(name, Scene::Kind::Normal));
  Scene& scene = *scenes_.back();
  // Attach everything before any hook runs, so creation hooks can find the whole scene.
  for (auto& root : roots) {
    root->SetSceneRecursive(&scene);
    // The world values were worked out, if at all, before the tree had its final place, so they
    // are dropped ahead of the hooks.
    root->transform_.MarkStale();
    scene.roots_.push_back(std::move(root));
  }
  // The whole scene counts as active before the first hook, so a creation hook can find the
  // objects that come after it; then the hooks run in hierarchy order.
  for (auto& root : scene.roots_) root->MarkActiveTree(true);
  // Systems join the scene first (colliders enter physics), so the earliest creation hook's
  // queries already see every object of the scene.
  auto forEachComponent = [](auto&& self, SceneObject& object, bool activeOnly, auto&& fn) -> void {
    if (activeOnly && !object.activeInHierarchy_) return;
    for (std::size_t i = 0; i < object.components_.size(); ++i) fn(*object.components_[i]);
    for (std::size_t i = 0; i < object.children_.size(); ++i)
      self(self, *object.children_[i], activeOnly, fn);
  };
  for (std::size_t i = 0; i < scene.roots_.size(); ++i) {
    forEachComponent(forEachComponent, *scene.roots_[i], true, [](Component& c) {
      if (c.enabled_) c.OnSceneLoading();
    });
  }
  for (std::size_t i = 0; i < scene.roots_.size(); ++i) RunActivationHooks(*scene.roots_[i]);
  for (std::size_t i = 0; i < scene.roots_.size(); ++i) {
    // Unlike the loading hook above, this one also reaches disabled components and inactive
    // objects.
    forEachComponent(forEachComponent, *scene.roots_[i], false, [](Component& c) { c.OnSceneLoaded(); });
  }
  // Walks a copy, so a listener may add or remove listeners while it runs. Such changes count from
  // the next load.
  auto listeners = loadedListeners_;
  for (auto& [id, listener] : listeners) listener(name, mode);
  return true;
}

void World::FlushLoads() {
  if (loads_.empty()) return;
  std::vector<PendingLoad> due, later;
  for (auto& load : loads_) (load.readyFrame <= clock_.frame ? due : later).push_back(load);
  // Stored before the due loads run, so a load queued by one of their hooks is kept and waits for
  // a later flush.
  loads_ = std::move(later);
  for (auto& load : due) {
    if (!LoadSceneNow(load.name, load.mode)) Log::Error("Scene could not be loaded: " + load.name);
  }
}

int World::AddLoadedListener(std::function<void(const std::string&, LoadMode)> listener) {
  int id = nextListenerId_++;
  loadedListeners_.emplace_back(id, std::move(listener));
  return id;
}

void World::RemoveLoadedListener(int id) {
  std::erase_if(loadedListeners_, [id](auto& entry) { return entry.first == id; });
}

std::size_t World::ObjectCount() const {
  std::size_t count = 0;
  auto countTree = [&](auto&& self, const SceneObject& o) -> void {
    ++count;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) self(self, *o.Child(i));
  };
  for (auto& scene : scenes_) {
    for (auto& root : scene->roots_) countTree(countTree, *root);
  }
  // Objects in Resources are left out of the count; inactive ones in the other scenes are
  // included.
  for (auto& root : keepAlive_->roots_) countTree(countTree, *root);
  return count;
}

// --- Scene ---

SceneObject* Scene::FindPath(std::string_view path) const {
  auto slash = path.find('/');
  // Roots have no parent object to search, so the first part is looked up here, with the same
  // "Name[2]" indexing, and the rest is left to the root. Without a slash substr takes the whole
  // path.
  SceneObject* root = FindAmong(roots_, path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  return root->FindPath(path.substr(slash + 1));
}

void Scene::FindAll(const ClassInfo& cls, std::vector<Component*>& out, bool includeInactive) {
  World& world = World::Current();
  auto visit = [&](auto&& self, SceneObject& o) -> void {
    // Nothing below an inactive object can be active in the hierarchy, so its whole subtree is
    // skipped.
    if (!includeInactive && !o.ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
      Component* c = o.GetComponentAt(i);
      if (c->Class().IsA(cls)) out.push_back(c);
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) self(self, *o.Child(i));
  };
  // The search covers the scenes ForEachLiveScene hands out, not just the one it is called on.
  world.ForEachLiveScene([&](Scene& scene) {
    for (auto& root : scene.roots_) visit(visit, *root);
  });
}

// --- SceneManager ---

void SceneManager::Load(const std::string& name, LoadMode mode) {
  World::Current().QueueSceneLoad(name, mode, false);
}
void SceneManager::LoadAsync(const std::string& name, LoadMode mode) {
  World::Current().QueueSceneLoad(name, mode, true);
}
bool SceneManager::LoadNow(const std::string& name, LoadMode mode) {
  // Loads within this call and not at the end of the frame. After a successful Single load the
  // objects of the old scenes are already gone when it returns.
  return World::Current().LoadSceneNow(name, mode);
}
std::string SceneManager::ActiveSceneName() {
  Scene* scene = World::Current().ActiveScene();
  // With no scene loaded the name is empty, so callers need no null check.
  return scene ? scene->Name() : std::string();
}
Scene* SceneManager::ActiveScene() { return World::Current().ActiveScene(); }
bool SceneManager::IsLoadPending() { return World::Current().LoadPending(); }
int SceneManager::AddLoadedListener(std::function<void(const std::string&, LoadMode)> listener) {
  return World::Current().AddLoadedListener(std::move(listener));
}
void SceneManager::RemoveLoadedListener(int id) { World::Current().RemoveLoadedListener(id); }

}  // namespace engine
