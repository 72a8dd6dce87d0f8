#pragma once
// The numbered items the databases list: resources, and the damage and armor types that index the
// damage table.

#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace game {

/// Base of every item listed by number: resources, damage and armor types, abilities, perks.
struct GARNItem {
  GARRISON_RECORD(GARNItem)
  int ID = 0;  // item number; for damage and armor types also the index into the damage table
  std::string name;
  engine::Sprite icon;

  friend bool operator==(const GARNItem&, const GARNItem&) = default;
};

/// One resource type and an amount of it.
struct Rsc : GARNItem {
  GARRISON_RECORD(Rsc)
  int value = 0;

  /// A copy with the same ID, name, icon and amount.
  Rsc Clone() const;
  /// Same resource type: ID, name and icon equal; the amount is not compared.
  bool IsMatch(const Rsc& other) const;
  friend bool operator==(const Rsc&, const Rsc&) = default;
};

/// Common base of damage and armor types.
struct DAType : GARNItem {
  GARRISON_RECORD(DAType)
  std::string desp;  // description text
  friend bool operator==(const DAType&, const DAType&) = default;
};

/// A kind of damage; its ID is the column of the damage table.
struct DamageType : DAType {
  GARRISON_RECORD(DamageType)
  friend bool operator==(const DamageType&, const DamageType&) = default;
};

/// A kind of armor; its modifiers are the damage multipliers against it, indexed by damage type.
struct ArmorType : DAType {
  GARRISON_RECORD(ArmorType)
  std::vector<float> modifiers;
  friend bool operator==(const ArmorType&, const ArmorType&) = default;
};

/// Registers the item base's fields on a derived record or class (reflection lists base fields
/// first).
template <class C>
void RegisterGARNItemFields(engine::TypeBuilder<C>& r) {
  r.Field("ID", &C::ID);
  r.Field("name", &C::name);
  r.Field("icon", &C::icon);
}

}  // namespace game
