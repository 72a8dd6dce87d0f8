#pragma once
// The root of the in-level interface. Only its instance slot and the input flag exist yet; the
// cursor, panels, pause handling and fades come with the interface code. Without a controller its
// queries answer as an idle interface would.

#include "engine/core/component.h"

namespace game {

/// The single interface controller of a level (a front: instance and input flag).
class UIMainControl : public engine::Component {
  GARRISON_CLASS(UIMainControl, engine::Component)
 public:
  bool enableInput = true;

  /// The controller of the running level, or null.
  static UIMainControl* Instance();
  static void EnableInput();
  static void DisableInput();
  /// Whether the interface takes pointer input; false without a controller.
  static bool InputEnabled();

  void OnCreate() override;
};

}  // namespace game
