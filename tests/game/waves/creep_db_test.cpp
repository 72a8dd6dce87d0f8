/*
 * Checks the creep templates that CreepDB::Load returns as plain data, without spawning or moving
 * a creep. The first test walks the list, holds each template to a common set of required fields,
 * and gathers names, numbers, icons and looks so that a clash between two kinds or a changed order
 * shows up. Look feeds it by collecting the models of a creep and its children. The second test
 * fetches single kinds by unitName and checks the fields that set them apart. Both load a level
 * through the fixture before they read the database.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/scene_object.h"
#include "engine/display/model.h"
#include "engine/physics/colliders.h"
#include "game/core/damage_table.h"
#include "game/core/databases.h"
#include "game/fx/stun_check.h"
#include "game/game_fixture.h"
#include "game/waves/unit_creep.h"

namespace game::test {
namespace {

using ShippedCreeps = GameFixture;

// Every Model drawn for the creep, with its colour: the way a player tells the kinds apart.
std::vector<engine::Model*> Look(engine::SceneObject& obj) {
  // Goes depth first: the object's own model, then each child's in child order. The order matters
  // because the caller joins the result into one string and compares strings.
  std::vector<engine::Model*> out;
  if (auto* m = obj.Get<engine::Model>()) out.push_back(m);
  for (std::size_t i = 0; i < obj.ChildCount(); ++i) {
    std::vector<engine::Model*> sub = Look(*obj.Child(i));
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

TEST_F(ShippedCreeps, EveryTemplateIsATargetableCreepWithItsOwnNumberIconAndLook) {
  ASSERT_TRUE(LoadObjects(R"([{"name": "Level"}])"));
  // The database order is what waves and saves rely on: new kinds only ever go at the end.
  const std::vector<std::string> order{"Runner", "Brute", "Flyer",    "Splitter",    "Mini",   "Boss",
                                       "Gunner", "Medic", "Shielded", "Regenerator", "Phantom"};
  std::vector<std::string> names;
  std::set<int> ids;
  std::set<std::string> icons;
  std::set<std::string> looks;
  for (const engine::Ref<UnitCreep>& ref : CreepDB::Load()) {
    UnitCreep* creep = ref.Get();
    // Fatal, unlike most checks here, because every later line of the loop body dereferences the
    // pointer.
    ASSERT_NE(creep, nullptr);
    SCOPED_TRACE(creep->unitName);
    names.push_back(creep->unitName);
    // insert().second is false when the value was already in the set, so the second holder of a
    // number is the one reported. The icon and look checks work the same way.
    EXPECT_TRUE(ids.insert(creep->prefabID).second) << "prefabID " << creep->prefabID << " is taken";
    EXPECT_GE(creep->prefabID, 0);
    EXPECT_NE(creep->Object().Get<engine::Collider>(), nullptr) << "shots and range checks need a collider";
    EXPECT_TRUE(creep->targetPoint);
    EXPECT_GT(creep->hitThreshold, 0);
    EXPECT_TRUE(creep->destroyedEffObj);
    // Fatal because stats[0] is read next, and indexing an empty vector is undefined.
    ASSERT_FALSE(creep->stats.empty());
    EXPECT_GT(creep->stats[0].hit, 0);
    EXPECT_GT(creep->defaultHP, 0);
    EXPECT_EQ(creep->valueRscMin.size(), creep->valueRscMax.size());

    ASSERT_TRUE(creep->iconSprite);
    EXPECT_TRUE(icons.insert(creep->iconSprite.name).second) << "icon shared with another kind";
    EXPECT_TRUE(
        std::filesystem::exists(engine::Assets::Root() + "/sprites/" + creep->iconSprite.name + ".png"))
        << creep->iconSprite.name;

    std::vector<engine::Model*> models = Look(creep->Object());
    ASSERT_FALSE(models.empty()) << "nothing to draw";
    // One segment per model: mesh number, a colon, red, green and blue, then a semicolon. A creep
    // with two models gives two segments. Size and position are left out, so kinds that differ
    // only in those count as alike.
    std::string look;
    for (engine::Model* m : models) {
      look += std::to_string(static_cast<int>(m->mesh)) + ":" + std::to_string(m->color.r) + "," +
              std::to_string(m->color.g) + "," + std::to_string(m->color.b) + ";";
    }
    EXPECT_TRUE(looks.insert(look).second) << "looks like another kind";
  }
  // Comparing the full lists catches a missing, an extra and a moved kind alike.
  EXPECT_EQ(names, order);
  // Leaves out the first letter so that both "Error" and "error" match.
  EXPECT_FALSE(log.Contains("rror"));
}

TEST_F(ShippedCreeps, EachKindCarriesWhatItsBehaviourNeeds) {
  ASSERT_TRUE(LoadObjects(R"([{"name": "Level"}])"));
  // Returns null after recording a non-fatal failure, since a fatal assertion cannot be used in a
  // lambda that returns a value. Each caller therefore asserts the pointer before using it.
  auto kind = [](const std::string& name) -> UnitCreep* {
    for (const engine::Ref<UnitCreep>& ref : CreepDB::Load())
      if (ref && ref->unitName == name) return ref.Get();
    ADD_FAILURE() << "no " << name;
    return nullptr;
  };

  UnitCreep* flyer = kind("Flyer");
  ASSERT_TRUE(flyer);
  EXPECT_TRUE(flyer->flying);

  UnitCreep* splitter = kind("Splitter");
  ASSERT_TRUE(splitter && splitter->spawnUponDestroyed);
  EXPECT_EQ(splitter->spawnUponDestroyed->unitName, "Mini");
  EXPECT_EQ(splitter->spawnUponDestroyedCount, 3);

  UnitCreep* gunner = kind("Gunner");
  ASSERT_TRUE(gunner);
  EXPECT_EQ(gunner->type, CreepType_::Offense);
  EXPECT_TRUE(gunner->stopToAttack);
  EXPECT_TRUE(gunner->stats[0].shootObject);
  EXPECT_GT(gunner->stats[0].range, 0);
  EXPECT_GT(gunner->stats[0].damageMax, 0);
  EXPECT_TRUE(gunner->turretObject);
  ASSERT_FALSE(gunner->shootPoints.empty());
  EXPECT_NE(gunner->shootPoints[0].Get(), &gunner->Object()) << "it fires from its barrel";

  UnitCreep* medic = kind("Medic");
  ASSERT_TRUE(medic);
  EXPECT_EQ(medic->type, CreepType_::Support);
  EXPECT_GT(medic->stats[0].buff.regenHP, 0);
  EXPECT_GT(medic->stats[0].buff.dodgeBuff, 0);
  EXPECT_GT(medic->stats[0].range, 0);
  EXPECT_TRUE(medic->stats[0].effectObject);

  UnitCreep* shielded = kind("Shielded");
  ASSERT_TRUE(shielded);
  EXPECT_GT(shielded->defaultShield, 0);
  // The template has to start with a full shield, not just a maximum above zero.
  EXPECT_EQ(shielded->shield, shielded->defaultShield);
  EXPECT_GT(shielded->shieldRegenRate, 0);
  EXPECT_GT(shielded->shieldStaggerDuration, 0);
  StunCheck* status = nullptr;
  // Looks at direct children only and stops at the first StunCheck found.
  for (std::size_t i = 0; i < shielded->Object().ChildCount() && !status; ++i)
    status = shielded->Object().Child(i)->Get<StunCheck>();
  ASSERT_TRUE(status) << "a status display on a child of the creep";
  EXPECT_TRUE(status->ShieldFx);

  UnitCreep* regenerator = kind("Regenerator");
  ASSERT_TRUE(regenerator);
  EXPECT_GT(regenerator->HPRegenRate, 0);
  EXPECT_GT(regenerator->HPStaggerDuration, 0);

  UnitCreep* phantom = kind("Phantom");
  ASSERT_TRUE(phantom);
  EXPECT_GT(phantom->dodgeChance, 0);
  EXPECT_LT(phantom->dodgeChance, 1);
  EXPECT_TRUE(phantom->immuneToCrit);
  EXPECT_TRUE(phantom->immuneToStun);
  // Copied out before the next load, so nothing below reads the creep once the second level has
  // been loaded.
  int phantomArmor = phantom->armorType;
  ASSERT_TRUE(LoadObjects(R"([{"name": "Level", "components": [{"class": "DamageTable"}]}])"));
  ArmorType* armor = DamageTable::GetArmorTypeInfo(phantomArmor);
  ASSERT_TRUE(armor);
  EXPECT_EQ(armor->name, "Ethereal");
}

}  // namespace
}  // namespace game::test
