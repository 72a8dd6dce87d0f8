#pragma once
// The world's physics service: keeps the collider components' proxies in the PhysicsWorld up to
// date and, after each fixed step's hooks and before fixed-step waits resume, delivers trigger
// contacts as OnContact.
//
// A contact goes to every active component on the trigger's object (with the other collider),
// then to every active component on the other object (with the trigger). Delivery stops as soon
// as either collider is no longer active, so a bullet that parks itself hits once.

#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Collider;

class PhysicsSystem : public WorldSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  /// The current world's system, or null when there is none yet.
  static PhysicsSystem* Current();
  /// The current world's system, made on first use.
  static PhysicsSystem& Ensure();

  PhysicsWorld& GetWorld() { return world_; }
  /// Brings every proxy up to date: moved objects now; layers and fields written directly once a
  /// frame. Every query and contact step calls it first.
  void Sync();

  void BeginFrame() override { rescanDue_ = true; }
  void AfterFixedStep() override;

  // Called by the collider components.
  void Activate(Collider& collider);
  void Deactivate(Collider& collider);
  void Forget(Collider& collider);
  void Changed(Collider& collider);

 private:
  static void ObjectMoved(SceneObject& object);
  static void LayerChanged(SceneObject& object);
  void Deliver(const Contact& contact);
  void Send(SceneObject& to, Collider& other, const Collider& a, const Collider& b);
  void Rescan();

  PhysicsWorld world_;
  std::vector<ColliderId> pending_;    // colliders whose object moved
  std::vector<ColliderId> relayered_;  // colliders whose object changed layer, read at the rescan
  std::vector<Collider*> active_;
  bool rescanDue_ = true;
};

}  // namespace engine
