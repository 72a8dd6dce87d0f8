// What the hub (game/core) declares but cannot define, because it names the units, creeps, towers
// and weapons of the floors above it: how its trace writes a unit, the databases of templates and
// the lookups in them, and the hub's operations as scenarios call them ("GARN.OnLife").

#include "engine/core/scene_object.h"
#include "game/build/unit_tower.h"
#include "game/combat/fps_weapon.h"
#include "game/combat/unit.h"
#include "game/core/databases.h"
#include "game/core/event_announce.h"
#include "game/core/garn.h"
#include "game/waves/unit_creep.h"

namespace game {

// A unit in the trace: its object, its name and its own instance number, the one the spawner and
// the build manager give.
engine::Json announce::Arg(const Unit* unit) {
  if (!unit) return nullptr;
  return {{"object", unit->Object().Name()}, {"unitName", unit->unitName}, {"instanceID", unit->instanceID}};
}
engine::Json announce::Arg(const UnitTower* tower) { return Arg(static_cast<const Unit*>(tower)); }
engine::Json announce::Arg(const UnitCreep* creep) { return Arg(static_cast<const Unit*>(creep)); }

GARRISON_REGISTER(TowerDB) {
  r.Field("towerList", &TowerDB::towerList);
  r.StaticOp(
      "Load", +[] { return TowerDB::Load(); });
  r.StaticOp("LoadDB", &TowerDB::LoadDB);
}

UnitTower* GARN::GetDBTower(int prefabID) {
  if (!towerDBList) return nullptr;
  for (const engine::Ref<UnitTower>& tower : *towerDBList) {
    if (tower && tower->prefabID == prefabID) return tower.Get();
  }
  return nullptr;
}

GARRISON_REGISTER(FPSWeaponDB) {
  r.Field("weaponList", &FPSWeaponDB::weaponList);
  r.StaticOp(
      "Load", +[] { return FPSWeaponDB::Load(); });
  r.StaticOp("LoadDB", &FPSWeaponDB::LoadDB);
}

FPSWeapon* GARN::GetDBFpsWeapon(int prefabID) {
  if (!fpsWeaponDBList) return nullptr;
  for (const engine::Ref<FPSWeapon>& weapon : *fpsWeaponDBList) {
    if (weapon && weapon->prefabID == prefabID) return weapon.Get();
  }
  return nullptr;
}

UnitCreep* CreepDB::GetFirstCreep() {
  std::vector<engine::Ref<UnitCreep>>& list = Load();
  return list.empty() ? nullptr : list.front().Get();
}

GARRISON_REGISTER(CreepDB) {
  r.Field("creepList", &CreepDB::creepList);
  r.StaticOp(
      "Load", +[] { return CreepDB::Load(); });
  r.StaticOp("LoadDB", &CreepDB::LoadDB);
  r.StaticOp("GetFirstCreep", &CreepDB::GetFirstCreep);
}

GARRISON_REGISTER(GARN) {
  r.StaticOp("OnGameMessage", &GARN::OnGameMessage);
  r.StaticOp("OnLife", &GARN::OnLife);
  r.StaticOp("OnFastForward", &GARN::OnFastForward);
  r.StaticOp("OnGameOver", &GARN::OnGameOver);
  r.StaticOp("OnNewWave", &GARN::OnNewWave);
  r.StaticOp("OnWaveCleared", &GARN::OnWaveCleared);
  r.StaticOp("OnEnableSpawn", &GARN::OnEnableSpawn);
  r.StaticOp("OnSpawnTimer", &GARN::OnSpawnTimer);
  r.StaticOp("OnResource", &GARN::OnResource);
  r.StaticOp("OnDragNDrop", &GARN::OnDragNDrop);
  r.StaticOp("OnNewBuildableTower", &GARN::OnNewBuildableTower);
  r.StaticOp("OnNewUnit", &GARN::OnNewUnit);
  r.StaticOp("OnUnitDamaged", &GARN::OnUnitDamaged);
  r.StaticOp("OnUnitCreepDestroyed", &GARN::OnUnitCreepDestroyed);
  r.StaticOp("OnCreepDestination", &GARN::OnCreepDestination);
  r.StaticOp("OnTowerConstructing", &GARN::OnTowerConstructing);
  r.StaticOp("OnTowerConstructed", &GARN::OnTowerConstructed);
  r.StaticOp("OnTowerUpgrading", &GARN::OnTowerUpgrading);
  r.StaticOp("OnTowerUpgraded", &GARN::OnTowerUpgraded);
  r.StaticOp("OnTowerSold", &GARN::OnTowerSold);
  r.StaticOp("OnUnitTowerDestroyed", &GARN::OnUnitTowerDestroyed);
  r.StaticOp("OnAbilityTargetSelectModeE", &GARN::OnAbilityTargetSelectModeE);
  r.StaticOp("OnEnergyFull", &GARN::OnEnergyFull);
  r.StaticOp("OnFPSMode", &GARN::OnFPSMode);
  r.StaticOp("OnFPSShoot", &GARN::OnFPSShoot);
  r.StaticOp("OnFPSReload", &GARN::OnFPSReload);
  r.StaticOp("OnFPSSwitchWeapon", &GARN::OnFPSSwitchWeapon);
  r.StaticOp("OnFPSSwitchCamera", &GARN::OnFPSSwitchCamera);
  r.StaticOp("OnPerkPoint", &GARN::OnPerkPoint);
  r.StaticOp("InitDB", &GARN::InitDB);
  r.StaticOp("GetTowerDBList", &GARN::GetTowerDBList);
  r.StaticOp("GetFpsWeaponDBList", &GARN::GetFpsWeaponDBList);
  r.StaticOp("GetDBTower", &GARN::GetDBTower);
  r.StaticOp("GetDBFpsWeapon", &GARN::GetDBFpsWeapon);
  r.StaticOp("GetLayerCreep", &GARN::GetLayerCreep);
  r.StaticOp("GetLayerCreepF", &GARN::GetLayerCreepF);
  r.StaticOp("GetLayerTower", &GARN::GetLayerTower);
  r.StaticOp("GetLayerShootObject", &GARN::GetLayerShootObject);
  r.StaticOp("GetLayerPlatform", &GARN::GetLayerPlatform);
  r.StaticOp("GetLayerTerrain", &GARN::GetLayerTerrain);
  r.StaticOp("GetLayerUI", &GARN::GetLayerUI);
  r.StaticOp("GetTouchPosition", &GARN::GetTouchPosition);
  r.StaticOp("IsTouchStarting", &GARN::IsTouchStarting);
  r.StaticOp("IsTouchEnding", &GARN::IsTouchEnding);
}

}  // namespace game
