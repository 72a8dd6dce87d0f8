#pragma once
// Collider components: a sphere, a box and a capsule on a scene object, placed by the object's
// transform (world position, rotation and scale). The collider's layer is its object's layer.
//
// Fields are filled by content and copies before the hooks run. At run time, change them through
// the setters: those reach physics at once. A field written directly, like a layer changed on the
// object, reaches physics at the first query or contact step of the next frame.

#include "engine/core/component.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/physics_world.h"

namespace engine {

/// What every collider has; the shape comes from the concrete kinds below.
class Collider : public Component {
  GARRISON_CLASS(Collider, Component)
 public:
  bool isTrigger = false;  // triggers report contact-begin to their object's components
  Vec3 center{0, 0, 0};    // offset from the object's origin, in its local space

  void SetTrigger(bool trigger);
  void SetCenter(Vec3 offset);
  /// The collider's number in the world's physics: query order. kNoCollider before activation.
  ColliderId Id() const { return id_; }
  /// The shape in the object's local space, from the fields.
  virtual ColliderShape LocalShape() const = 0;
  /// True when the fields no longer match what physics was last told.
  bool Drifted() const {
    return isTrigger != syncedTrigger_ || center != syncedShape_.center || ShapeDrifted();
  }

  void OnActivate() override;
  void OnDeactivate() override;
  void OnSceneLoading() override;
  void OnSceneLoaded() override;
  void OnDestroy() override;

 protected:
  /// Tells physics the fields changed.
  void Changed();
  /// Whether the kind's own fields differ from the last shape physics was told.
  virtual bool ShapeDrifted() const = 0;
  const ColliderShape& SyncedShape() const { return syncedShape_; }

 private:
  friend class PhysicsSystem;
  ColliderId id_ = kNoCollider;
  // What physics was last told, to notice fields written directly.
  ColliderShape syncedShape_;
  int syncedLayer_ = -1;
  bool syncedTrigger_ = false;
  bool pending_ = false;                       // its object moved since physics last read the pose
  std::size_t activeIndex_ = ~std::size_t{0};  // place in the system's list of active colliders
};

/// A sphere; its radius grows with the object's largest scale axis.
class SphereCollider : public Collider {
  GARRISON_CLASS(SphereCollider, Collider)
 public:
  float radius = 0.5f;

  void SetRadius(float r);
  ColliderShape LocalShape() const override { return ColliderShape::Sphere(radius, center); }

 protected:
  bool ShapeDrifted() const override { return radius != SyncedShape().radius; }
};

/// A box of `size` (full edge lengths), turned and scaled with its object.
class BoxCollider : public Collider {
  GARRISON_CLASS(BoxCollider, Collider)
 public:
  Vec3 size{1, 1, 1};

  void SetSize(Vec3 s);
  ColliderShape LocalShape() const override { return ColliderShape::Box(size, center); }

 protected:
  bool ShapeDrifted() const override { return size != SyncedShape().size; }
};

/// A capsule standing along the object's local Y: `height` end to end, caps included.
class CapsuleCollider : public Collider {
  GARRISON_CLASS(CapsuleCollider, Collider)
 public:
  float radius = 0.5f;
  float height = 2.0f;

  void SetRadius(float r);
  void SetHeight(float h);
  ColliderShape LocalShape() const override { return ColliderShape::Capsule(radius, height, center); }

 protected:
  bool ShapeDrifted() const override {
    return radius != SyncedShape().radius || height != SyncedShape().height;
  }
};

}  // namespace engine
