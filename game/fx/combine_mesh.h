#pragma once
// Scenery merge: at start the models of the object's children become one mesh group on the
// object, drawn with the first child's materials, and the children stop drawing themselves.

#include "engine/core/component.h"

namespace game {

class CombineMesh : public engine::Component {
  GARRISON_CLASS(CombineMesh, engine::Component)
 public:
  /// Merges the children's models now; nothing when no child has one.
  void Combine();

  void OnStart() override;
};

}  // namespace game
