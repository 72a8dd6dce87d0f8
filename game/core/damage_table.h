#pragma once
// The damage-type x armor-type multipliers, shared by the whole game. A level's DamageTable
// component points the table at the authored database when it is created; a level without one
// keeps the table empty, so every multiplier reads 1.

#include <vector>

#include "engine/core/component.h"
#include "game/core/garn_item.h"

namespace game {

class DamageTableDB;

/// The scene component that owns the damage table.
class DamageTable : public engine::Component {
  GARRISON_CLASS(DamageTable, engine::Component)
 public:
  void OnCreate() override;

  /// The multiplier for a hit of damage type dmgID on armor type armorID; 1 for a type the table
  /// lacks, and for a damage type an armor type's modifier list is too short to cover.
  static float GetModifier(int armorID, int dmgID);
  /// The type with that index, or null (logged) when there is none.
  static ArmorType* GetArmorTypeInfo(int ID);
  static DamageType* GetDamageTypeInfo(int ID);
  /// The shared lists themselves (the database's, once a level has loaded it).
  static std::vector<ArmorType>& GetAllArmorType();
  static std::vector<DamageType>& GetAllDamageType();
};

}  // namespace game
