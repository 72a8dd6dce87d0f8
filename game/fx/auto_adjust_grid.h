#pragma once
// Ground decoration: the grid texture keeps one cell per gridSize units however far the
// object is stretched.

#include "engine/core/component.h"

namespace game {

class AutoAdjustGrid : public engine::Component {
  GARRISON_CLASS(AutoAdjustGrid, engine::Component)
 public:
  float gridSize = 2;  // world units per texture cell

  /// Sets the texture scale from the object's world scale on X and Z.
  void Adjust();

  void OnActivate() override;
};

}  // namespace game
