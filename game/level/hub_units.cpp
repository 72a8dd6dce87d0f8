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

GARRISON_REGISTER(TowerDB) { RegisterItemDatabase(r, "towerList"); }

UnitTower* GARN::GetDBTower(int prefabID) {
  if (!towerDBList) return nullptr;
  for (const engine::Ref<UnitTower>& tower : *towerDBList) {
    if (tower && tower->prefabID == prefabID) return tower.Get();
  }
  return nullptr;
}

GARRISON_REGISTER(FPSWeaponDB) { RegisterItemDatabase(r, "weaponList"); }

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
  RegisterItemDatabase(r, "creepList");
  r.StaticOp("GetFirstCreep", &CreepDB::GetFirstCreep);
}

namespace {

// A raise whose argument is a record (an ability, a perk) is no scenario operation: a scenario
// cannot name a record by a path.
template <class Arg, class Raise>
void RegisterRaise(engine::TypeBuilder<GARN>& r, const char* name, Raise raise) {
  if constexpr (!std::is_same_v<Arg, Ability*> && !std::is_same_v<Arg, Perk*>) r.StaticOp(name, raise);
}

}  // namespace

GARRISON_REGISTER(GARN) {
#define GARRISON_HUB_OP(raise, field, Arg) RegisterRaise<Arg>(r, #raise, &GARN::raise);
#define GARRISON_HUB_OP0(raise, field) r.StaticOp(#raise, &GARN::raise);
  GARRISON_HUB_EVENTS(GARRISON_HUB_OP, GARRISON_HUB_OP0)
#undef GARRISON_HUB_OP
#undef GARRISON_HUB_OP0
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
