/*
 * Gives a primitive mesh a material list that grows on demand, and keeps a file-wide list that
 * models join on activation and leave on deactivation.
 */
#include "engine/display/model.h"

#include "engine/core/static_reset.h"

namespace engine {

GARRISON_REGISTER(Model) {
  r.Field("mesh", &Model::mesh);
  r.Field("color", &Model::color);
  r.Field("materials", &Model::materials);
  r.Op("MaterialCount", &Model::MaterialCount);
}

namespace {
ActiveList<Model> active;
StaticReset reset([] { active.Clear(); });
}  // namespace

// A negative index means 0. On an empty list, index 2 creates three materials; growing can move
// the vector's storage, so references from earlier calls may dangle.
Material& Model::GetMaterial(int index) {
  if (index < 0) index = 0;
  if (static_cast<int>(materials.size()) <= index) materials.resize(index + 1);
  return materials[index];
}

const ActiveList<Model>& Model::Active() { return active; }
void Model::OnActivate() { active.Add(this, activeSlot_); }
void Model::OnDeactivate() { active.Remove(activeSlot_); }

}  // namespace engine
