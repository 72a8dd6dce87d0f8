/*
 * Checks how the game reads its stored databases and how GARN hands their items out. The tests
 * write small JSON resources into a scratch assets folder, call GARN::InitDB, and compare
 * addresses to tell a shared item from a copy. The resources must be written before InitDB,
 * because the lists it finds on its first run are the ones it keeps. Other cases leave a database
 * out and expect an empty list plus a log line. The last fixture skips the scratch folder and
 * reads the shipped data.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/assets.h"
#include "game/build/unit_tower.h"
#include "game/combat/fps_weapon.h"
#include "game/core/databases.h"
#include "game/core/garn.h"
#include "game/game_fixture.h"
#include "game/waves/unit_creep.h"

namespace game {
namespace {

// Starts each test with an assets folder of its own, so a database exists only if the test wrote
// it.
class Databases : public game::test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    UseScratchAssets();
  }

  // The name serves both as object name and as unitName. It is pasted into the JSON without
  // escaping, so it must hold no quote or backslash.
  void WriteTower(const std::string& path, int prefabID, const std::string& name) {
    WriteResource(path, R"({"object": {"name": ")" + name +
                            R"(", "components": [{"class": "UnitTower", "prefabID": )" +
                            std::to_string(prefabID) + R"(, "unitName": ")" + name + R"("}]}})");
  }

  // Two towers, abilities with a repeated ID (the first one counts), one perk, one weapon.
  void WriteDatabases() {
    WriteTower("Towers/Gun", 3, "Gun");
    WriteTower("Towers/Missile", 7, "Missile");
    // Each entry names a template by path and component. The loaded list therefore points at the
    // UnitTower that Assets::Load returns for the same path, and the tests compare those two
    // pointers.
    WriteResource("DB_GARN/TowerDB", R"({"object": {"name": "TowerDB", "components": [{"class": "TowerDB",
      "towerList": [{"resource": "Towers/Gun", "component": "UnitTower"},
                    {"resource": "Towers/Missile", "component": "UnitTower"}]}]}})");
    WriteResource("DB_GARN/AbilityDB",
                  R"({"object": {"name": "AbilityDB", "components": [{"class": "AbilityDB",
      "abilityList": [{"ID": 0, "name": "Buff"}, {"ID": 1, "name": "Atom"}, {"ID": 1, "name": "Atom copy"}]}]}})");
    WriteResource("DB_GARN/PerkDB", R"({"object": {"name": "PerkDB", "components": [{"class": "PerkDB",
      "perkList": [{"ID": 5, "name": "Thick Walls"}]}]}})");
    // The only weapon has prefabID 2 but sits at index 0, so a lookup that mixed up ID and index
    // would show.
    WriteResource("Weapons/Rifle",
                  R"({"object": {"name": "Rifle", "components": [{"class": "FPSWeapon", "prefabID": 2}]}})");
    WriteResource("DB_GARN/FPSWeaponDB",
                  R"({"object": {"name": "FPSWeaponDB", "components": [{"class": "FPSWeaponDB",
      "weaponList": [{"resource": "Weapons/Rifle", "component": "FPSWeapon"}]}]}})");
  }
};

TEST_F(Databases, InitDBHoldsTheStoredListsAndLookupsReturnTheStoredItems) {
  WriteDatabases();
  GARN::InitDB();
  ASSERT_TRUE(GARN::init);
  // Equal addresses mean that GARN points at the very list the database class returns, so a change
  // made through either is seen through both.
  EXPECT_EQ(GARN::towerDBList, &TowerDB::Load());
  EXPECT_EQ(GARN::abilityDBList, &AbilityDB::Load());
  EXPECT_EQ(GARN::perkDBList, &PerkDB::Load());
  EXPECT_EQ(GARN::fpsWeaponDBList, &FPSWeaponDB::Load());

  UnitTower* missile = engine::Assets::Load<UnitTower>("Towers/Missile");
  EXPECT_EQ(GARN::GetDBTower(7), missile) << "the template itself, not a copy";
  EXPECT_EQ(GARN::GetDBTower(99), nullptr);
  EXPECT_EQ(GARN::GetDBFpsWeapon(2), engine::Assets::Load<FPSWeapon>("Weapons/Rifle"));
  // A list item exists at index 0, yet no weapon has the ID 0, so the answer is null.
  EXPECT_EQ(GARN::GetDBFpsWeapon(0), nullptr);
  ASSERT_NE(GARN::GetDBAbility(1), nullptr);
  // Index 1 is Atom and index 2 is Atom copy, both with ID 1. The search has to stop at the first
  // match.
  EXPECT_EQ(GARN::GetDBAbility(1), &AbilityDB::Load()[1]) << "the first ability with that ID";
  EXPECT_EQ(GARN::GetDBAbility(4), nullptr);
  // The perk with ID 5 is stored at index 0: asking for 5 finds it, and asking for 0 finds
  // nothing.
  EXPECT_EQ(GARN::GetDBPerk(5), &PerkDB::Load()[0]);
  EXPECT_EQ(GARN::GetDBPerk(0), nullptr);
}

TEST_F(Databases, ListGettersShareTheItemsButNotTheList) {
  WriteDatabases();
  GARN::InitDB();
  std::vector<engine::Ref<UnitTower>> towers = GARN::GetTowerDBList();
  ASSERT_EQ(towers.size(), 2u);
  EXPECT_EQ(towers[0].Get(), engine::Assets::Load<UnitTower>("Towers/Gun"));
  // Shortens only the local vector from two entries to one. The next getter call still gives two.
  towers.pop_back();
  EXPECT_EQ(GARN::GetTowerDBList().size(), 2u);

  // The vector is local, but its pointers lead to the stored abilities, so the new name written
  // through entry 0 shows up in AbilityDB::Load().
  std::vector<Ability*> abilities = GARN::GetAbilityDBList();
  ASSERT_EQ(abilities.size(), 3u);
  abilities[0]->name = "Rally";  // what a perk does to a database item
  EXPECT_EQ(AbilityDB::Load()[0].name, "Rally");
  EXPECT_EQ(GARN::GetPerkDBList().at(0), &PerkDB::Load()[0]);
  EXPECT_EQ(GARN::GetFpsWeaponDBList().size(), 1u);
}

TEST_F(Databases, LoadCloneGivesIndependentCopiesInOrder) {
  WriteDatabases();
  WriteResource("DB_GARN/ResourceDB",
                R"({"object": {"name": "ResourceDB", "components": [{"class": "ResourceDB",
    "rscList": [{"ID": 0, "name": "Gold", "value": 3}, {"ID": 1, "name": "Crystal"}]}]}})");
  std::vector<Rsc> resources = ResourceDB::LoadClone();
  ASSERT_EQ(resources.size(), 2u);
  // Compares by value: the copy has to start out equal to the stored item before the test changes
  // it.
  EXPECT_EQ(resources[0], ResourceDB::Load()[0]);
  EXPECT_EQ(resources[1].name, "Crystal");
  // The stored Gold keeps its value of 3 after the copy is set to 50, so a game can spend from its
  // copy without touching the database.
  resources[0].value = 50;
  EXPECT_EQ(ResourceDB::Load()[0].value, 3);

  std::vector<Ability> abilities = AbilityDB::LoadClone();
  ASSERT_EQ(abilities.size(), 3u);
  abilities[1].name = "Changed";
  EXPECT_EQ(AbilityDB::Load()[1].name, "Atom");
  std::vector<Perk> perks = PerkDB::LoadClone();
  ASSERT_EQ(perks.size(), 1u);
  // There is one perk in each list, and the two addresses differ, so the clone holds an object of
  // its own.
  EXPECT_NE(&perks[0], &PerkDB::Load()[0]);
}

TEST_F(Databases, ASecondInitDBKeepsTheListsOfTheFirst) {
  WriteDatabases();
  GARN::InitDB();
  auto* firstTowers = GARN::towerDBList;
  // The null works as a marker: if the second InitDB loaded anything again, this pointer would no
  // longer be null at the end.
  GARN::abilityDBList = nullptr;  // would be filled again by a reload
  GARN::InitDB();
  EXPECT_EQ(GARN::towerDBList, firstTowers);
  EXPECT_EQ(GARN::abilityDBList, nullptr);
}

TEST_F(Databases, AMissingDatabaseIsLoggedWithItsPathAndReadAsEmpty) {
  GARN::InitDB();  // the scratch assets folder holds no database at all
  // The flag is set even though nothing was found, so a missing database does not count as a
  // failed initialization.
  EXPECT_TRUE(GARN::init);
  EXPECT_TRUE(GARN::GetTowerDBList().empty());
  EXPECT_TRUE(GARN::GetAbilityDBList().empty());
  EXPECT_TRUE(GARN::GetPerkDBList().empty());
  EXPECT_TRUE(GARN::GetFpsWeaponDBList().empty());
  EXPECT_EQ(GARN::GetDBTower(0), nullptr);
  for (const char* path : {"DB_GARN/TowerDB", "DB_GARN/AbilityDB", "DB_GARN/PerkDB", "DB_GARN/FPSWeaponDB"}) {
    std::string line = std::string("Database ") + path + " is missing: read as an empty list";
    // InitDB and the getters have both run by now. A count of exactly 1 shows that repeated reads
    // of a missing database do not repeat its line.
    EXPECT_EQ(log.Count(line), 1) << line;
  }
  EXPECT_TRUE(ResourceDB::LoadClone().empty());
  EXPECT_TRUE(CreepDB::Load().empty());
  // With no creep stored there is no first one, and callers get null instead of an access past the
  // end of the list.
  EXPECT_EQ(CreepDB::GetFirstCreep(), nullptr);
  EXPECT_TRUE(log.Contains("Database DB_GARN/ResourceDB is missing: read as an empty list"));

  // What a reader did to the empty list does not reach the next reader.
  ResourceDB::Load().push_back(Rsc{});
  // Load hands out a list that can be changed, so the empty list has to be emptied again before it
  // goes to the next caller.
  EXPECT_TRUE(ResourceDB::Load().empty());
}

TEST_F(Databases, AResourceWithoutItsDatabaseComponentReadsAsEmpty) {
  // The resource can be found but carries no component. LoadDB gives null, and the log line
  // differs from the one for a missing resource.
  WriteResource("DB_GARN/PerkDB", R"({"object": {"name": "PerkDB"}})");
  EXPECT_EQ(PerkDB::LoadDB(), nullptr);
  EXPECT_TRUE(PerkDB::LoadClone().empty());
  EXPECT_TRUE(log.Contains("Database DB_GARN/PerkDB has no PerkDB component: read as an empty list"));
}

// Runner is written to disk first but Brute is listed first, so the order inside creepList
// decides.
TEST_F(Databases, TheFirstCreepIsTheFirstStoredTemplate) {
  WriteResource("Creeps/Runner", R"({"object": {"name": "Runner", "components": [{"class": "UnitCreep"}]}})");
  WriteResource("Creeps/Brute", R"({"object": {"name": "Brute", "components": [{"class": "UnitCreep"}]}})");
  WriteResource("DB_GARN/CreepDB", R"({"object": {"name": "CreepDB", "components": [{"class": "CreepDB",
    "creepList": [{"resource": "Creeps/Brute", "component": "UnitCreep"},
                  {"resource": "Creeps/Runner", "component": "UnitCreep"}]}]}})");
  EXPECT_EQ(CreepDB::GetFirstCreep(), engine::Assets::Load<UnitCreep>("Creeps/Brute"));
}

// The shipped databases: every one loads with its component, the damage table is complete and
// the resource list has the two currencies.
class ShippedDatabases : public engine::SceneFixture {};

TEST_F(ShippedDatabases, AllSevenLoadAndTheDamageTableGivesEveryArmorTypeAModifierPerDamageType) {
  EXPECT_NE(TowerDB::LoadDB(), nullptr);
  EXPECT_NE(AbilityDB::LoadDB(), nullptr);
  EXPECT_NE(PerkDB::LoadDB(), nullptr);
  EXPECT_NE(FPSWeaponDB::LoadDB(), nullptr);
  EXPECT_NE(CreepDB::LoadDB(), nullptr);
  ASSERT_NE(ResourceDB::LoadDB(), nullptr);
  ASSERT_NE(DamageTableDB::LoadDB(), nullptr);

  const std::vector<Rsc>& resources = ResourceDB::Load();
  ASSERT_EQ(resources.size(), 2u);
  // In the shipped data each ID equals its index, so the two currencies are 0 and 1, and each
  // needs a name.
  for (std::size_t i = 0; i < resources.size(); ++i) {
    EXPECT_EQ(resources[i].ID, static_cast<int>(i));
    EXPECT_FALSE(resources[i].name.empty());
  }

  DamageTableDB* table = DamageTableDB::LoadDB();
  ASSERT_EQ(table->damageTypeList.size(), 4u);
  ASSERT_EQ(table->armorTypeList.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(table->damageTypeList[i].ID, static_cast<int>(i));
    EXPECT_EQ(table->armorTypeList[i].ID, static_cast<int>(i));
    // One modifier for each of the four damage types, which makes 4 x 4 = 16 values for the table.
    EXPECT_EQ(table->armorTypeList[i].modifiers.size(), 4u) << table->armorTypeList[i].name;
  }
  // A missing database or component would have left a line here, so an empty log confirms that the
  // loads above were quiet.
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace game
