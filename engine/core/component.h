#pragma once
// Components carry behaviour. The engine calls their hooks:
//   OnCreate      once, inside the load, copy or add (or at first activation for an object that
//                 was inactive then), followed at once by OnActivate if active
//   OnActivate    each time the component becomes active (object active in hierarchy + enabled)
//   OnStart       once, before the component's first OnFixedStep or OnFrame
//   OnFixedStep   every fixed step; OnFrame and OnLateFrame every frame
//   OnDeactivate  each time it stops being active (scene unload and destruction included)
//   OnDestroy     once, when the object or component is destroyed
//   OnContact     a trigger collider on this object began touching another collider

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;

class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override;

  static const ClassInfo& StaticClass();
  virtual const ClassInfo& Class() const = 0;

  SceneObject& Object() const { return *object_; }
  Transform& GetTransform() const;
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and on an object active in the hierarchy.
  bool IsActive() const { return active_; }

  template <class T>
  T* Get() const;

  /// Starts a timed routine owned by this component. Its first step runs inside this call; it
  /// stops for good when this component's object is deactivated or destroyed. On an inactive
  /// component it does nothing and logs a warning.
  RoutineHandle StartRoutine(Routine routine);

  virtual void OnCreate() {}
  virtual void OnActivate() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnFixedStep() {}
  virtual void OnDeactivate() {}
  virtual void OnDestroy() {}
  virtual void OnContact(Collider& other) { (void)other; }
  /// Engine systems' part of a scene load: before any hook of the new scene, for every component
  /// on an object the load will activate; and once all its hooks have run, for every component.
  virtual void OnSceneLoading() {}
  virtual void OnSceneLoaded() {}

 private:
  friend class SceneObject;
  friend class World;
  friend class RoutineScheduler;
  friend class ObjectCopier;
  friend class SceneBuilder;

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool active_ = false;
  bool created_ = false;
  bool started_ = false;
  bool destroyed_ = false;  // destruction requested
  bool destroyedHookRan_ = false;
  int listSlot_[3] = {-1, -1, -1};  // position in the frame, late-frame and fixed-step lists
  int startSlot_ = -1;
  std::vector<RoutineState*> routines_;
};

}  // namespace engine

#include "engine/core/scene_object.h"

namespace engine {
template <class T>
T* Component::Get() const {
  return object_->Get<T>();
}
}  // namespace engine
