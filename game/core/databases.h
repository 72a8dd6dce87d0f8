#pragma once
// The item databases: each is a template at a fixed resource path whose root carries one of these
// components. The lists are the templates' own, so changes made to them (upgrades, perks) are seen
// by every later reader. A database missing altogether is logged as an error naming its path and
// reads as an empty list.

#include <vector>

#include "engine/core/component.h"
#include "game/core/ability.h"
#include "game/core/garn_item.h"
#include "game/core/perk.h"

namespace game {

class UnitTower;
class UnitCreep;
class FPSWeapon;

/// The tower templates ("DB_GARN/TowerDB").
class TowerDB : public engine::Component {
  GARRISON_CLASS(TowerDB, engine::Component)
 public:
  static constexpr const char* kPath = "DB_GARN/TowerDB";
  std::vector<engine::Ref<UnitTower>> towerList;

  /// The stored list itself.
  static std::vector<engine::Ref<UnitTower>>& Load();
  static TowerDB* LoadDB();
};

/// The abilities ("DB_GARN/AbilityDB").
class AbilityDB : public engine::Component {
  GARRISON_CLASS(AbilityDB, engine::Component)
 public:
  static constexpr const char* kPath = "DB_GARN/AbilityDB";
  std::vector<Ability> abilityList;

  static std::vector<Ability>& Load();
  static AbilityDB* LoadDB();
  /// A clone of every stored ability, in order.
  static std::vector<Ability> LoadClone();
};

/// The perks ("DB_GARN/PerkDB").
class PerkDB : public engine::Component {
  GARRISON_CLASS(PerkDB, engine::Component)
 public:
  static constexpr const char* kPath = "DB_GARN/PerkDB";
  std::vector<Perk> perkList;

  static std::vector<Perk>& Load();
  static PerkDB* LoadDB();
  /// A clone of every stored perk, in order.
  static std::vector<Perk> LoadClone();
};

/// The first-person weapon templates ("DB_GARN/FPSWeaponDB").
class FPSWeaponDB : public engine::Component {
  GARRISON_CLASS(FPSWeaponDB, engine::Component)
 public:
  static constexpr const char* kPath = "DB_GARN/FPSWeaponDB";
  std::vector<engine::Ref<FPSWeapon>> weaponList;

  static std::vector<engine::Ref<FPSWeapon>>& Load();
  static FPSWeaponDB* LoadDB();
};

/// The resource types ("DB_GARN/ResourceDB"); the order is the order of every per-resource list.
class ResourceDB : public engine::Component {
  GARRISON_CLASS(ResourceDB, engine::Component)
 public:
  static constexpr const char* kPath = "DB_GARN/ResourceDB";
  std::vector<Rsc> rscList;

  static std::vector<Rsc>& Load();
  static ResourceDB* LoadDB();
  /// A clone of every stored resource, in order.
  static std::vector<Rsc> LoadClone();
};

/// The authored damage table ("DB_GARN/DamageTableDB").
class DamageTableDB : public engine::Component {
  GARRISON_CLASS(DamageTableDB, engine::Component)
 public:
  static constexpr const char* kPath = "DB_GARN/DamageTableDB";
  std::vector<ArmorType> armorTypeList;
  std::vector<DamageType> damageTypeList;

  static DamageTableDB* LoadDB();
};

/// The creep templates ("DB_GARN/CreepDB").
class CreepDB : public engine::Component {
  GARRISON_CLASS(CreepDB, engine::Component)
 public:
  static constexpr const char* kPath = "DB_GARN/CreepDB";
  std::vector<engine::Ref<UnitCreep>> creepList;

  static std::vector<engine::Ref<UnitCreep>>& Load();
  static CreepDB* LoadDB();
  /// The first stored creep, or null.
  static UnitCreep* GetFirstCreep();
};

}  // namespace game
