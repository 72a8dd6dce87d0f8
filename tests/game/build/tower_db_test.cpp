// The shipped tower database: the rules a designer could break while tuning it, and every
// buildable type built through the build manager on the tower test level.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/scene_fixture.h"
#include "engine/core/scene_object.h"
#include "engine/display/line_strip.h"
#include "engine/math/vector_math.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "game/build/build_manager.h"
#include "game/build/unit_tower.h"
#include "game/combat/fps_weapon.h"
#include "game/combat/shoot_object.h"
#include "game/core/databases.h"
#include "game/core/game_control.h"
#include "game/core/object_pool_manager.h"
#include "game/fx/blink_mg_muzzle.h"
#include "game/fx/laser_fade.h"
#include "game/fx/rsc_tower_pump.h"
#include "game/fx/self_deactivator.h"
#include "game/resources/resource_manager.h"
#include "game/waves/spawn_manager.h"

namespace game {
namespace {

// The seven chains of four the shop and the unlocks know by position and by name.
struct Chain {
  // Position of tier 1 in the database list, counted from 0. Tier n is at first + n - 1, so Ice
  // Tower 3 is at 20 + 2 = 22.
  int first;
  const char* baseName;  // tier n is "<baseName> n"
  TowerType_ type;
};
const Chain kChains[] = {
    {0, "Gun Tower", TowerType_::Turret},          {4, "Slow Tower", TowerType_::Turret},
    {8, "Missile Tower", TowerType_::Turret},      {12, "Laser Tower", TowerType_::Turret},
    {16, "Power Buff Tower", TowerType_::Support}, {20, "Ice Tower", TowerType_::AOE},
    {24, "Lighting Beam", TowerType_::Turret}};
// Seven chains times four tiers. The database may hold more types after these, so tests ask for at
// least this many.
constexpr int kFixedCount = 28;

// A stat the shop upgrades: its base must be non-zero (upgrades add base × factor), and a chance
// must still be at most 1 after the level-10 multiplier.
struct Upgraded {
  const char* what;
  std::function<float(const UnitStat&)> base;
  float level10 = 0;  // multiplier at level 10 for a chance; 0 for other stats
};
const Upgraded kRange{"range", [](const UnitStat& s) { return s.range; }};
const Upgraded kDamageMin{"damageMin", [](const UnitStat& s) { return s.damageMin; }};
const Upgraded kDamageMax{"damageMax", [](const UnitStat& s) { return s.damageMax; }};
const Upgraded kCooldown{"cooldown", [](const UnitStat& s) { return s.cooldown; }};
const Upgraded kAoe{"aoeRadius", [](const UnitStat& s) { return s.aoeRadius; }};
const Upgraded kCrit{"crit.chance", [](const UnitStat& s) { return s.crit.chance; }, 11};
const Upgraded kStunChance{"stun.chance", [](const UnitStat& s) { return s.stun.chance; }, 10};
const Upgraded kStunTime{"stun.duration", [](const UnitStat& s) { return s.stun.duration; }};
const Upgraded kBreak{"shieldBreak", [](const UnitStat& s) { return s.shieldBreak; }, 11};
const Upgraded kPierce{"shieldPierce", [](const UnitStat& s) { return s.shieldPierce; }, 5};
const Upgraded kSlowMul{"slow.slowMultiplier", [](const UnitStat& s) { return s.slow.slowMultiplier; }};
const Upgraded kSlowTime{"slow.duration", [](const UnitStat& s) { return s.slow.duration; }};
const Upgraded kBuff{"buff.damageBuff", [](const UnitStat& s) { return s.buff.damageBuff; }};

// The rows are in the order of kChains, and the argument is an index into that table, not a
// database position: 3 means the laser chain, which starts at position 12. The same stat can
// appear in several rows. An index outside the table makes at() throw.
const std::vector<Upgraded>& UpgradedStats(int chain) {
  static const std::vector<std::vector<Upgraded>> table = {
      {kRange, kDamageMin, kDamageMax, kCrit, kStunChance, kPierce},
      {kRange, kSlowMul, kSlowTime, kCooldown},
      {kRange, kDamageMin, kDamageMax, kCrit, kCooldown, kAoe},
      {kRange, kCooldown, kDamageMin, kDamageMax, kCrit, kBreak, kPierce},
      {kRange, kBuff},
      {kCooldown, kDamageMin, kDamageMax, kCrit, kSlowMul, kSlowTime},
      {kRange, kCooldown, kDamageMin, kDamageMax, kCrit, kStunChance, kStunTime}};
  return table.at(static_cast<std::size_t>(chain));
}

// Climbs the parents until it meets the root. The root counts as inside itself, and a null part
// gives false.
bool IsInside(const engine::SceneObject* part, const engine::SceneObject& root) {
  for (; part; part = part->Parent())
    if (part == &root) return true;
  return false;
}

// A null object gives false, so a test can pass an effect reference that may not be set and get a
// failed expectation, not a crash.
template <class T>
bool HasInHierarchy(engine::SceneObject* obj) {
  return obj && obj->GetInChildren<T>(true) != nullptr;
}

// Damage from 10 to 20 with a cooldown of 0.5 gives 15 / 0.5 = 30. Crits, stuns and area are left
// out, so this only serves to compare tiers of one chain. The cooldown must not be 0.
float MeanDamagePerSecond(const UnitStat& s) { return (s.damageMin + s.damageMax) / 2 / s.cooldown; }

class ShippedTowers : public engine::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Empty entries are kept as null, so that the positions the chains rely on do not shift.
    for (auto& t : TowerDB::Load()) towers.push_back(t.Get());
    resourceCount = ResourceDB::Load().size();
  }

