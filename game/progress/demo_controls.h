#pragma once
// Test and navigation controls a designer may put on a screen while trying the unlock flow:
// open or close the lockable towers, or jump straight to a scene. No shipped control uses them.

#include <string>

#include "engine/core/component.h"

namespace game {

/// Opens or closes the lockable tower types.
class Democall : public engine::Component {
  GARRISON_CLASS(Democall, engine::Component)
 public:
  /// Opens all four.
  static void DemoUnlock();
  /// Closes the ice, lightning and power-buff towers (the laser stays as it is).
  static void DemoLock();
  /// Plays the upgrade shop's upgrade effect; nothing while the shop is not there.
  static void CallFc();
};

/// Loads a scene directly, replacing the current one, without the loading screen.
class demoTest : public engine::Component {
  GARRISON_CLASS(demoTest, engine::Component)
 public:
  static void GoGoFc(const std::string& NameLv);
};

}  // namespace game
