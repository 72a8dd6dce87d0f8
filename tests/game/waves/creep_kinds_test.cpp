// The shipped creep kinds in play: the gunner that stops to shoot towers, the medic that heals and
// hides its neighbours, the shield and the hit points that come back only after a quiet spell,
// and the phantom that dodges and shrugs off crits and stuns.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/display/particle_emitter.h"
#include "engine/math/vector_math.h"
#include "game/build/unit_tower.h"
#include "game/combat/attack_instance.h"
#include "game/core/object_pool_manager.h"
#include "game/game_fixture.h"
#include "game/grid/path_td.h"
#include "game/waves/unit_creep.h"

namespace game::test {
namespace {

using engine::Vec3;

// A straight road from (0,0,0) to (30,0,0) with a gun emplacement beside it at (8,0,1.5).
constexpr const char* kLevel = R"([
  {"name": "Control", "components": [{"class": "GameControl", "timeStep": 0.02, "playerLife": 20}]},
  {"name": "Resources", "components": [{"class": "ResourceManager", "startingValueList": [0, 0]}]},
  {"name": "Armor", "components": [{"class": "DamageTable"}]},
  {"name": "Start", "position": [0, 0, 0]},
  {"name": "End", "position": [30, 0, 0]},
  {"name": "Road", "components": [{"class": "PathTD", "createPathLine": false, "dynamicOffset": 0,
                                   "wpList": [{"ref": "Start"}, {"ref": "End"}]}]},
  {"name": "Emplacement", "layer": 29, "position": [8, 0, 1.5],
   "components": [{"class": "SphereCollider", "radius": 0.5},
                  {"class": "UnitTower", "unitName": "Emplacement", "defaultHP": 6, "HP": 6,
                   "stats": [{"damageMin": 30, "damageMax": 30, "hit": 1}]}]}
])";

class CreepKinds : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_TRUE(LoadObjects(kLevel));
    road = engine::Scene::Find<PathTD>();
    road->Init();
    emplacement = engine::Scene::Find<UnitTower>();
    ASSERT_TRUE(emplacement);
    emplacementRef = emplacement;
    engine::Random::Seed(7);
  }

  // A shipped creep taken from the pool at pos and put into play: walking the road when asked,
  // else standing where it is.
  UnitCreep* Spawn(const std::string& kind, Vec3 pos, bool walk = false) {
    engine::SceneObject* tmpl = engine::Assets::Load("Creeps/" + kind);
    EXPECT_TRUE(tmpl) << kind;
    if (!tmpl) return nullptr;
    engine::SceneObject* obj = ObjectPoolManager::Spawn(tmpl, pos, engine::kIdentity, 0);
    UnitCreep* creep = obj ? obj->Get<UnitCreep>() : nullptr;
    EXPECT_TRUE(creep) << kind;
    if (creep) creep->Init(walk ? road : nullptr, ++lastID, 0);
    return creep;
  }

  // One 0.02 s frame holds exactly one fixed step.
  void Seconds(double s) { world.Frames(static_cast<int>(s / 0.02 + 0.5), 0.02); }

  // The emplacement's shot at a creep: 30 damage, hit 1 before dodge, with these raw rolls.
  AttackInstance Shoot(UnitCreep* creep, std::vector<double> rolls = {0.5, 0.5, 0.5, 0.5, 0.5}) {
    engine::Random::Script(std::move(rolls));
    AttackInstance a(emplacement, creep);
    a.Process();
    creep->ApplyEffect(a);
    return a;
  }

  PathTD* road = nullptr;
  UnitTower* emplacement = nullptr;
  engine::Ref<UnitTower> emplacementRef;
  int lastID = 0;
};

// Offense.

