#pragma once
// The first-person panel. Only the front the interface controller asks exists yet: the panel's
// instance, whether it is on, and its show and hide, which do nothing without a panel; the fire,
// reload and weapon buttons come with the first-person code.

#include "engine/core/component.h"

namespace game {

/// The single first-person panel of a level (a front).
class UIFPS : public engine::Component {
  GARRISON_CLASS(UIFPS, engine::Component)
 public:
  /// The panel of the running level, or null.
  static UIFPS* Instance();
  /// False without a panel.
  static bool IsOn();
  static void Show();
  static void Hide();

  void OnCreate() override;
};

}  // namespace game