  // A position past the end throws, which is why the tests that use fixed positions check the
  // list's size first.
  UnitTower* At(int position) const { return towers.at(static_cast<std::size_t>(position)); }
  std::string Name(int position) const { return At(position) ? At(position)->unitName : "(missing)"; }

  std::vector<UnitTower*> towers;
  std::size_t resourceCount = 0;
};

TEST_F(ShippedTowers, TheFixedTwentyEightAreSevenChainsOfFourUnderTheirNames) {
  ASSERT_GE(towers.size(), static_cast<std::size_t>(kFixedCount));
  for (const Chain& chain : kChains) {
    for (int tier = 1; tier <= 4; ++tier) {
      const int pos = chain.first + tier - 1;
      UnitTower* t = At(pos);
      ASSERT_NE(t, nullptr) << "position " << pos;
      EXPECT_EQ(t->unitName, std::string(chain.baseName) + " " + std::to_string(tier)) << "position " << pos;
      EXPECT_EQ(t->type, chain.type) << t->unitName;
      EXPECT_EQ(t->stats.size(), 1u) << t->unitName << ": upgrades write only the first stat";
      // Only tier 1 is on offer in the build menu; the higher tiers are reached by upgrading,
      // through the links checked below.
      EXPECT_EQ(t->disableInBuildManager, tier > 1) << t->unitName;

      if (tier < 4) {
        ASSERT_EQ(t->nextLevelTowerList.size(), 1u) << t->unitName;
        EXPECT_EQ(t->nextLevelTowerList[0].Get(), At(pos + 1))
            << t->unitName << " upgrades into " << Name(pos + 1);
      } else {
        EXPECT_TRUE(t->nextLevelTowerList.empty()) << t->unitName;
      }
      // The link has to be right in both directions: tier 2 points back to tier 1, and tier 1 to
      // nothing.
      EXPECT_EQ(t->prevLevelTower.Get(), tier > 1 ? At(pos - 1) : nullptr) << t->unitName;
    }
  }
}