TEST_F(CreepKinds, AGunnerInRangeOfATowerStopsShootsItDownAndWalksOn) {
  UnitCreep* gunner = Spawn("Gunner", {0, 0, 0}, true);
  ASSERT_TRUE(gunner);
  float range = gunner->GetRange();
  ASSERT_GT(range, 1.5f);

  // Walk until it has the emplacement in its sights.
  double walked = 0;
  while (!gunner->target && walked < 10) Seconds(0.02), walked += 0.02;
  ASSERT_EQ(gunner->target.Get(), emplacement);
  float stopX = gunner->GetTransform().Position().x;
  Vec3 towerPos = emplacement->GetTransform().Position();
  EXPECT_LE(engine::Distance(gunner->GetTransform().Position(), towerPos), range + 0.1f)
      << "it starts shooting once the tower is in range, not before";

  // It stands and fires until the emplacement is down; each landed shot takes hit points. Targets
  // are dropped after every attack and found again by the next scan, so it may edge forward by a
  // step per attack, no more.
  float lowest = emplacement->HP, furthest = stopX;
  double siege = 0;
  for (int i = 0; i < 1500 && emplacementRef && !emplacement->destroyed; ++i) {
    Seconds(0.02);
    siege += 0.02;
    furthest = std::max(furthest, gunner->GetTransform().Position().x);
    if (emplacementRef && !emplacement->destroyed) lowest = std::min(lowest, emplacement->HP);
  }
  ASSERT_TRUE(!emplacementRef || emplacement->destroyed) << "the gunner's shots bring the tower down";
  EXPECT_LT(lowest, 6.0f);
  ASSERT_GT(siege, 1.0);
  int attacks = static_cast<int>(siege / gunner->GetCooldown()) + 1;
  EXPECT_LE(furthest - stopX, attacks * gunner->GetMoveSpeed() * 0.02f + 1e-3f)
      << "it stands while it shoots";

  // Without a target it takes up the road again.
  Seconds(0.5);
  EXPECT_FALSE(gunner->target);
  EXPECT_GT(gunner->GetTransform().Position().x, stopX + 0.5f);
}

TEST_F(CreepKinds, AGunnerThatNeedNotStopShootsOnTheMove) {
  UnitCreep* gunner = Spawn("Gunner", {0, 0, 0}, true);
  ASSERT_TRUE(gunner);
  gunner->stopToAttack = false;
  emplacement->defaultHP = emplacement->HP = 1000;
  while (!gunner->target && gunner->GetTransform().Position().x < 10) Seconds(0.02);
  ASSERT_TRUE(gunner->target);
  float x = gunner->GetTransform().Position().x;
  Seconds(2);
  EXPECT_GT(gunner->GetTransform().Position().x, x + 2) << "walking on while it shoots";
  EXPECT_LT(emplacement->HP, 1000.0f) << "shots landed on the tower";
}

// Support.

TEST_F(CreepKinds, AMedicHealsAndHidesTheCreepsInItsRangeUntilTheyLeaveOrItGoes) {
  UnitCreep* medic = Spawn("Medic", {20, 0, 10});
  UnitCreep* near = Spawn("Runner", {21.5f, 0, 10});
  UnitCreep* far = Spawn("Runner", {26, 0, 10});
  ASSERT_TRUE(medic && near && far);
  const Buff& buff = medic->GetBuff();
  ASSERT_GT(buff.regenHP, 0);
  ASSERT_GT(buff.dodgeBuff, 0);
  near->HP = far->HP = 5;

  Seconds(1);
  EXPECT_NEAR(near->regenHPBuff, buff.regenHP, 1e-6f);
  EXPECT_NEAR(near->GetDodge(), buff.dodgeBuff, 1e-6f);
  EXPECT_GT(near->HP, 5 + buff.regenHP * 0.8f) << "about a second's healing";
  EXPECT_FLOAT_EQ(far->HP, 5) << "out of range";
  EXPECT_FLOAT_EQ(far->GetDodge(), 0);

  // Healing stops at full.
  Seconds(10);
  EXPECT_FLOAT_EQ(near->HP, near->GetFullHP());

  // Leaving the range ends the buff within a pass; coming back brings it back.
  near->GetTransform().SetPosition({30, 0, 10});
  Seconds(0.2);
  EXPECT_FLOAT_EQ(near->regenHPBuff, 0);
  EXPECT_FLOAT_EQ(near->GetDodge(), 0);
  near->GetTransform().SetPosition({21.5f, 0, 10});
  Seconds(0.2);
  EXPECT_NEAR(near->GetDodge(), buff.dodgeBuff, 1e-6f);

  // The medic's death ends it at once.
  medic->Destroyed(0);
  EXPECT_FLOAT_EQ(near->regenHPBuff, 0);
  EXPECT_FLOAT_EQ(near->GetDodge(), 0);
  near->HP = 5;
  Seconds(1);
  EXPECT_FLOAT_EQ(near->HP, 5);
}

