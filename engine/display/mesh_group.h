#pragma once
// Several primitive meshes drawn as one: scenery merged once at start so a level's rocks and
// fences cost one component instead of dozens. Each part keeps the placement it had, in the
// object's own space; every part is drawn with the group's materials.

#include <vector>

#include "engine/core/component.h"
#include "engine/display/active_list.h"
#include "engine/display/material.h"

namespace engine {

class Model;

/// One primitive of a group, placed in the group object's space.
struct MeshPart {
  GARRISON_RECORD(MeshPart)
  MeshKind mesh = MeshKind::Cube;
  Vec3 position{0, 0, 0};
  Quat rotation = kIdentity;
  Vec3 scale{1, 1, 1};

  /// The part's placement as a matrix (translation, then rotation, then scale).
  Mat4 Matrix() const;
  friend bool operator==(const MeshPart&, const MeshPart&) = default;
};

class MeshGroup final : public Component {
  GARRISON_CLASS(MeshGroup, Component)

 public:
  std::vector<MeshPart> parts;
  Color color;  // multiplies every material's colour
  // Drawn one over the other for every part; none draws each part once in `color`.
  std::vector<Material> materials;

  /// Adds a model's mesh as a part at this placement in the group's space (the model's world
  /// pose, say, while the group sits at the origin unrotated). The model itself is left alone.
  void AddPart(const Model& model, Vec3 position, Quat rotation, Vec3 scale);
  int PartCount() const { return static_cast<int>(parts.size()); }

  /// The groups being drawn: enabled, on active objects.
  static const ActiveList<MeshGroup>& Active();

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class ActiveList<MeshGroup>;
  int activeSlot_ = -1;
};

}  // namespace engine
