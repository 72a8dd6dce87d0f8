#pragma once
// The start screen's hold on the saves: on the very first run (no "PurchaseNumber" saved yet) it
// writes every typed key's default; on every visit it gates the endless mode behind 45 stars,
// offers the first purchase until a pack was bought, and opens all four lockable tower types.

#include <string>

#include "engine/core/component.h"
#include "platform/level_progress.h"

namespace engine {
class GuiButton;
class SceneObject;
}  // namespace engine

namespace game {

/// The start screen's set-up of the saves and of its endless-mode button.
class StartControl : public engine::Component {
  GARRISON_CLASS(StartControl, engine::Component)
 public:
  engine::Ref<engine::GuiButton> EndlessButton;
  engine::Ref<engine::SceneObject> LockImage;  // shown over the endless button while it is locked
  std::string GroupName = platform::LevelProgress::kDefaultGroup;
  engine::Ref<engine::SceneObject> FirstPurchaseObj;  // the first-purchase offer

  /// Stars needed to open the endless mode.
  static constexpr int kEndlessStars = 45;

  /// True while the game has never run on these saves.
  static bool IsFirstRun();
  /// Saves every typed key's first-run value, "PurchaseNumber" among them ("Save2" in the log).
  static void WriteFirstRunDefaults();
  /// Opens all four lockable tower types.
  static void CheckTowerUnlock();
  static int CountAcquiredStars(const std::string& groupName);
  static int CountAvailableStars(const std::string& groupName);
  /// The number of the last unlocked level (from its name's last three characters); 0 if none.
  static int checkLastLvUnlock();

  void OnCreate() override;

 private:
  void SetEndlessOpen(bool open);
};

/// What the start screen does to the saves, for a level opened directly: on a first run the
/// defaults and all towers open, as a player who came through the start screen has them; then the
/// base stats are captured unless they were before.
void PrepareSavesAsStartScreen();

}  // namespace game
