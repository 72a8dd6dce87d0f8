#pragma once
// The item databases: each is a template at a fixed resource path whose root carries one of these
// components. The lists are the templates' own, so changes made to them (upgrades, perks) are seen
// by every later reader. A database missing altogether is logged as an error naming its path and
// reads as an empty list.
//
// Every database has the same shape: a component named after it, its path (kPath), and for the
// databases of one list, that list (kList) with Load, LoadDB and, for items that clone, LoadClone.
// The databases of templates (towers, creeps, weapons) are registered by the level
// (game/level/hub_units.cpp), since their registration names the classes of floors above.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "game/core/ability.h"
#include "game/core/garn_item.h"
#include "game/core/perk.h"

namespace game {

class UnitTower;
class UnitCreep;
class FPSWeapon;

namespace database {

/// The root of the template at path, or null after logging that it is missing.
engine::SceneObject* Root(const char* path);
/// Logs that the template at path has no component of that class.
void ReportNoComponent(const char* path, const std::string& className);

/// What a missing database reads as: a list emptied on every read, so a caller that changed it
/// last time does not leak into the next.
template <class List>
List& EmptyList() {
  static List empty;
  empty.clear();
  return empty;
}

}  // namespace database

/// A database: found at DB::kPath on every read, logged every time it is missing, since each
/// reader then works with nothing.
template <class DB>
class Database : public engine::Component {
 public:
  static DB* LoadDB() {
    engine::SceneObject* root = database::Root(DB::kPath);
    if (!root) return nullptr;
    DB* db = root->Get<DB>();
    if (!db) database::ReportNoComponent(DB::kPath, DB::StaticClass().name);
    return db;
  }
};

/// A database of one list, DB::kList.
template <class DB, class ItemType>
class ItemDatabase : public Database<DB> {
 public:
  using Item = ItemType;

  /// The stored list itself.
  static std::vector<Item>& Load() {
    DB* db = Database<DB>::LoadDB();
    return db ? db->*DB::kList : database::EmptyList<std::vector<Item>>();
  }
  /// A clone of every stored item, in order.
  static std::vector<Item> LoadClone() {
    std::vector<Item> clones;
    if (DB* db = Database<DB>::LoadDB()) {
      clones.reserve((db->*DB::kList).size());
      for (const Item& item : db->*DB::kList) clones.push_back(item.Clone());
    }
    return clones;
  }
};

/// Registers a one-list database: its list under listName, Load (the list as a value), LoadDB,
/// and LoadClone when its items clone.
template <class DB>
void RegisterItemDatabase(engine::TypeBuilder<DB>& r, const char* listName) {
  r.Field(listName, DB::kList);
  r.StaticOp(
      "Load", +[] { return DB::Load(); });
  r.StaticOp("LoadDB", &DB::LoadDB);
  if constexpr (requires(const typename DB::Item& item) { item.Clone(); }) {
    r.StaticOp("LoadClone", &DB::LoadClone);
  }
}

/// The tower templates ("DB_GARN/TowerDB").
class TowerDB : public ItemDatabase<TowerDB, engine::Ref<UnitTower>> {
  GARRISON_CLASS(TowerDB, engine::Component)
 public:
  static constexpr const char* kPath = "DB_GARN/TowerDB";
  std::vector<engine::Ref<UnitTower>> towerList;
  static constexpr auto kList = &TowerDB::towerList;
};

/// The abilities ("DB_GARN/AbilityDB").
class AbilityDB : public ItemDatabase<AbilityDB, Ability> {
  GARRISON_CLASS(AbilityDB, engine::Component)
 public:
  static constexpr const char* kPath = "DB_GARN/AbilityDB";
  std::vector<Ability> abilityList;
  static constexpr auto kList = &AbilityDB::abilityList;
};

/// The perks ("DB_GARN/PerkDB").
class PerkDB : public ItemDatabase<PerkDB, Perk> {
  GARRISON_CLASS(PerkDB, engine::Component)
 public:
  static constexpr const char* kPath = "DB_GARN/PerkDB";
  std::vector<Perk> perkList;
  static constexpr auto kList = &PerkDB::perkList;
};

/// The first-person weapon templates ("DB_GARN/FPSWeaponDB").
class FPSWeaponDB : public ItemDatabase<FPSWeaponDB, engine::Ref<FPSWeapon>> {
  GARRISON_CLASS(FPSWeaponDB, engine::Component)
 public:
  static constexpr const char* kPath = "DB_GARN/FPSWeaponDB";
  std::vector<engine::Ref<FPSWeapon>> weaponList;
  static constexpr auto kList = &FPSWeaponDB::weaponList;
};

/// The resource types ("DB_GARN/ResourceDB"); the order is the order of every per-resource list.
class ResourceDB : public ItemDatabase<ResourceDB, Rsc> {
  GARRISON_CLASS(ResourceDB, engine::Component)
 public:
  static constexpr const char* kPath = "DB_GARN/ResourceDB";
  std::vector<Rsc> rscList;
  static constexpr auto kList = &ResourceDB::rscList;
};

/// The authored damage table ("DB_GARN/DamageTableDB"): two lists, read through the damage table.
class DamageTableDB : public Database<DamageTableDB> {
  GARRISON_CLASS(DamageTableDB, engine::Component)
 public:
  static constexpr const char* kPath = "DB_GARN/DamageTableDB";
  std::vector<ArmorType> armorTypeList;
  std::vector<DamageType> damageTypeList;
};

/// The creep templates ("DB_GARN/CreepDB").
class CreepDB : public ItemDatabase<CreepDB, engine::Ref<UnitCreep>> {
  GARRISON_CLASS(CreepDB, engine::Component)
 public:
  static constexpr const char* kPath = "DB_GARN/CreepDB";
  std::vector<engine::Ref<UnitCreep>> creepList;
  static constexpr auto kList = &CreepDB::creepList;

  /// The first stored creep, or null.
  static UnitCreep* GetFirstCreep();
};

}  // namespace game