TEST_F(ShippedTowers, EveryStatTheShopUpgradesHasABaseAndChancesStayWithinOneAtLevelTen) {
  ASSERT_GE(towers.size(), static_cast<std::size_t>(kFixedCount));
  for (int c = 0; c < 7; ++c) {
    for (int tier = 0; tier < 4; ++tier) {
      UnitTower* t = At(kChains[c].first + tier);
      ASSERT_TRUE(t && !t->stats.empty());
      const UnitStat& s = t->stats[0];
      // The index c picks the same chain in kChains and in the stat table, so the two have to stay
      // in step.
      for (const Upgraded& u : UpgradedStats(c)) {
        EXPECT_GT(u.base(s), 0) << t->unitName << ": " << u.what << " is upgraded from its base";
        if (u.level10 > 0) {
          // A crit chance of 0.09 passes, as 0.09 * 11 = 0.99, while 0.1 would reach 1.1 and fail.
          // Stats with a multiplier of 0 are not chances and skip this check.
          EXPECT_LE(u.base(s) * u.level10, 1.0f) << t->unitName << ": " << u.what;
        }
      }
    }
  }
}

TEST_F(ShippedTowers, EveryTemplateCanStandOnATileAndBePaidFor) {
  std::set<int> prefabIDs;
  std::set<int> weapons;
  for (auto& w : FPSWeaponDB::Load())
    if (w) weapons.insert(w->prefabID);
  for (UnitTower* t : towers) {
    ASSERT_NE(t, nullptr);
    const std::string& n = t->unitName;
    // insert reports false in second when the ID is already in the set, so the message names the
    // later of two towers that share one.
    EXPECT_TRUE(prefabIDs.insert(t->prefabID).second) << n << ": prefab ID " << t->prefabID << " is taken";
    EXPECT_FALSE(t->desp.empty()) << n;
    EXPECT_GT(t->defaultHP, 0) << n << ": offense creeps attack towers";
    EXPECT_EQ(t->Object().Layer(), 29) << n;
    EXPECT_NE(t->Object().Get<engine::Collider>(), nullptr)
        << n << ": builds and range checks find towers by collider";
    EXPECT_TRUE(t->disableFPS || weapons.count(t->FPSWeaponID)) << n << ": no such first-person weapon";
    EXPECT_TRUE(HasInHierarchy<SelfDeactivator>(t->destroyedEffObj.Get())) << n << ": destroyed effect";
    EXPECT_TRUE(HasInHierarchy<SelfDeactivator>(t->buildingEffect.Get())) << n << ": building effect";
    EXPECT_TRUE(HasInHierarchy<SelfDeactivator>(t->builtEffect.Get())) << n << ": built effect";
    for (const UnitStat& s : t->stats) {
      // A hit chance of 0 misses every attack.
      EXPECT_GT(s.hit, 0) << n;
      EXPECT_EQ(s.cost.size(), resourceCount) << n << ": one cost per resource";
      // No gain at all is fine, but a list that is present needs one entry for each resource.
      EXPECT_TRUE(s.rscGain.empty() || s.rscGain.size() == resourceCount) << n;
      if (s.stun.chance > 0) {
        EXPECT_GT(s.stun.duration, 0) << n << ": a stun needs a duration";
      }
    }
    if (t->type == TowerType_::Turret) {
      EXPECT_NE(t->GetShootObject(), nullptr) << n;
      ASSERT_TRUE(t->turretObject) << n;
      EXPECT_TRUE(IsInside(t->turretObject.Get(), t->Object())) << n;
      EXPECT_FALSE(t->shootPoints.empty()) << n;
      // A shoot point has to be part of the template itself. One that hangs under some other
      // object fails, as does an unset one.
      for (auto& sp : t->shootPoints) EXPECT_TRUE(sp && IsInside(sp.Get(), t->Object())) << n;
    }
    if (t->type == TowerType_::AOE || t->type == TowerType_::Support || t->type == TowerType_::Resource) {
      EXPECT_NE(t->stats[0].effectObject.Get(), nullptr) << n << ": a pulse shows each cycle";
    }
  }
}

