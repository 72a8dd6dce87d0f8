#pragma once
// The ability buttons. Only the front the interface controller asks exists yet: the panel's
// instance and its show and hide, which do nothing without a panel; the buttons, energy bar and
// target selection come with the abilities code.

#include "engine/core/component.h"

namespace game {

/// The single ability panel of a level (a front).
class UIAbilityButton : public engine::Component {
  GARRISON_CLASS(UIAbilityButton, engine::Component)
 public:
  /// The panel of the running level, or null.
  static UIAbilityButton* Instance();
  static void Show();
  static void Hide();

  void OnCreate() override;
};

}  // namespace game
