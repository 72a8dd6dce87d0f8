#pragma once
// The perk menu. Only the front the interface controller and the heads-up display ask exists
// yet: the menu's instance, whether it is open, its show and hide and its close button, which do
// nothing without a menu; the perk items and purchases come with the perks code.

#include "engine/core/component.h"

namespace game {

/// The single perk menu of a level (a front).
class UIPerkMenu : public engine::Component {
  GARRISON_CLASS(UIPerkMenu, engine::Component)
 public:
  /// The menu of the running level, or null.
  static UIPerkMenu* Instance();
  /// False without a menu.
  static bool IsOn();
  static void Show();
  static void Hide();
  /// Hides the menu's close button (a level that shows nothing but the menu).
  static void DisableCloseButton();

  void OnCreate() override;
};

}  // namespace game