TEST_F(ShippedTowers, EveryTypeHasAnIconOfItsOwnOnDisk) {
  // The build menu tells the types, and the tiers of a chain, apart by these pictures alone.
  std::set<std::string> icons;
  for (UnitTower* t : towers) {
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->iconSprite) << t->unitName;
    EXPECT_TRUE(icons.insert(t->iconSprite.name).second)
        << t->unitName << ": icon " << t->iconSprite.name << " is shared with another type";
    EXPECT_TRUE(std::filesystem::exists(engine::Assets::Root() + "/sprites/" + t->iconSprite.name + ".png"))
        << t->unitName << ": no picture for " << t->iconSprite.name;
  }
}

TEST_F(ShippedTowers, EachTypeCarriesWhatItsJobNeeds) {
  ASSERT_GE(towers.size(), static_cast<std::size_t>(kFixedCount));
  auto shot = [](UnitTower* t) { return t->GetShootObject(); };
  // Here tier runs from 0 to 3 and is added to a chain's first position, so the missiles are at 8
  // to 11.
  for (int tier = 0; tier < 4; ++tier) {
    UnitTower* gun = At(0 + tier);
    UnitTower* slow = At(4 + tier);
    UnitTower* missile = At(8 + tier);
    UnitTower* laser = At(12 + tier);
    UnitTower* power = At(16 + tier);
    UnitTower* ice = At(20 + tier);
    UnitTower* bolt = At(24 + tier);

    ASSERT_NE(shot(gun), nullptr);
    EXPECT_EQ(shot(gun)->type, ShootObjectType_::Projectile);
    EXPECT_TRUE(HasInHierarchy<Blink_MGMuzzle>(shot(gun)->shootEffect.Get()))
        << gun->unitName << ": muzzle flash";

    EXPECT_TRUE(slow->stats[0].slow.IsValid()) << slow->unitName;
    EXPECT_LE(slow->stats[0].damageMax, 5) << slow->unitName << ": slows, barely hurts";
    ASSERT_NE(shot(slow), nullptr);
    EXPECT_TRUE(shot(slow)->type == ShootObjectType_::Effect || shot(slow)->type == ShootObjectType_::Beam);

    ASSERT_NE(shot(missile), nullptr);
    EXPECT_EQ(shot(missile)->type, ShootObjectType_::Missile);

    for (UnitTower* beam : {laser, bolt}) {
      ASSERT_NE(shot(beam), nullptr);
      EXPECT_EQ(shot(beam)->type, ShootObjectType_::Beam) << beam->unitName;
      engine::SceneObject& obj = shot(beam)->Object();
      EXPECT_TRUE(HasInHierarchy<engine::LineStrip>(&obj) && HasInHierarchy<LaserFade>(&obj))
          << beam->unitName;
    }
    EXPECT_GT(bolt->stats[0].aoeRadius, 0) << bolt->unitName;

    EXPECT_GT(power->stats[0].buff.damageBuff, 0) << power->unitName;

    EXPECT_GT(ice->stats[0].damageMin, 0) << ice->unitName;
    EXPECT_TRUE(ice->stats[0].slow.IsValid()) << ice->unitName;
  }

  // The types beyond the chains have no fixed positions, so the whole list is searched and each
  // kind counted. One tower can raise several counters. At the end every kind must have turned up
  // at least once.
  int resource = 0, mine = 0, block = 0, unlockable = 0, multiStat = 0, twoWay = 0, cone = 0, ground = 0,
      air = 0;
  for (UnitTower* t : towers) {
    const UnitStat& s = t->stats[0];
    if (t->type == TowerType_::Resource && s.cooldown > 0 && s.rscGain.size() == resourceCount &&
        std::any_of(s.rscGain.begin(), s.rscGain.end(), [](int g) { return g > 0; }) &&
        HasInHierarchy<RscTowerPump>(&t->Object()))
      ++resource;
    if (t->type == TowerType_::Mine && s.range > 0 && s.aoeRadius > 0 && s.damageMin > 0) ++mine;
    if (t->type == TowerType_::Block) ++block;
    // The missing previous tower tells such a type from the upper tiers of a chain, which are kept
    // out of the menu too.
    if (t->disableInBuildManager && !t->prevLevelTower) ++unlockable;
    if (t->stats.size() >= 2 && t->stats.size() <= 3) ++multiStat;
    if (t->nextLevelTowerList.size() == 2) {
      ++twoWay;
      // Both branches have to lead back to this tower and stay out of the build menu, as with the
      // upper tiers of a chain.
      for (auto& next : t->nextLevelTowerList) {
        ASSERT_TRUE(next) << t->unitName;
        EXPECT_EQ(next->prevLevelTower.Get(), t) << next->unitName;
        EXPECT_TRUE(next->disableInBuildManager) << next->unitName;
      }
    }
    // 0 and 360 are both left out, since a full circle is no cone.
    if (t->directionalTargeting && t->dirScanFOV > 0 && t->dirScanFOV < 360) ++cone;
    const bool attacks = t->type == TowerType_::Turret || t->type == TowerType_::AOE;
    if (attacks && t->targetMode == TargetMode_::Ground) ++ground;
    if (attacks && t->targetMode != TargetMode_::Ground) ++air;
  }
  EXPECT_GE(resource, 1) << "a resource tower with a gain and its pump";
  EXPECT_GE(mine, 1);
  EXPECT_GE(block, 1);
  EXPECT_GE(unlockable, 1) << "a type only a perk unlocks";
  EXPECT_GE(multiStat, 1) << "a type with further stat levels";
  EXPECT_GE(twoWay, 1) << "a type with two upgrade choices";
  EXPECT_GE(cone, 1) << "a type that scans a cone";
  EXPECT_GE(ground, 1) << "a ground-only type";
  EXPECT_GE(air, 1) << "a type that hits flyers";
}

