/*
 * Duplicates an object tree and puts the duplicate into the running world. The Copy overloads
 * choose a placement mode and a pose; PlaceCopy then builds the tree, renames its root and passes
 * ownership to SceneCopyAccess::Attach. With no parent the copy becomes a root through
 * World::AddRoot, otherwise it is linked under the parent and activated. On both routes a
 * requested pose is written before activation, so creation hooks already see the copy in its
 * place.
 */
#include "engine/core/object_copier.h"
#include "engine/core/world.h"

namespace engine {

namespace {
enum class Placement { SourceWorldPose, GivenWorldPose, SourceLocal };

struct Pose {
  Vec3 position;
  Quat rotation;
};
}  // namespace

static SceneObject* PlaceCopy(const SceneObject& source, SceneObject* parent, Placement placement, Pose pose);

SceneObject* Scene::Copy(const SceneObject& source) {
  const Transform& t = source.GetTransform();
  return PlaceCopy(source, nullptr, Placement::SourceWorldPose, {t.Position(), t.Rotation()});
}

SceneObject* Scene::Copy(const SceneObject& source, Vec3 position, Quat rotation) {
  return PlaceCopy(source, nullptr, Placement::GivenWorldPose, {position, rotation});
}

SceneObject* Scene::Copy(const SceneObject& source, Vec3 position, Quat rotation, SceneObject* parent) {
  return PlaceCopy(source, parent, Placement::GivenWorldPose, {position, rotation});
}

SceneObject* Scene::Copy(const SceneObject& source, SceneObject* parent, bool keepLocal) {
  const Transform& t = source.GetTransform();
  return PlaceCopy(source, parent, keepLocal ? Placement::SourceLocal : Placement::SourceWorldPose,
                   {t.Position(), t.Rotation()});
}

// Scene is a friend of SceneObject; this helper does the attaching on its behalf.
struct SceneCopyAccess {
  static SceneObject* Attach(std::unique_ptr<SceneObject> copy, SceneObject* parent, Placement placement,
                             Pose pose, Vec3 sourceScale) {
    SceneObject* raw = copy.get();
    World& world = World::Current();
    if (!parent) {
      // A root has no parent, so its world pose can be stored directly as local values. This must
      // come before AddRoot, which activates the object and runs its hooks.
      if (placement != Placement::SourceLocal)
        raw->GetTransform().SetLocal(pose.position, pose.rotation, sourceScale);
      Scene* scene = world.ActiveScene();
      world.AddRoot(scene ? *scene : world.KeepAliveScene(), std::move(copy));
      return raw;
    }
    // Linking comes before the pose because the pose is converted through the new parent. Under an
    // unrotated, unscaled parent at x = 10, a world x of 12 is stored as local x = 2.
    Scene::AttachChild(*parent, std::move(copy));
    if (placement != Placement::SourceLocal)
      raw->GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
    Scene::Activate(*raw);
    return raw;
  }
};

static SceneObject* PlaceCopy(const SceneObject& source, SceneObject* parent, Placement placement,
                              Pose pose) {
  std::unique_ptr<SceneObject> copy = ObjectCopier::CopyTree(source);
  copy->SetName(source.Name() + "(Clone)");
  return SceneCopyAccess::Attach(std::move(copy), parent, placement, pose,
                                 source.GetTransform().LocalScale());
}

void Scene::AttachChild(SceneObject& parent, std::unique_ptr<SceneObject> child) {
  SceneObject* raw = child.get();
  raw->parent_ = &parent;
  raw->SetSceneRecursive(parent.scene_);
  parent.children_.push_back(std::move(child));
  raw->transform_.MarkStale();
}

// A root has no parent to ask, so its scene stands in: the Resources scene, or no scene at all,
// counts as inactive.
void Scene::Activate(SceneObject& object) {
  bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_
                                     : (object.scene_ && object.scene_->GetKind() != Kind::Resources);
  object.RefreshActive(parentActive);
}

}  // namespace engine
