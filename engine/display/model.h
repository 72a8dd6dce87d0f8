#pragma once
// A primitive mesh drawn with its own materials: a platform, a tower's turret, a creep's body.

#include <vector>

#include "engine/core/component.h"
#include "engine/display/active_list.h"
#include "engine/display/material.h"

namespace engine {

class Model final : public Component {
  GARRISON_CLASS(Model, Component)

 public:
  MeshKind mesh = MeshKind::Cube;
  Color color;  // multiplies every material's colour
  // Drawn one over the other, first to last; none draws the mesh once in `color`.
  std::vector<Material> materials;

  /// This renderer's material `index`, added (white, untextured) when the list is shorter.
  Material& GetMaterial(int index = 0);
  int MaterialCount() const { return static_cast<int>(materials.size()); }

  /// The models being drawn: enabled, on active objects.
  static const ActiveList<Model>& Active();

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class ActiveList<Model>;
  int activeSlot_ = -1;
};

}  // namespace engine