TEST_F(ShippedTowers, UpgradesCostMoreAndDoMoreAndTheFirstTiersFitAStartingPurse) {
  ASSERT_GE(towers.size(), static_cast<std::size_t>(kFixedCount));
  float firstTierCosts = 0;
  for (const Chain& chain : kChains) {
    const UnitStat& first = At(chain.first)->stats[0];
    firstTierCosts += static_cast<float>(first.cost[0]);
    EXPECT_GE(first.cost[0], 40) << chain.baseName << ": five or more from 200 is too cheap";
    EXPECT_LE(first.cost[0], 100) << chain.baseName << ": fewer than two from 200 is too dear";
    for (int tier = 1; tier < 4; ++tier) {
      UnitTower* lower = At(chain.first + tier - 1);
      UnitTower* upper = At(chain.first + tier);
      const UnitStat& a = lower->stats[0];
      const UnitStat& b = upper->stats[0];
      EXPECT_GT(b.cost[0], a.cost[0]) << upper->unitName;
      if (chain.type == TowerType_::Support) {
        EXPECT_GT(b.buff.damageBuff, a.buff.damageBuff) << upper->unitName;
      } else {
        EXPECT_GT(MeanDamagePerSecond(b), MeanDamagePerSecond(a)) << upper->unitName;
      }
      if (a.slow.IsValid()) {
        // A smaller multiplier is a stronger slow, so a higher tier may keep or lower it, but not
        // raise it.
        EXPECT_LE(b.slow.slowMultiplier, a.slow.slowMultiplier) << upper->unitName;
      }
    }
  }
  for (UnitTower* t : towers) {
    for (std::size_t k = 1; k < t->stats.size(); ++k)
      EXPECT_GT(t->stats[k].cost[0], t->stats[k - 1].cost[0]) << t->unitName << " level " << k + 1;
  }
  // The seven first tiers, on average, come three or four to a purse of 200.
  const float perPurse = 200 / (firstTierCosts / 7);
  // At least 3 means an average price of 200 / 3, about 66.7, or less, and below 5 means more than
  // 40. Seven towers at 50 would give 4. If all seven cost 40, each would pass the check above,
  // but the average here would be exactly 5 and fail.
  EXPECT_GE(perPurse, 3);
  EXPECT_LT(perPurse, 5);
}

