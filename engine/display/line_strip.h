#pragma once
// A polyline drawn as a ribbon facing the camera: beams, laser lines, path previews. Points are
// world positions, or local to the object when `worldSpace` is off.

#include <vector>

#include "engine/core/component.h"
#include "engine/display/active_list.h"
#include "engine/display/material.h"

namespace engine {

class LineStrip final : public Component {
  GARRISON_CLASS(LineStrip, Component)

 public:
  std::vector<Vec3> points;
  float width = 0.1f;
  Color color;
  bool worldSpace = true;
  // Each material draws the strip once more, over the last (layered beams).
  std::vector<Material> materials;

  /// Sets point `index`, growing the list when it is shorter.
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  void SetPositionCount(int count);
  int PositionCount() const { return static_cast<int>(points.size()); }
  /// This strip's material `index`, added when the list is shorter.
  Material& GetMaterial(int index = 0);

  static const ActiveList<LineStrip>& Active();
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class ActiveList<LineStrip>;
  int activeSlot_ = -1;
};

}  // namespace engine
