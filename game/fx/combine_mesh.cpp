#include "game/fx/combine_mesh.h"

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/display/mesh_group.h"
#include "engine/display/model.h"

namespace game {

GARRISON_REGISTER(CombineMesh) { r.Op("Combine", &CombineMesh::Combine); }

void CombineMesh::OnStart() { Combine(); }

void CombineMesh::Combine() {
  engine::SceneObject& self = Object();
  std::vector<engine::Model*> models = self.GetAllInChildren<engine::Model>();
  // The object's own model, if any, is replaced by the merged mesh, not merged into it.
  std::vector<engine::Model*> childModels;
  for (engine::Model* model : models) {
    if (&model->Object() != &self) childModels.push_back(model);
  }
  if (childModels.empty()) return;

  // Merge with the object at the origin, unrotated, so the parts land in its own space. The
  // children are first pushed out by the object's position, which moving the object to the
  // origin takes back.
  engine::Transform& t = self.GetTransform();
  const engine::Quat localRotation = t.LocalRotation();
  const engine::Vec3 position = t.Position();
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    engine::Transform& child = self.Child(i)->GetTransform();
    child.SetPosition(child.Position() + position);
  }
  t.SetPosition({0, 0, 0});
  t.SetRotation(engine::kIdentity);

  engine::MeshGroup* group = self.Get<engine::MeshGroup>();
  if (!group) group = self.Add<engine::MeshGroup>();
  group->parts.clear();
  for (engine::Model* model : childModels) {
    const engine::Transform& mt = model->GetTransform();
    group->AddPart(*model, mt.Position(), mt.Rotation(), mt.LossyScale());
    model->SetEnabled(false);
  }
  if (engine::Model* own = self.Get<engine::Model>()) own->SetEnabled(false);
  group->color = childModels.front()->color;
  group->materials = childModels.front()->materials;
  t.SetLocalRotation(localRotation);
}

}  // namespace game
