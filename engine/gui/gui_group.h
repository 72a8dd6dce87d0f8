#pragma once
// Settings that act on an object and all its descendants. Opacity multiplies down the chain.
// A non-interactable group stops buttons and sliders (their bound actions and value changes) but
// not raw pointer callbacks: an invisible, non-clickable control can still hear a press. A group
// that does not receive the pointer takes its whole subtree out of hit tests.

#include "engine/core/component.h"

namespace engine {

class GuiGroup : public Component {
  GARRISON_CLASS(GuiGroup, Component)
 public:
  float opacity = 1;
  bool interactable = true;
  bool receivesPointer = true;

  /// The product of the active groups' opacity from the object up.
  static float OpacityAt(const SceneObject& object);
  /// False when an active group on the object or above is not interactable.
  static bool InteractableAt(const SceneObject& object);
};

}  // namespace engine
