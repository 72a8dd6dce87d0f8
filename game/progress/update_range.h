#pragma once
// Range markers that grow with the tower's bought range upgrades: their scale is the tower
// template's current range over the range it had before any upgrade.

#include <vector>

#include "engine/core/component.h"

namespace game {

class UnitTower;

class UpdateRange : public engine::Component {
  GARRISON_CLASS(UpdateRange, engine::Component)
 public:
  std::vector<engine::Ref<UnitTower>> TowerDbList;         // the tower database's templates
  std::vector<engine::Ref<engine::SceneObject>> Particle;  // the markers scaled
  std::vector<float> MainRange;  // each template's range before upgrades, as first saved
  int RangeID = 0;               // the template the markers belong to

  /// Scales every marker by template towerID's range over its saved base range; the markers
  /// keep their scale when either is missing or the base is 0.
  void UpdateRageFc(int towerID);

  void OnCreate() override;
};

/// The ability range marker's counterpart; it has no behaviour.
class UpdateAbilityRange : public engine::Component {
  GARRISON_CLASS(UpdateAbilityRange, engine::Component)
};

}  // namespace game