// The tower test level, set up by its game controller, with a fat purse.
class TowersOnTheTestLevel : public engine::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    ASSERT_TRUE(world.Load("Test Towers"));
    world.Frames(1);
    // Set after the first frame, so that nothing the level does on starting replaces these values.
    // The sum has to cover one of every buildable type.
    ResourceManager::SetResourceValue({2000, 50});
    // The build menu's types, as the build manager takes them from the database (adding a type
    // it already has changes nothing).
    for (auto& t : TowerDB::Load())
      if (t && !t->disableInBuildManager) BuildManager::AddNewTower(t.Get());
  }
  static int Gold() { return ResourceManager::GetResourceList().at(0).value; }
  // Previews are passed over, as they are not built towers. The small tolerance allows for
  // rounding, and null means that no tower stands there.
  static UnitTower* BuiltAt(engine::Vec3 at) {
    for (UnitTower* t : engine::Scene::FindAll<UnitTower>())
      if (!t->isSampleTower && engine::Distance(t->GetTransform().Position(), at) < 0.01f) return t;
    return nullptr;
  }
};

TEST_F(TowersOnTheTestLevel, EveryBuildableTypeIsChargedBuiltAndStandsOnTheTowerLayer) {
  // Tiles of the 9 x 5 platform (1.5 apart) clear of the path along its middle row; a mine goes
  // on the path itself.
  std::vector<engine::Vec3> tiles;
  // Four rows of nine, so 36 tiles, with the outer rows first. Steps of 1.5 are exact in a float,
  // so the loop does reach x = 6.
  for (float z : {3.0f, -3.0f, 1.5f, -1.5f})
    for (float x = -6; x <= 6; x += 1.5f) tiles.push_back({x, 0, z});
  std::size_t next = 0;

  const int before = ResourceManager::GetResourceList().at(0).value;
  UnitTower* resourceTower = nullptr;
  int spent = 0;
  for (auto& ref : TowerDB::Load()) {
    UnitTower* t = ref.Get();
    if (t->disableInBuildManager) continue;
    // The mine leaves next alone, so the free tiles are used without a gap. There is one fixed
    // spot for it, so a second buildable mine would find that tile taken.
    const engine::Vec3 at = t->type == TowerType_::Mine ? engine::Vec3{-4.5f, 0, 0} : tiles.at(next++);
    BuildInfo info = BuildManager::CheckBuildPointAt(at, t->prefabID);
    ASSERT_EQ(info.status, TileStatus_::Available) << t->unitName;
    // A refusal is expected before the game starts. This type has used up a number from next
    // without being built, and it is put up after StartGame on the tile at next, which has not
    // been handed out.
    if (t->type == TowerType_::Resource) {
      EXPECT_EQ(BuildManager::BuildTower_(t, &info), "Cant Build Tower before spawn start");
      resourceTower = t;
      continue;
    }
    ASSERT_EQ(BuildManager::BuildTower_(t, &info), "") << t->unitName;
    // A running total, so each build is checked for its own price and a wrong charge shows at the
    // first type that causes it.
    spent += t->stats[0].cost[0];
    EXPECT_EQ(Gold(), before - spent) << t->unitName;
    UnitTower* built = BuiltAt(info.position);
    ASSERT_NE(built, nullptr) << t->unitName;
    EXPECT_TRUE(built->IsInConstruction()) << t->unitName;
    // The tile is taken now.
    EXPECT_EQ(BuildManager::CheckBuildPointAt(at, t->prefabID).status, TileStatus_::NoPlatform)
        << t->unitName;
  }
  ASSERT_NE(resourceTower, nullptr);
  GameControl::StartGame();
  BuildInfo info = BuildManager::CheckBuildPointAt(tiles.at(next), resourceTower->prefabID);
  EXPECT_EQ(BuildManager::BuildTower_(resourceTower, &info), "");

  // Long enough for every construction to finish, which the loop then checks.
  world.Frames(300);
  int standing = 0;
  for (UnitTower* t : engine::Scene::FindAll<UnitTower>()) {
    if (t->isSampleTower) continue;
    ++standing;
    EXPECT_FALSE(t->IsInConstruction()) << t->unitName;
    EXPECT_EQ(t->Object().Layer(), 29) << t->unitName;
  }
  EXPECT_GE(standing, 11);
  for (const auto& line : log.lines) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(TowersOnTheTestLevel, BeamsAreDrawnFromTheMuzzleToJustShortOfTheCreep) {
  const struct {
    const char* path;
    float x;
  } beams[] = {{"Towers/Laser/Laser Tower 1", -1.5f}, {"Towers/Lightning/Lighting Beam 1", 1.5f}};
  for (const auto& b : beams) {
    // The templates are loaded by path and not looked up in the database. The spawned copies go to
    // PreBuildTower, not through CheckBuildPointAt and BuildTower_ as in the test above.
    UnitTower* tmpl = engine::Assets::Load<UnitTower>(b.path);
    ASSERT_NE(tmpl, nullptr) << b.path;
    engine::SceneObject* obj =
        ObjectPoolManager::Spawn(&tmpl->Object(), {b.x, 0, -1.5f}, engine::kIdentity, 0);
    BuildManager::PreBuildTower(obj->Get<UnitTower>());
  }
  // A walker tough enough to take fire from both.
  engine::Scene::Find<SpawnManager>()->waveList.at(0).subWaveList.at(0).overrideHP = 1000;
  // The health is raised before this call, so that the creeps it brings have it from the start.
  SpawnManager::Spawn();

  std::set<std::string> seen;
  for (int frame = 0; frame < 1500 && seen.size() < 2; ++frame) {
    world.Frames(1);
    for (ShootObject* shot : engine::Scene::FindAll<ShootObject>()) {
      // Only a beam in flight has ends worth checking. A shot that has hit or lost its target is
      // left out, as the target is used below.
      if (shot->type != ShootObjectType_::Beam || shot->hit || !shot->target) continue;
      const std::string name = shot->Object().Name();
      ASSERT_FALSE(shot->lineList.empty()) << name;
      for (auto& line : shot->lineList) {
        ASSERT_TRUE(line) << name;
        ASSERT_EQ(line->PositionCount(), 2) << name;
        EXPECT_LT(engine::Distance(line->GetPosition(0), shot->beamStart), 1e-4f) << name;
        EXPECT_LT(engine::Distance(line->GetPosition(1), shot->beamEnd), 1e-4f) << name;
      }
      ASSERT_TRUE(shot->shootPoint) << name;
      // Both ends were taken this frame; the turret and the creep may have moved on a little since.
      EXPECT_LT(engine::Distance(shot->beamStart, shot->shootPoint->GetTransform().Position()), 0.1f) << name;
      // The beam stops hitThreshold short of the target point. With a threshold of 0.2 and a creep
      // 5 away from the muzzle, it would be 4.8 long.
      const float gap = engine::Distance(shot->beamEnd, shot->target->GetTargetT()->Position());
      EXPECT_NEAR(gap, shot->hitThreshold, 0.1f) << name;
      seen.insert(name);
    }
  }
  // Without this the test would pass if no beam was ever fired, since the checks in the loop would
  // not run at all.
  EXPECT_EQ(seen.size(), 2u) << "a laser and a lightning bolt were both seen in flight";
}

}  // namespace
}  // namespace game