TEST_F(CreepKinds, AMedicPulsesEveryCooldownWhileItHeals) {
  UnitCreep* medic = Spawn("Medic", {20, 0, 10});
  ASSERT_TRUE(medic);
  engine::SceneObject* pulse = medic->GetEffectObject();
  ASSERT_TRUE(pulse);
  auto pulses = [&] {
    int n = 0;
    for (engine::ParticleEmitter* e : engine::Scene::FindAll<engine::ParticleEmitter>())
      n += e->Object().Name() == pulse->Name() + "(Clone)" ? 1 : 0;
    return n;
  };
  float cooldown = medic->GetCooldown();
  Seconds(cooldown - 0.1);
  EXPECT_EQ(pulses(), 0);
  Seconds(0.2);
  EXPECT_EQ(pulses(), 1);
}

TEST_F(CreepKinds, AMedicThatLeavesThePlayFieldTakesItsBuffAlongAndBuffsAfreshInItsNextLife) {
  UnitCreep* medic = Spawn("Medic", {28, 0, 0}, true);
  UnitCreep* near = Spawn("Runner", {28.5f, 0, 1});
  ASSERT_TRUE(medic && near);
  engine::Ref<UnitCreep> medicRef = medic;
  Seconds(0.2);
  ASSERT_GT(near->regenHPBuff, 0);

  // Through the exit: the medic is out of play, and its neighbour no longer heals.
  Seconds(1);
  ASSERT_TRUE(medic->destroyed);
  EXPECT_FLOAT_EQ(near->regenHPBuff, 0) << "a medic gone through the exit heals nobody";
  EXPECT_FLOAT_EQ(near->GetDodge(), 0);

  // The pool hands the same medic out again beside the same runner.
  Seconds(0.2);
  ASSERT_TRUE(medicRef);
  UnitCreep* again = nullptr;
  for (int i = 0; i < 4 && again != medic; ++i) {
    again = Spawn("Medic", {28, 0, 1});
    // Any other parked copy handed out first waits far away.
    if (again && again != medic) again->GetTransform().SetPosition({0, 0, -50});
  }
  ASSERT_EQ(again, medic) << "the pooled copy comes back";
  Seconds(0.2);
  EXPECT_GT(near->regenHPBuff, 0) << "the runner it healed in its last life is healed in this one";
}

// Shield and hit-point regeneration.

TEST_F(CreepKinds, ShieldAndHitPointsComeBackOnlyAfterTheirPauseFromTheLastHit) {
  struct Case {
    const char* kind;
    float Unit::*value;
    float Unit::*rate;
    float Unit::*pause;
  } cases[] = {
      {"Shielded", &Unit::shield, &Unit::shieldRegenRate, &Unit::shieldStaggerDuration},
      {"Regenerator", &Unit::HP, &Unit::HPRegenRate, &Unit::HPStaggerDuration},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    UnitCreep* creep = Spawn(c.kind, {15, 0, 10});
    ASSERT_TRUE(creep);
    float full = creep->*c.value, rate = creep->*c.rate, pause = creep->*c.pause;
    ASSERT_GT(rate, 0);
    ASSERT_GT(full, 30);

    // A 30 hit, then a second one halfway through the pause, which starts the pause again.
    Shoot(creep);
    Seconds(pause / 2);
    emplacement->stats[0].damageMin = emplacement->stats[0].damageMax = 5;
    Shoot(creep);
    float hurt = full - 35;
    EXPECT_NEAR(creep->*c.value, hurt, 1e-3f);
    Seconds(pause - 0.1);
    EXPECT_NEAR(creep->*c.value, hurt, 1e-3f) << "nothing back before the pause from the last hit is over";
    Seconds(1.1);
    EXPECT_NEAR(creep->*c.value, hurt + rate, rate * 0.1f) << "about a second's worth after it";
    Seconds(full / rate + 1);
    EXPECT_FLOAT_EQ(creep->*c.value, full) << "and never past full";
    emplacement->stats[0].damageMin = emplacement->stats[0].damageMax = 30;
  }
}

