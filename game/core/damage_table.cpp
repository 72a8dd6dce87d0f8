/*
 * Looks up damage multipliers by armor and damage index in lists owned by the loaded database.
 * OnCreate points the shared source at that database, and the static lookups reach it through
 * GetAllArmorType and GetAllDamageType, which hand out empty static lists while the source is
 * null. An index is a position in its list.
 */
#include "game/core/damage_table.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "game/core/databases.h"

namespace game {

namespace {

// The table reads through to the database it was pointed at, so edits to the database are seen
// and a database gone with its world reads as an empty table.
engine::Ref<DamageTableDB>& Source() {
  // Built on the first call, so it is ready whichever static initialiser asks first.
  static engine::Ref<DamageTableDB> source;
  return source;
}

std::vector<ArmorType>& NoArmorTypes() {
  static std::vector<ArmorType> empty;
  return empty;
}

std::vector<DamageType>& NoDamageTypes() {
  static std::vector<DamageType> empty;
  return empty;
}

const engine::StaticReset resetDamageTable([] {
  Source().Reset();
  // The fallback lists go out as mutable references, so entries a caller added to them are dropped
  // here.
  NoArmorTypes().clear();
  NoDamageTypes().clear();
});

}  // namespace

void DamageTable::OnCreate() { Source() = DamageTableDB::LoadDB(); }

std::vector<ArmorType>& DamageTable::GetAllArmorType() {
  DamageTableDB* db = Source().Get();
  return db ? db->armorTypeList : NoArmorTypes();
}

std::vector<DamageType>& DamageTable::GetAllDamageType() {
  DamageTableDB* db = Source().Get();
  return db ? db->damageTypeList : NoDamageTypes();
}

float DamageTable::GetModifier(int armorID, int dmgID) {
  // A negative index counts as 0 here, while the Info lookups below refuse it: GetModifier(-1, 2)
  // reads modifier 2 of the first armor type.
  armorID = std::max(armorID, 0);
  dmgID = std::max(dmgID, 0);
  const std::vector<ArmorType>& armorTypes = GetAllArmorType();
  if (static_cast<std::size_t>(armorID) >= armorTypes.size()) return 1;
  if (static_cast<std::size_t>(dmgID) >= GetAllDamageType().size()) return 1;
  const std::vector<float>& modifiers = armorTypes[armorID].modifiers;
  // With 4 damage types but only 2 modifiers on this armor type, dmgID 3 passes the check above
  // and gets 1 here.
  if (static_cast<std::size_t>(dmgID) >= modifiers.size()) return 1;
  return modifiers[dmgID];
}

ArmorType* DamageTable::GetArmorTypeInfo(int ID) {
  std::vector<ArmorType>& list = GetAllArmorType();
  if (ID < 0 || static_cast<std::size_t>(ID) >= list.size()) {
    engine::Log::Info("ArmorType requested does not exist");
    return nullptr;
  }
  // Points into the vector itself, so growing or shrinking the list can leave it dangling.
  return &list[ID];
}

DamageType* DamageTable::GetDamageTypeInfo(int ID) {
  std::vector<DamageType>& list = GetAllDamageType();
  if (ID < 0 || static_cast<std::size_t>(ID) >= list.size()) {
    engine::Log::Info("DamageType requested does not exist");
    return nullptr;
  }
  return &list[ID];
}

GARRISON_REGISTER(DamageTable) {
  r.StaticOp("GetModifier", &DamageTable::GetModifier);
  // Scenarios read the lists as values.
  r.StaticOp(
      "GetAllArmorType", +[] { return DamageTable::GetAllArmorType(); });
  r.StaticOp(
      "GetAllDamageType", +[] { return DamageTable::GetAllDamageType(); });
}

}  // namespace game
