#include "game/core/garn.h"

#include <optional>

#include "engine/core/static_reset.h"
#include "engine/input/input.h"
#include "game/core/databases.h"
#include "game/core/event_announce.h"

namespace game {

GameEvent<const std::string&> GARN::onGameMessageE;
GameEvent<int> GARN::onLifeE;
GameEvent<bool> GARN::onFastForwardE;
GameEvent<bool> GARN::onGameOverE;
GameEvent<int> GARN::onNewWaveE;
GameEvent<int> GARN::onWaveClearedE;
GameEvent<> GARN::onEnableSpawnE;
GameEvent<float> GARN::onSpawnTimerE;
GameEvent<const std::vector<int>&> GARN::onResourceE;
GameEvent<bool> GARN::onDragNDropE;
GameEvent<UnitTower*> GARN::onNewBuildableTowerE;
GameEvent<Unit*> GARN::onNewUnitE;
GameEvent<Unit*> GARN::onUnitDamagedE;
GameEvent<UnitCreep*> GARN::onCreepDestroyedE;
GameEvent<UnitCreep*> GARN::onCreepDestinationE;
GameEvent<UnitTower*> GARN::onTowerConstructingE;
GameEvent<UnitTower*> GARN::onTowerConstructedE;
GameEvent<UnitTower*> GARN::onTowerUpgradingE;
GameEvent<UnitTower*> GARN::onTowerUpgradedE;
GameEvent<UnitTower*> GARN::onTowerSoldE;
GameEvent<UnitTower*> GARN::onTowerDestroyedE;
GameEvent<Ability*> GARN::onNewAbilityE;
GameEvent<Ability*> GARN::onAbilityActivatedE;
GameEvent<bool> GARN::onAbilitySelectingTargetE;
GameEvent<Ability*> GARN::onAbilityReadyE;
GameEvent<> GARN::onEnergyFullE;
GameEvent<bool> GARN::onFPSModeE;
GameEvent<> GARN::onFPSShootE;
GameEvent<bool> GARN::onFPSReloadE;
GameEvent<> GARN::onFPSSwitchWeaponE;
GameEvent<> GARN::onFPSSwitchCameraE;
GameEvent<Perk*> GARN::onPerkPurchasedE;
GameEvent<> GARN::onPerkPointE;

std::vector<engine::Ref<UnitTower>>* GARN::towerDBList = nullptr;
std::vector<Ability>* GARN::abilityDBList = nullptr;
std::vector<Perk>* GARN::perkDBList = nullptr;
std::vector<engine::Ref<FPSWeapon>>* GARN::fpsWeaponDBList = nullptr;
bool GARN::init = false;

namespace {

const engine::StaticReset resetHub([] {
  GARN::onGameMessageE.Clear();
  GARN::onLifeE.Clear();
  GARN::onFastForwardE.Clear();
  GARN::onGameOverE.Clear();
  GARN::onNewWaveE.Clear();
  GARN::onWaveClearedE.Clear();
  GARN::onEnableSpawnE.Clear();
  GARN::onSpawnTimerE.Clear();
  GARN::onResourceE.Clear();
  GARN::onDragNDropE.Clear();
  GARN::onNewBuildableTowerE.Clear();
  GARN::onNewUnitE.Clear();
  GARN::onUnitDamagedE.Clear();
  GARN::onCreepDestroyedE.Clear();
  GARN::onCreepDestinationE.Clear();
  GARN::onTowerConstructingE.Clear();
  GARN::onTowerConstructedE.Clear();
  GARN::onTowerUpgradingE.Clear();
  GARN::onTowerUpgradedE.Clear();
  GARN::onTowerSoldE.Clear();
  GARN::onTowerDestroyedE.Clear();
  GARN::onNewAbilityE.Clear();
  GARN::onAbilityActivatedE.Clear();
  GARN::onAbilitySelectingTargetE.Clear();
  GARN::onAbilityReadyE.Clear();
  GARN::onEnergyFullE.Clear();
  GARN::onFPSModeE.Clear();
  GARN::onFPSShootE.Clear();
  GARN::onFPSReloadE.Clear();
  GARN::onFPSSwitchWeaponE.Clear();
  GARN::onFPSSwitchCameraE.Clear();
  GARN::onPerkPurchasedE.Clear();
  GARN::onPerkPointE.Clear();
  GARN::towerDBList = nullptr;
  GARN::abilityDBList = nullptr;
  GARN::perkDBList = nullptr;
  GARN::fpsWeaponDBList = nullptr;
  GARN::init = false;
});

// Announces the raise to the trace, then calls the subscribers.
template <class Event, class... Args>
void RaiseAnnounced(const char* eventName, const Event& event, const Args&... args) {
  announce::Event(eventName, args...);
  event.Raise(args...);
}

template <class Item>
std::vector<Item*> PointersTo(std::vector<Item>* list) {
  std::vector<Item*> out;
  if (!list) return out;
  out.reserve(list->size());
  for (Item& item : *list) out.push_back(&item);
  return out;
}

}  // namespace

void GARN::OnGameMessage(const std::string& msg) { RaiseAnnounced("onGameMessageE", onGameMessageE, msg); }
void GARN::OnLife(int value) { RaiseAnnounced("onLifeE", onLifeE, value); }
void GARN::OnFastForward(bool ff) { RaiseAnnounced("onFastForwardE", onFastForwardE, ff); }
void GARN::OnGameOver(bool playerWon) { RaiseAnnounced("onGameOverE", onGameOverE, playerWon); }
void GARN::OnNewWave(int waveID) { RaiseAnnounced("onNewWaveE", onNewWaveE, waveID); }
void GARN::OnWaveCleared(int waveID) { RaiseAnnounced("onWaveClearedE", onWaveClearedE, waveID); }
void GARN::OnEnableSpawn() { RaiseAnnounced("onEnableSpawnE", onEnableSpawnE); }
void GARN::OnSpawnTimer(float time) { RaiseAnnounced("onSpawnTimerE", onSpawnTimerE, time); }
void GARN::OnResource(const std::vector<int>& changedValueList) {
  RaiseAnnounced("onResourceE", onResourceE, changedValueList);
}
void GARN::OnDragNDrop(bool flag) { RaiseAnnounced("onDragNDropE", onDragNDropE, flag); }
void GARN::OnNewBuildableTower(UnitTower* tower) {
  RaiseAnnounced("onNewBuildableTowerE", onNewBuildableTowerE, tower);
}
void GARN::OnNewUnit(Unit* unit) { RaiseAnnounced("onNewUnitE", onNewUnitE, unit); }
void GARN::OnUnitDamaged(Unit* unit) { RaiseAnnounced("onUnitDamagedE", onUnitDamagedE, unit); }
void GARN::OnUnitCreepDestroyed(UnitCreep* creep) {
  RaiseAnnounced("onCreepDestroyedE", onCreepDestroyedE, creep);
}
void GARN::OnCreepDestination(UnitCreep* creep) {
  RaiseAnnounced("onCreepDestinationE", onCreepDestinationE, creep);
}
void GARN::OnTowerConstructing(UnitTower* tower) {
  RaiseAnnounced("onTowerConstructingE", onTowerConstructingE, tower);
}
void GARN::OnTowerConstructed(UnitTower* tower) {
  RaiseAnnounced("onTowerConstructedE", onTowerConstructedE, tower);
}
void GARN::OnTowerUpgrading(UnitTower* tower) {
  RaiseAnnounced("onTowerUpgradingE", onTowerUpgradingE, tower);
}
void GARN::OnTowerUpgraded(UnitTower* tower) { RaiseAnnounced("onTowerUpgradedE", onTowerUpgradedE, tower); }
void GARN::OnTowerSold(UnitTower* tower) { RaiseAnnounced("onTowerSoldE", onTowerSoldE, tower); }
void GARN::OnUnitTowerDestroyed(UnitTower* tower) {
  RaiseAnnounced("onTowerDestroyedE", onTowerDestroyedE, tower);
}
void GARN::OnNewAbility(Ability* ability) { RaiseAnnounced("onNewAbilityE", onNewAbilityE, ability); }
void GARN::OnAbilityActivated(Ability* ability) {
  RaiseAnnounced("onAbilityActivatedE", onAbilityActivatedE, ability);
}
void GARN::OnAbilityTargetSelectModeE(bool flag) {
  RaiseAnnounced("onAbilitySelectingTargetE", onAbilitySelectingTargetE, flag);
}
void GARN::OnAbilityReady(Ability* ability) { RaiseAnnounced("onAbilityReadyE", onAbilityReadyE, ability); }
void GARN::OnEnergyFull() { RaiseAnnounced("onEnergyFullE", onEnergyFullE); }
void GARN::OnFPSMode(bool flag) { RaiseAnnounced("onFPSModeE", onFPSModeE, flag); }
void GARN::OnFPSShoot() { RaiseAnnounced("onFPSShootE", onFPSShootE); }
void GARN::OnFPSReload(bool flag) { RaiseAnnounced("onFPSReloadE", onFPSReloadE, flag); }
void GARN::OnFPSSwitchWeapon() { RaiseAnnounced("onFPSSwitchWeaponE", onFPSSwitchWeaponE); }
void GARN::OnFPSSwitchCamera() { RaiseAnnounced("onFPSSwitchCameraE", onFPSSwitchCameraE); }
void GARN::OnPerkPurchased(Perk* perk) { RaiseAnnounced("onPerkPurchasedE", onPerkPurchasedE, perk); }
void GARN::OnPerkPoint() { RaiseAnnounced("onPerkPointE", onPerkPointE); }

void GARN::InitDB() {
  if (init) return;
  init = true;
  towerDBList = &TowerDB::Load();
  abilityDBList = &AbilityDB::Load();
  perkDBList = &PerkDB::Load();
  fpsWeaponDBList = &FPSWeaponDB::Load();
}

std::vector<engine::Ref<UnitTower>> GARN::GetTowerDBList() {
  return towerDBList ? *towerDBList : std::vector<engine::Ref<UnitTower>>{};
}
std::vector<Ability*> GARN::GetAbilityDBList() { return PointersTo(abilityDBList); }
std::vector<Perk*> GARN::GetPerkDBList() { return PointersTo(perkDBList); }
std::vector<engine::Ref<FPSWeapon>> GARN::GetFpsWeaponDBList() {
  return fpsWeaponDBList ? *fpsWeaponDBList : std::vector<engine::Ref<FPSWeapon>>{};
}

Ability* GARN::GetDBAbility(int ID) {
  if (!abilityDBList) return nullptr;
  for (Ability& ability : *abilityDBList) {
    if (ability.ID == ID) return &ability;
  }
  return nullptr;
}

Perk* GARN::GetDBPerk(int ID) {
  if (!perkDBList) return nullptr;
  for (Perk& perk : *perkDBList) {
    if (perk.ID == ID) return &perk;
  }
  return nullptr;
}

// Touches.

namespace {

std::optional<engine::TouchPhase> TouchPhaseOf(int pointerID) {
  for (int i = 0; i < engine::Input::TouchCount(); ++i) {
    engine::Touch touch = engine::Input::GetTouch(i);
    if (touch.fingerId == pointerID) return touch.phase;
  }
  return std::nullopt;
}

}  // namespace

engine::Vec3 GARN::GetTouchPosition(int pointerID) {
  engine::Vec2 p = engine::Input::TouchPositionOrAbsent(pointerID);
  return {p.x, p.y, 0};
}

bool GARN::IsTouchStarting(int pointerID) { return TouchPhaseOf(pointerID) == engine::TouchPhase::Began; }

bool GARN::IsTouchEnding(int pointerID) { return TouchPhaseOf(pointerID) == engine::TouchPhase::Ended; }

}  // namespace game