TEST_F(CreepKinds, AShieldTakesTheHitThatKillsAnUnshieldedCreepOfTheSameHitPoints) {
  UnitCreep* shielded = Spawn("Shielded", {15, 0, 10});
  UnitCreep* bare = Spawn("Shielded", {17, 0, 10});
  ASSERT_TRUE(shielded && bare);
  bare->defaultShield = bare->shield = 0;
  emplacement->stats[0].damageMin = emplacement->stats[0].damageMax = shielded->HP + 5;
  Shoot(shielded);
  Shoot(bare, {0.5, 0.5, 0.5, 0.5});  // a kill rolls no shield break
  EXPECT_FALSE(shielded->destroyed);
  EXPECT_TRUE(bare->destroyed);
  EXPECT_LE(shielded->shield, 0);
  EXPECT_GT(shielded->HP, 0);
}

// Dodge and immunities.

TEST_F(CreepKinds, APhantomDodgesMoreUnderAMedicAndIsNeverCritOrStunned) {
  UnitCreep* phantom = Spawn("Phantom", {15, 0, 10});
  UnitCreep* runner = Spawn("Runner", {25, 0, 10});
  ASSERT_TRUE(phantom && runner);
  emplacement->stats[0].damageMin = emplacement->stats[0].damageMax = 4;
  float dodge = phantom->GetDodge();
  ASSERT_GT(dodge, 0.2f);
  ASSERT_LT(dodge, 0.8f);

  // Hit 1 less the dodge: a roll just above that misses, one just below lands.
  EXPECT_TRUE(Shoot(phantom, {1 - dodge + 0.01}).missed);
  EXPECT_FALSE(Shoot(runner, {1 - dodge + 0.01}).missed) << "a runner does not dodge";

  // A medic beside it adds its dodge buff.
  UnitCreep* medic = Spawn("Medic", {16, 0, 10});
  ASSERT_TRUE(medic);
  Seconds(0.2);
  float buffed = phantom->GetDodge();
  EXPECT_NEAR(buffed, dodge + medic->GetBuff().dodgeBuff, 1e-6f);
  EXPECT_TRUE(Shoot(phantom, {1 - buffed + 0.01}).missed);

  // A sure crit and a sure stun: the runner gets both, the phantom neither.
  UnitStat& s = emplacement->stats[0];
  s.crit.chance = 1;
  s.crit.dmgMultiplier = 1;
  s.stun.chance = 1;
  s.stun.duration = 1;
  for (UnitCreep* target : {phantom, runner}) {
    SCOPED_TRACE(target->unitName);
    bool immune = target == phantom;
    AttackInstance a = Shoot(target, {0, 0.5, 0, 0.5, 0.5, 0});
    EXPECT_FALSE(a.missed);
    EXPECT_EQ(a.critical, !immune);
    EXPECT_EQ(a.stunned, !immune);
    EXPECT_EQ(target->IsStun(), !immune);
  }
}

TEST_F(CreepKinds, APhantomsArmorFavoursEnergyOverBullets) {
  UnitCreep* phantom = Spawn("Phantom", {15, 0, 10});
  ASSERT_TRUE(phantom);
  emplacement->stats[0].damageMin = emplacement->stats[0].damageMax = 10;
  float kinetic = 0, energy = 0;
  for (auto [type, out] : {std::pair{0, &kinetic}, std::pair{2, &energy}}) {
    emplacement->damageType = type;
    *out = Shoot(phantom, {0, 0.5, 0.5, 0.5, 0.5}).damage;
    phantom->HP = phantom->defaultHP;
  }
  EXPECT_LT(kinetic, 10.0f);
  EXPECT_GT(energy, 10.0f);
}

}  // namespace
}  // namespace game::test
