#pragma once
// The hub's 33 events, written once, in declaration order. Each entry names the raise operation,
// the event's field (also its name in the trace) and, for events with one, the argument's type:
//   GARRISON_HUB_EVENT(OnLife, onLifeE, int)        GARN::OnLife(-1) raises GARN::onLifeE
//   GARRISON_HUB_EVENT0(OnEnableSpawn, onEnableSpawnE)
// garn.h and garn.cpp expand it into the fields, the raises, the reset, and (in the level) the
// scenario registration. Four raise names are not the field's name without "on…E".
#define GARRISON_HUB_EVENTS(EVENT, EVENT0)                           \
  EVENT(OnGameMessage, onGameMessageE, const std::string&)           \
  EVENT(OnLife, onLifeE, int)                                        \
  EVENT(OnFastForward, onFastForwardE, bool)                         \
  EVENT(OnGameOver, onGameOverE, bool)                               \
  EVENT(OnNewWave, onNewWaveE, int)                                  \
  EVENT(OnWaveCleared, onWaveClearedE, int)                          \
  EVENT0(OnEnableSpawn, onEnableSpawnE)                              \
  EVENT(OnSpawnTimer, onSpawnTimerE, float)                          \
  EVENT(OnResource, onResourceE, const std::vector<int>&)            \
  EVENT(OnDragNDrop, onDragNDropE, bool)                             \
  EVENT(OnNewBuildableTower, onNewBuildableTowerE, UnitTower*)       \
  EVENT(OnNewUnit, onNewUnitE, Unit*)                                \
  EVENT(OnUnitDamaged, onUnitDamagedE, Unit*)                        \
  EVENT(OnUnitCreepDestroyed, onCreepDestroyedE, UnitCreep*)         \
  EVENT(OnCreepDestination, onCreepDestinationE, UnitCreep*)         \
  EVENT(OnTowerConstructing, onTowerConstructingE, UnitTower*)       \
  EVENT(OnTowerConstructed, onTowerConstructedE, UnitTower*)         \
  EVENT(OnTowerUpgrading, onTowerUpgradingE, UnitTower*)             \
  EVENT(OnTowerUpgraded, onTowerUpgradedE, UnitTower*)               \
  EVENT(OnTowerSold, onTowerSoldE, UnitTower*)                       \
  EVENT(OnUnitTowerDestroyed, onTowerDestroyedE, UnitTower*)         \
  EVENT(OnNewAbility, onNewAbilityE, Ability*)                       \
  EVENT(OnAbilityActivated, onAbilityActivatedE, Ability*)           \
  EVENT(OnAbilityTargetSelectModeE, onAbilitySelectingTargetE, bool) \
  EVENT(OnAbilityReady, onAbilityReadyE, Ability*)                   \
  EVENT0(OnEnergyFull, onEnergyFullE)                                \
  EVENT(OnFPSMode, onFPSModeE, bool)                                 \
  EVENT0(OnFPSShoot, onFPSShootE)                                    \
  EVENT(OnFPSReload, onFPSReloadE, bool)                             \
  EVENT0(OnFPSSwitchWeapon, onFPSSwitchWeaponE)                      \
  EVENT0(OnFPSSwitchCamera, onFPSSwitchCameraE)                      \
  EVENT(OnPerkPurchased, onPerkPurchasedE, Perk*)                    \
  EVENT0(OnPerkPoint, onPerkPointE)
