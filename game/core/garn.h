#pragma once
// The game's static hub: the 33 game events, the item databases loaded once per run, and the
// physics layers the game puts its objects on.
//
// Managers and units raise events through the static raise operations; interface objects and a
// few managers subscribe when they become active and unsubscribe the same handlers when they
// become inactive:
//   void UIHUD::OnActivate() { GARN::onLifeE.Subscribe<&UIHUD::OnLife>(this); }
//   void UIHUD::OnDeactivate() { GARN::onLifeE.Unsubscribe<&UIHUD::OnLife>(this); }
//   GARN::OnLife(-1);   // calls every subscriber before it returns
// Every raise is also announced, with its arguments, to the event trace.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/core/ability.h"
#include "game/core/game_event.h"
#include "game/core/perk.h"

namespace game {

class Unit;
class UnitTower;
class UnitCreep;
class FPSWeapon;

/// The hub (no instances; a class in the registry only so scenarios can call its operations,
/// registered by the level in game/level/hub_registration.cpp).
class GARN : public engine::Component {
  GARRISON_CLASS(GARN, engine::Component)
 public:
  // Events, in declaration order; each named after its field in the trace ("onLifeE").
  static GameEvent<const std::string&> onGameMessageE;
  static GameEvent<int> onLifeE;
  static GameEvent<bool> onFastForwardE;
  static GameEvent<bool> onGameOverE;
  static GameEvent<int> onNewWaveE;
  static GameEvent<int> onWaveClearedE;
  static GameEvent<> onEnableSpawnE;
  static GameEvent<float> onSpawnTimerE;
  static GameEvent<const std::vector<int>&> onResourceE;
  static GameEvent<bool> onDragNDropE;
  static GameEvent<UnitTower*> onNewBuildableTowerE;
  static GameEvent<Unit*> onNewUnitE;
  static GameEvent<Unit*> onUnitDamagedE;
  static GameEvent<UnitCreep*> onCreepDestroyedE;
  static GameEvent<UnitCreep*> onCreepDestinationE;
  static GameEvent<UnitTower*> onTowerConstructingE;
  static GameEvent<UnitTower*> onTowerConstructedE;
  static GameEvent<UnitTower*> onTowerUpgradingE;
  static GameEvent<UnitTower*> onTowerUpgradedE;
  static GameEvent<UnitTower*> onTowerSoldE;
  static GameEvent<UnitTower*> onTowerDestroyedE;
  static GameEvent<Ability*> onNewAbilityE;
  static GameEvent<Ability*> onAbilityActivatedE;
  static GameEvent<bool> onAbilitySelectingTargetE;
  static GameEvent<Ability*> onAbilityReadyE;
  static GameEvent<> onEnergyFullE;
  static GameEvent<bool> onFPSModeE;
  static GameEvent<> onFPSShootE;
  static GameEvent<bool> onFPSReloadE;
  static GameEvent<> onFPSSwitchWeaponE;
  static GameEvent<> onFPSSwitchCameraE;
  static GameEvent<Perk*> onPerkPurchasedE;
  static GameEvent<> onPerkPointE;

  // Raise operations.
  static void OnGameMessage(const std::string& msg);
  static void OnLife(int value);
  static void OnFastForward(bool ff);
  static void OnGameOver(bool playerWon);
  static void OnNewWave(int waveID);
  static void OnWaveCleared(int waveID);
  static void OnEnableSpawn();
  static void OnSpawnTimer(float time);
  static void OnResource(const std::vector<int>& changedValueList);
  static void OnDragNDrop(bool flag);
  static void OnNewBuildableTower(UnitTower* tower);
  static void OnNewUnit(Unit* unit);
  static void OnUnitDamaged(Unit* unit);
  static void OnUnitCreepDestroyed(UnitCreep* creep);
  static void OnCreepDestination(UnitCreep* creep);
  static void OnTowerConstructing(UnitTower* tower);
  static void OnTowerConstructed(UnitTower* tower);
  static void OnTowerUpgrading(UnitTower* tower);
  static void OnTowerUpgraded(UnitTower* tower);
  static void OnTowerSold(UnitTower* tower);
  static void OnUnitTowerDestroyed(UnitTower* tower);
  static void OnNewAbility(Ability* ability);
  static void OnAbilityActivated(Ability* ability);
  static void OnAbilityTargetSelectModeE(bool flag);
  static void OnAbilityReady(Ability* ability);
  static void OnEnergyFull();
  static void OnFPSMode(bool flag);
  static void OnFPSShoot();
  static void OnFPSReload(bool flag);
  static void OnFPSSwitchWeapon();
  static void OnFPSSwitchCamera();
  static void OnPerkPurchased(Perk* perk);
  static void OnPerkPoint();

  // Databases: the stored lists themselves, set by the first InitDB of a run and never reloaded
  // (null before it).
  static std::vector<engine::Ref<UnitTower>>* towerDBList;
  static std::vector<Ability>* abilityDBList;
  static std::vector<Perk>* perkDBList;
  static std::vector<engine::Ref<FPSWeapon>>* fpsWeaponDBList;
  static bool init;

  /// Loads the tower, ability, perk and weapon databases, once.
  static void InitDB();
  /// New lists holding the stored items (the items are shared, the list is not).
  static std::vector<engine::Ref<UnitTower>> GetTowerDBList();
  static std::vector<Ability*> GetAbilityDBList();
  static std::vector<Perk*> GetPerkDBList();
  static std::vector<engine::Ref<FPSWeapon>> GetFpsWeaponDBList();
  /// The first stored item with that key, or null; the stored item itself. The two template
  /// lookups are defined beside their items (game/build/tower_db.cpp, game/combat/fps_weapon_db.cpp).
  static UnitTower* GetDBTower(int prefabID);
  static FPSWeapon* GetDBFpsWeapon(int prefabID);
  static Ability* GetDBAbility(int ID);
  static Perk* GetDBPerk(int ID);

  // Physics layers.
  static int GetLayerCreep() { return 31; }   // walking creeps
  static int GetLayerCreepF() { return 30; }  // flying creeps
  static int GetLayerTower() { return 29; }
  static int GetLayerShootObject() { return 28; }
  static int GetLayerPlatform() { return 27; }
  static int GetLayerTerrain() { return 26; }
  static int GetLayerUI() { return 5; }

  // Spatial query: the live units whose centre is within range of pos (and, with minRange above
  // 0, farther than minRange), on the layers of mask, in the physics query's order. Defined by
  // combat's query (game/combat/target_query.cpp).
  static std::vector<Unit*> GetUnitInRange(engine::Vec3 pos, float range, engine::LayerMask mask);
  static std::vector<Unit*> GetUnitInRange(engine::Vec3 pos, float range, float minRange,
                                           engine::LayerMask mask);
  /// The same into a list the caller keeps (cleared first); allocates nothing once warm.
  static void GetUnitInRange(engine::Vec3 pos, float range, float minRange, engine::LayerMask mask,
                             std::vector<Unit*>& out);

  // Touches by finger id.
  /// The finger's screen position as (x, y, 0); (0, -50, 0) when that finger is not touching.
  static engine::Vec3 GetTouchPosition(int pointerID);
  /// The finger's touch began this frame.
  static bool IsTouchStarting(int pointerID);
  /// The finger's touch ended this frame (a cancelled touch does not count).
  static bool IsTouchEnding(int pointerID);
};

}  // namespace game
