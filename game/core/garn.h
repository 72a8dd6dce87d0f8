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
#include "game/core/garn_events.h"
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
  // The events (game/core/garn_events.h), each named after its field in the trace ("onLifeE"),
  // and their raise operations.
#define GARRISON_HUB_FIELD(raise, field, Arg) static GameEvent<Arg> field;
#define GARRISON_HUB_FIELD0(raise, field) static GameEvent<> field;
  GARRISON_HUB_EVENTS(GARRISON_HUB_FIELD, GARRISON_HUB_FIELD0)
#undef GARRISON_HUB_FIELD
#undef GARRISON_HUB_FIELD0

#define GARRISON_HUB_RAISE(raise, field, Arg) static void raise(Arg arg);
#define GARRISON_HUB_RAISE0(raise, field) static void raise();
  GARRISON_HUB_EVENTS(GARRISON_HUB_RAISE, GARRISON_HUB_RAISE0)
#undef GARRISON_HUB_RAISE
#undef GARRISON_HUB_RAISE0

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
