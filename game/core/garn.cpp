/*
 * Holds the hub's static state: the event fields, the database pointers and the init flag. One
 * event list is expanded several times, into the fields, the reset and the raise operations, so
 * they stay in step. A raise is announced to the trace and then runs its handlers. InitDB has to
 * run before the database getters and lookups find anything; until then they give empty lists or
 * null. The touch queries keep no state and read the engine's input on each call.
 */
#include "game/core/garn.h"

#include <optional>

#include "engine/core/static_reset.h"
#include "engine/input/input.h"
#include "game/core/databases.h"
#include "game/core/event_announce.h"

namespace game {

// Expands to the definitions of the declared static fields: the entry for OnLife becomes
// GameEvent<int> GARN::onLifeE.
#define GARRISON_HUB_FIELD(raise, field, Arg) GameEvent<Arg> GARN::field;
#define GARRISON_HUB_FIELD0(raise, field) GameEvent<> GARN::field;
GARRISON_HUB_EVENTS(GARRISON_HUB_FIELD, GARRISON_HUB_FIELD0)
#undef GARRISON_HUB_FIELD
#undef GARRISON_HUB_FIELD0

std::vector<engine::Ref<UnitTower>>* GARN::towerDBList = nullptr;
std::vector<Ability>* GARN::abilityDBList = nullptr;
std::vector<Perk>* GARN::perkDBList = nullptr;
std::vector<engine::Ref<FPSWeapon>>* GARN::fpsWeaponDBList = nullptr;
bool GARN::init = false;

namespace {

// Puts the hub back to its starting state. Clearing init along with the pointers is what lets the
// next InitDB load again.
const engine::StaticReset resetHub([] {
// Variadic, so the same macro takes entries with and without an argument type.
#define GARRISON_HUB_CLEAR(raise, field, ...) GARN::field.Clear();
  GARRISON_HUB_EVENTS(GARRISON_HUB_CLEAR, GARRISON_HUB_CLEAR)
#undef GARRISON_HUB_CLEAR
  GARN::towerDBList = nullptr;
  GARN::abilityDBList = nullptr;
  GARN::perkDBList = nullptr;
  GARN::fpsWeaponDBList = nullptr;
  GARN::init = false;
});

// Announces the raise to the trace, then calls the subscribers.
template <class Event, class... Args>
void RaiseAnnounced(const char* eventName, const Event& event, const Args&... args) {
  // Announced first, so the trace shows this raise ahead of any raise its handlers make.
  announce::Event(eventName, args...);
  event.Raise(args...);
}

// The pointers lead into the stored list itself, so they hold only while that vector keeps its
// elements in place.
template <class Item>
std::vector<Item*> PointersTo(std::vector<Item>* list) {
  std::vector<Item*> out;
  if (!list) return out;
  out.reserve(list->size());
  for (Item& item : *list) out.push_back(&item);
  return out;
}

}  // namespace

// Every raise is announced to the trace under the event's field name, then calls the subscribers.
#define GARRISON_HUB_RAISE(raise, field, Arg) \
  void GARN::raise(Arg arg) { RaiseAnnounced(#field, field, arg); }
#define GARRISON_HUB_RAISE0(raise, field) \
  void GARN::raise() { RaiseAnnounced(#field, field); }
GARRISON_HUB_EVENTS(GARRISON_HUB_RAISE, GARRISON_HUB_RAISE0)
#undef GARRISON_HUB_RAISE
#undef GARRISON_HUB_RAISE0

void GARN::InitDB() {
  if (init) return;
  // Set before the loads, so a nested InitDB call returns at once.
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

// The touch index is not the finger id, so the touches are searched. A finger that is not touching
// gives no value.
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

// An empty optional equals no phase, so an absent finger gives false here and in IsTouchEnding.
bool GARN::IsTouchStarting(int pointerID) { return TouchPhaseOf(pointerID) == engine::TouchPhase::Began; }

bool GARN::IsTouchEnding(int pointerID) { return TouchPhaseOf(pointerID) == engine::TouchPhase::Ended; }

}  // namespace game
