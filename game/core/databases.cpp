#include "game/core/databases.h"

#include <string>

#include "engine/assets/assets.h"
#include "engine/core/log.h"

namespace game {

namespace {

// The database component on the template at path; a missing template or component is logged
// every time it is asked for, since each reader then works with nothing.
template <class DB>
DB* FindDatabase() {
  engine::SceneObject* object = engine::Assets::Load(DB::kPath);
  if (!object) {
    engine::Log::Error(std::string("Database ") + DB::kPath + " is missing: read as an empty list");
    return nullptr;
  }
  DB* db = object->Get<DB>();
  if (!db) {
    engine::Log::Error(std::string("Database ") + DB::kPath + " has no " + DB::StaticClass().name +
                       " component: read as an empty list");
  }
  return db;
}

// What a missing database reads as: a list emptied on every read, so a caller that changed it
// last time does not leak into the next.
template <class List>
List& EmptyList() {
  static List empty;
  empty.clear();
  return empty;
}

template <class Item>
std::vector<Item> CloneAll(const std::vector<Item>& list) {
  std::vector<Item> clones;
  clones.reserve(list.size());
  for (const Item& item : list) clones.push_back(item.Clone());
  return clones;
}

}  // namespace

TowerDB* TowerDB::LoadDB() { return FindDatabase<TowerDB>(); }
std::vector<engine::Ref<UnitTower>>& TowerDB::Load() {
  TowerDB* db = LoadDB();
  return db ? db->towerList : EmptyList<std::vector<engine::Ref<UnitTower>>>();
}

AbilityDB* AbilityDB::LoadDB() { return FindDatabase<AbilityDB>(); }
std::vector<Ability>& AbilityDB::Load() {
  AbilityDB* db = LoadDB();
  return db ? db->abilityList : EmptyList<std::vector<Ability>>();
}
std::vector<Ability> AbilityDB::LoadClone() {
  AbilityDB* db = LoadDB();
  return db ? CloneAll(db->abilityList) : std::vector<Ability>{};
}

PerkDB* PerkDB::LoadDB() { return FindDatabase<PerkDB>(); }
std::vector<Perk>& PerkDB::Load() {
  PerkDB* db = LoadDB();
  return db ? db->perkList : EmptyList<std::vector<Perk>>();
}
std::vector<Perk> PerkDB::LoadClone() {
  PerkDB* db = LoadDB();
  return db ? CloneAll(db->perkList) : std::vector<Perk>{};
}

FPSWeaponDB* FPSWeaponDB::LoadDB() { return FindDatabase<FPSWeaponDB>(); }
std::vector<engine::Ref<FPSWeapon>>& FPSWeaponDB::Load() {
  FPSWeaponDB* db = LoadDB();
  return db ? db->weaponList : EmptyList<std::vector<engine::Ref<FPSWeapon>>>();
}

ResourceDB* ResourceDB::LoadDB() { return FindDatabase<ResourceDB>(); }
std::vector<Rsc>& ResourceDB::Load() {
  ResourceDB* db = LoadDB();
  return db ? db->rscList : EmptyList<std::vector<Rsc>>();
}
std::vector<Rsc> ResourceDB::LoadClone() {
  ResourceDB* db = LoadDB();
  return db ? CloneAll(db->rscList) : std::vector<Rsc>{};
}

DamageTableDB* DamageTableDB::LoadDB() { return FindDatabase<DamageTableDB>(); }

CreepDB* CreepDB::LoadDB() { return FindDatabase<CreepDB>(); }
std::vector<engine::Ref<UnitCreep>>& CreepDB::Load() {
  CreepDB* db = LoadDB();
  return db ? db->creepList : EmptyList<std::vector<engine::Ref<UnitCreep>>>();
}

// Scenarios read the stored lists as values. The databases of templates (towers, creeps,
// weapons) are registered beside their items, whose classes the registration names.
GARRISON_REGISTER(AbilityDB) {
  r.Field("abilityList", &AbilityDB::abilityList);
  r.StaticOp(
      "Load", +[] { return AbilityDB::Load(); });
  r.StaticOp("LoadDB", &AbilityDB::LoadDB);
  r.StaticOp("LoadClone", &AbilityDB::LoadClone);
}

GARRISON_REGISTER(PerkDB) {
  r.Field("perkList", &PerkDB::perkList);
  r.StaticOp(
      "Load", +[] { return PerkDB::Load(); });
  r.StaticOp("LoadDB", &PerkDB::LoadDB);
  r.StaticOp("LoadClone", &PerkDB::LoadClone);
}

GARRISON_REGISTER(ResourceDB) {
  r.Field("rscList", &ResourceDB::rscList);
  r.StaticOp(
      "Load", +[] { return ResourceDB::Load(); });
  r.StaticOp("LoadDB", &ResourceDB::LoadDB);
  r.StaticOp("LoadClone", &ResourceDB::LoadClone);
}

GARRISON_REGISTER(DamageTableDB) {
  r.Field("armorTypeList", &DamageTableDB::armorTypeList);
  r.Field("damageTypeList", &DamageTableDB::damageTypeList);
  r.StaticOp("LoadDB", &DamageTableDB::LoadDB);
}

}  // namespace game
