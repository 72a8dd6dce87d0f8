/*
 * Copies and compares resources, and registers the item records' fields with reflection, the
 * shared ones before a record's own.
 */
#include "game/core/garn_item.h"

namespace game {

Rsc Rsc::Clone() const { return *this; }

// Amounts of 5 and 20 match if the type does; the same ID under another name does not.
bool Rsc::IsMatch(const Rsc& other) const {
  return ID == other.ID && name == other.name && icon == other.icon;
}

GARRISON_REGISTER_RECORD(GARNItem) { RegisterGARNItemFields(r); }

GARRISON_REGISTER_RECORD(Rsc) {
  RegisterGARNItemFields(r);
  r.Field("value", &Rsc::value);
}

GARRISON_REGISTER_RECORD(DAType) {
  RegisterGARNItemFields(r);
  r.Field("desp", &DAType::desp);
}

GARRISON_REGISTER_RECORD(DamageType) {
  RegisterGARNItemFields(r);
  r.Field("desp", &DamageType::desp);
}

GARRISON_REGISTER_RECORD(ArmorType) {
  RegisterGARNItemFields(r);
  r.Field("desp", &ArmorType::desp);
  r.Field("modifiers", &ArmorType::modifiers);
}

}  // namespace game
