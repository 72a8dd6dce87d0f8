/*
 * Keeps a list of placed primitive meshes on one component. Activation enters the group in a
 * file-wide list and deactivation takes it out again.
 */
#include "engine/display/mesh_group.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/static_reset.h"
#include "engine/display/model.h"

namespace engine {

GARRISON_REGISTER_RECORD(MeshPart) {
  r.Field("mesh", &MeshPart::mesh);
  r.Field("position", &MeshPart::position);
  r.Field("rotation", &MeshPart::rotation);
  r.Field("scale", &MeshPart::scale);
}

GARRISON_REGISTER(MeshGroup) {
  r.Field("parts", &MeshGroup::parts);
  r.Field("color", &MeshGroup::color);
  r.Field("materials", &MeshGroup::materials);
  r.Op("PartCount", &MeshGroup::PartCount);
}

namespace {
ActiveList<MeshGroup> active;
StaticReset reset([] { active.Clear(); });
}  // namespace

Mat4 MeshPart::Matrix() const {
  // The rightmost factor acts first: with scale 2, no rotation and position (5, 0, 0), the point
  // (1, 0, 0) lands at (7, 0, 0).
  Mat4 m = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
  return glm::scale(m, scale);
}

void MeshGroup::AddPart(const Model& model, Vec3 position, Quat rotation, Vec3 scale) {
  // Of the model only the mesh kind is taken; its colour and materials are not carried over.
  parts.push_back(MeshPart{model.mesh, position, rotation, scale});
}

const ActiveList<MeshGroup>& MeshGroup::Active() { return active; }
void MeshGroup::OnActivate() { active.Add(this, activeSlot_); }
void MeshGroup::OnDeactivate() { active.Remove(activeSlot_); }

}  // namespace engine
