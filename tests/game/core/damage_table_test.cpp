/*
 * Checks how DamageTable looks up the modifier for an armor type and a damage type, using a small
 * database written for the test so that the numbers are known. A DamageTable component in the
 * level makes the database available to the static lookups, so both have to be in place for real
 * values. Without either one the lists are empty and each pair reads as 1.
 */
#include <gtest/gtest.h>

#include "engine/core/static_reset.h"
#include "game/core/damage_table.h"
#include "game/core/databases.h"
#include "game/game_fixture.h"

namespace game {
namespace {

// Two armor types, three damage types; the second armor type's modifiers stop short of the
// third damage type.
constexpr const char* kSmallTable = R"({"object": {"name": "DamageTableDB", "components": [
  {"class": "DamageTableDB",
   "damageTypeList": [{"ID": 0, "name": "Kinetic"}, {"ID": 1, "name": "Explosive"}, {"ID": 2, "name": "Energy"}],
   "armorTypeList": [{"ID": 0, "name": "Light", "modifiers": [1.25, 0.75, 1.1]},
                     {"ID": 1, "name": "Heavy", "modifiers": [0.6, 1.4]}]}]}})";

class DamageTableTest : public game::test::GameFixture {
 protected:
  void LoadLevelWithTable() {
    // Written before the level is loaded, so that the component finds the database when it looks
    // for it.
    WriteResource("DB_GARN/DamageTableDB", kSmallTable);
    ASSERT_TRUE(LoadObjects(R"([{"name": "Level", "components": [{"class": "DamageTable"}]}])"));
  }
};

TEST_F(DamageTableTest, ModifierLookupsClampNegativesAndReadOneOutsideTheTable) {
  LoadLevelWithTable();
  struct Case {
    int armor, damage;
    float expected;
  };
  // The armor type picks the row and the damage type the position in its modifiers: {0, 1} is
  // Light against Explosive, 0.75.
  const Case cases[] = {
      {0, 0, 1.25f}, {0, 1, 0.75f}, {0, 2, 1.1f},
      {1, 0, 0.6f},  {1, 1, 1.4f},  {-3, 1, 0.75f},  // a negative armor type reads armor type 0
      {1, -2, 0.6f},                                 // a negative damage type reads damage type 0
      {2, 1, 1},                                     // only two armor types
      {0, 3, 1},                                     // only three damage types
      {1, 2, 1},  // Heavy has no modifier for Energy: it reads as no change
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(DamageTable::GetModifier(c.armor, c.damage), c.expected) << c.armor << ", " << c.damage;
  }
}

TEST_F(DamageTableTest, TypeInfoIsTheDatabaseEntryOrNullWithTheLoggedReason) {
  LoadLevelWithTable();
  ASSERT_NE(DamageTable::GetArmorTypeInfo(1), nullptr);
  EXPECT_EQ(DamageTable::GetArmorTypeInfo(1)->name, "Heavy");
  EXPECT_EQ(DamageTable::GetDamageTypeInfo(2)->name, "Energy");
  EXPECT_EQ(log.Count("ArmorType requested does not exist"), 0);

  EXPECT_EQ(DamageTable::GetArmorTypeInfo(2), nullptr);
  // Unlike GetModifier, the info lookups do not turn a negative type into 0: it counts as missing
  // and is logged like one past the end.
  EXPECT_EQ(DamageTable::GetArmorTypeInfo(-1), nullptr);
  EXPECT_EQ(log.Count("ArmorType requested does not exist"), 2);
  EXPECT_EQ(DamageTable::GetDamageTypeInfo(3), nullptr);
  EXPECT_EQ(DamageTable::GetDamageTypeInfo(-1), nullptr);
  EXPECT_EQ(log.Count("DamageType requested does not exist"), 2);
}

TEST_F(DamageTableTest, TheSharedListsAreTheDatabaseListsSoEditsToTheDatabaseAreSeen) {
  LoadLevelWithTable();
  DamageTableDB* db = DamageTableDB::LoadDB();
  ASSERT_NE(db, nullptr);
  // Comparing addresses proves that these are the same lists and not equal copies.
  EXPECT_EQ(&DamageTable::GetAllArmorType(), &db->armorTypeList);
  EXPECT_EQ(&DamageTable::GetAllDamageType(), &db->damageTypeList);
  // Changed through the database alone; the lookup below returns 0.5 instead of 0.6 without a
  // reload.
  db->armorTypeList[1].modifiers[0] = 0.5f;
  EXPECT_FLOAT_EQ(DamageTable::GetModifier(1, 0), 0.5f);
}

TEST_F(DamageTableTest, ALevelWithoutADamageTableTreatsEveryHitAlike) {
  // The database exists but no component in the level brings it in. Had it been used, the modifier
  // below would be 0.6.
  WriteResource("DB_GARN/DamageTableDB", kSmallTable);
  ASSERT_TRUE(LoadObjects(R"([{"name": "Level"}])"));
  EXPECT_TRUE(DamageTable::GetAllArmorType().empty());
  EXPECT_FLOAT_EQ(DamageTable::GetModifier(1, 0), 1);
  EXPECT_EQ(DamageTable::GetArmorTypeInfo(0), nullptr);
  EXPECT_TRUE(log.Contains("ArmorType requested does not exist"));
}

TEST_F(DamageTableTest, AMissingDatabaseLeavesTheTableEmptyAndSaysWhere) {
  UseScratchAssets();
  // Here it is the other way round: the component is present but no database has been written, and
  // the level still loads.
  ASSERT_TRUE(LoadObjects(R"([{"name": "Level", "components": [{"class": "DamageTable"}]}])"));
  EXPECT_FLOAT_EQ(DamageTable::GetModifier(1, 0), 1);
  EXPECT_TRUE(DamageTable::GetAllDamageType().empty());
  EXPECT_TRUE(log.Contains("Database DB_GARN/DamageTableDB is missing: read as an empty list"));
}

TEST_F(DamageTableTest, TheTableOfALevelFromAnEarlierWorldIsForgotten) {
  LoadLevelWithTable();
  // Shows that the table was in use beforehand, so the value of 1 at the end is due to the reset.
  EXPECT_FLOAT_EQ(DamageTable::GetModifier(1, 0), 0.6f);
  engine::StaticReset::ResetAll();  // as every test and scenario start does
  EXPECT_TRUE(DamageTable::GetAllArmorType().empty());
  EXPECT_FLOAT_EQ(DamageTable::GetModifier(1, 0), 1);
}

}  // namespace
}  // namespace game
