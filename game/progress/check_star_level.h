#pragma once
// A menu screen's star counter ("12 / 90"). Showing it also opens all four lockable tower types.

#include <string>

#include "engine/core/component.h"
#include "platform/level_progress.h"

namespace engine {
class GuiText;
}

namespace game {

/// Shows the stars collected over those available when it is created.
class CheckStarLevel : public engine::Component {
  GARRISON_CLASS(CheckStarLevel, engine::Component)
 public:
  engine::Ref<engine::GuiText> StarNum;
  std::string GroupName = platform::LevelProgress::kDefaultGroup;

  static int CountAcquiredStars(const std::string& groupName);
  static int CountAvailableStars(const std::string& groupName);
  /// The number of the last unlocked level; 0 if its name holds none.
  static int checkLastLvUnlock();

  void OnCreate() override;
};

}  // namespace game
