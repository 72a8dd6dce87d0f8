#pragma once
// The start screen's record of the tower templates' stats before any upgrade: made from the tower
// database and saved on the very first run only, so upgrades are always computed from the
// stats the installation started with.

#include <vector>

#include "engine/core/component.h"
#include "game/progress/base_stats.h"

namespace game {

class UnitTower;

/// Captures the base-stat lists when the start screen is created.
class StartSave : public engine::Component {
  GARRISON_CLASS(StartSave, engine::Component)
 public:
  std::vector<engine::Ref<UnitTower>> TowerDbList;  // the tower database's templates
  std::vector<float> AllRange;
  std::vector<float> AllDamageMin;
  std::vector<float> AllDamageMax;
  std::vector<float> AllCrit;
  std::vector<float> AllStunChance;
  std::vector<float> AllStunTime;
  std::vector<float> AllCooldown;
  std::vector<float> AllSlowPower;
  std::vector<float> AllSlowTime;
  std::vector<float> AllBshield;
  std::vector<float> AllPshield;
  std::vector<float> AllAoe;
  std::vector<float> AllDamageBuff;

  /// Rebuilds the thirteen lists from TowerDbList's first stat blocks.
  void GetTowerData();
  /// Saves the lists unless they were saved before ("Vao 2" when it saves, "Vao 1" when not).
  void SaveGamedata();

  /// The same capture without a start screen: saves the database's base stats if none are saved.
  static void CaptureOnce(const std::vector<engine::Ref<UnitTower>>& towerDbList);

  void OnCreate() override;

 private:
  BaseStatLists Lists() const;
};

}  // namespace game
