#pragma once
// The world: every scene of a run, the clocks, the routines and the frame loop.
//
// One frame (World::Tick):
//   1. systems' BeginFrame (input snapshot, platform callbacks)
//   2. the clocks advance (scaled delta capped at 0.25 s)
//   3. each due fixed step: pending OnStart, OnFixedStep, systems' AfterFixedStep (contacts),
//      fixed-step waits
//   4. pending OnStart, then OnFrame
//   5. next-frame and game-time waits, then real-time waits
//   6. OnLateFrame
//   7. end-of-frame waits
//   8. destructions requested this frame
//   9. pending scene loads (the old scenes are torn down before the new one is created)
//  10. systems' EndFrame (drawing, sound)
// Within a phase components run in the order they became active.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_object.h"

namespace engine {

/// An engine service that takes part in the frame (physics, input, platform callbacks...).
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void BeginFrame() {}
  virtual void AfterFixedStep() {}
  virtual void EndFrame() {}
};

enum class LoadMode { Single, Additive };

/// A loaded scene: its root objects in order.
class Scene {
 public:
  enum class Kind { Normal, KeepAlive, Resources };

  Scene(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}
  const std::string& Name() const { return name_; }
  Kind GetKind() const { return kind_; }
  std::size_t RootCount() const { return roots_.size(); }
  SceneObject* Root(std::size_t index) const { return roots_[index].get(); }
  /// A root object by name, or by "/"-separated path from a root.
  SceneObject* FindPath(std::string_view path) const;

  /// Deep copy of an object or template, keeping its active state; references inside the copied
  /// hierarchy point at the copy, outside references stay. Placed at the root of the active
  /// scene unless a parent is given. Creation and activation run inside the call when active.
  static SceneObject* Copy(const SceneObject& source);
  static SceneObject* Copy(const SceneObject& source, Vec3 position, Quat rotation);
  static SceneObject* Copy(const SceneObject& source, Vec3 position, Quat rotation, SceneObject* parent);
  /// Under parent; keepLocal keeps the source's local values, else its world pose.
  static SceneObject* Copy(const SceneObject& source, SceneObject* parent, bool keepLocal = false);

  /// Every component of that type (derived types too) on active objects, in hierarchy order.
  template <class T>
  static std::vector<T*> FindAll();
  static void FindAll(const ClassInfo& cls, std::vector<Component*>& out, bool includeInactive = false);
  template <class T>
  static T* Find();

 private:
  friend class World;
  friend class SceneObject;
  friend struct SceneCopyAccess;
  static void AttachChild(SceneObject& parent, std::unique_ptr<SceneObject> child);
  static void Activate(SceneObject& object);
  std::string name_;
  Kind kind_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

/// Builds the root objects of a scene by name; installed by the asset layer. Returns false (and
/// has logged why) when the scene cannot be built.
using SceneSource =
    std::function<bool(const std::string& name, std::vector<std::unique_ptr<SceneObject>>& roots)>;

/// Scene loading by name.
class SceneManager {
 public:
  /// Takes effect at the end of this frame.
  static void Load(const std::string& name, LoadMode mode = LoadMode::Single);
  /// Completes at the end of the next frame at the earliest.
  static void LoadAsync(const std::string& name, LoadMode mode = LoadMode::Additive);
  /// Loads now (runners and tests start a world this way). False when it cannot be built.
  static bool LoadNow(const std::string& name, LoadMode mode = LoadMode::Single);
  static std::string ActiveSceneName();
  static Scene* ActiveScene();
  static bool IsLoadPending();
  /// Called after each scene load with the scene's name and mode; returns an id for removal.
  static int AddLoadedListener(std::function<void(const std::string&, LoadMode)> listener);
  static void RemoveLoadedListener(int id);
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool HasCurrent();

  /// Runs one frame of realDelta seconds.
  void Tick(double realDelta);

  Clock& GetClock() { return clock_; }
  RoutineScheduler& Routines() { return routines_; }
  void SetSceneSource(SceneSource source) { sceneSource_ = std::move(source); }

  /// The system of that type, made on first use; it lives as long as the world.
  template <class T>
  T& System() {
    auto it = systemIndex_.find(std::type_index(typeid(T)));
    if (it != systemIndex_.end()) return *static_cast<T*>(it->second);
    auto system = std::make_unique<T>();
    T& ref = *system;
    systemIndex_[std::type_index(typeid(T))] = system.get();
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* FindSystem() {
    auto it = systemIndex_.find(std::type_index(typeid(T)));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Scenes.
  Scene* ActiveScene();
  Scene& KeepAliveScene() { return *keepAlive_; }
  /// Holds resource templates: objects here are never active.
  Scene& ResourceScene() { return *resources_; }
  std::size_t SceneCount() const { return scenes_.size(); }
  Scene& GetScene(std::size_t i) { return *scenes_[i]; }
  /// Scenes in hierarchy order: loaded scenes, then keep-alive objects.
  template <class F>
  void ForEachLiveScene(F&& f) {
    for (auto& s : scenes_) f(*s);
    f(*keepAlive_);
  }

  // Object lifecycle, used by SceneObject and the loaders.
  void AddRoot(Scene& scene, std::unique_ptr<SceneObject> root);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void RequestDestroy(SceneObject& object);
  void RequestDestroy(Component& component);
  void QueueSceneLoad(const std::string& name, LoadMode mode, bool async);
  bool LoadSceneNow(const std::string& name, LoadMode mode);
  bool LoadPending() const { return !loads_.empty(); }
  int AddLoadedListener(std::function<void(const std::string&, LoadMode)> listener);
  void RemoveLoadedListener(int id);

  // Counters for stats.
  std::size_t ObjectCount() const;

 private:
  struct PendingLoad {
    std::string name;
    LoadMode mode;
    std::int64_t readyFrame;
  };

  void RunPendingStarts();
  void RunList(int list);
  void CompactList(int list);
  void FlushDestroys();
  void FlushLoads();
  void DestroyNow(SceneObject& object);
  void RunDestroyHooks(SceneObject& root);
  void TearDownScene(Scene& scene);
  void TearDown(std::vector<std::unique_ptr<SceneObject>>& roots);
  void FixedStep();

  Clock clock_;
  RoutineScheduler routines_{clock_};
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> keepAlive_;
  std::unique_ptr<Scene> resources_;
  std::vector<Component*> lists_[3];
  int holes_[3] = {0, 0, 0};
  std::vector<Handle> pendingStarts_;
  std::vector<Handle> destroyQueue_;
  std::vector<PendingLoad> loads_;
  SceneSource sceneSource_;
  std::vector<std::pair<int, std::function<void(const std::string&, LoadMode)>>> loadedListeners_;
  int nextListenerId_ = 1;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::unordered_map<std::type_index, WorldSystem*> systemIndex_;
  bool tearingDown_ = false;
};

template <class T>
std::vector<T*> Scene::FindAll() {
  std::vector<Component*> found;
  FindAll(T::StaticClass(), found);
  std::vector<T*> out;
  out.reserve(found.size());
  for (Component* c : found) out.push_back(static_cast<T*>(c));
  return out;
}

template <class T>
T* Scene::Find() {
  std::vector<Component*> found;
  FindAll(T::StaticClass(), found);
  return found.empty() ? nullptr : static_cast<T*>(found.front());
}

}  // namespace engine
