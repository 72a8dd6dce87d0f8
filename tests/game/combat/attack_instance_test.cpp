/*
 * Feeds scripted random draws into tower and weapon attacks and checks the resulting record, then
 * what applying it does to the creep. Processing only fills the record; shield, hit points and
 * effects change when ApplyEffect receives it. A landed tower hit draws in a fixed order: hit,
 * instant kill if eligible, damage, critical, pierce, break and stun, so a value's position in a
 * script decides its meaning. Stats and creep state must be set before the roll, since the record
 * is computed from them at that moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/combat/attack_instance.h"
#include "game/combat/fps_weapon.h"
#include "game/core/damage_table.h"
#include "game/perks/perk_manager.h"
#include "unit_fixture.h"

namespace game {
namespace {

using engine::Random;

class Attack : public test::UnitFixture {
 protected:
  void SetUp() override {
    UnitFixture::SetUp();
    tower = MakeTower();
    creep = MakeCreep();
    // Clears draws made while the units were created, so tests that script the generator directly
    // count only their own.
    Random::ResetDrawCount();
  }

  // Returns a reference, so writing through it changes the tower's first-level record for the next
  // roll.
  UnitStat& Stat() { return tower->stats[0]; }

  // Processes a tower attack on the creep with these raw draws; checks every draw was used.
  AttackInstance Roll(std::vector<double> draws) {
    // The size is taken before the list is moved into the generator, after which it can no longer
    // be relied on.
    std::size_t n = draws.size();
    Random::ResetDrawCount();
    Random::Script(std::move(draws));
    AttackInstance a(tower, creep);
    a.Process();
    // A wrong count means that a roll was added or skipped, which would shift the meaning of each
    // later value. These checks do not stop the test, so the record is still returned.
    EXPECT_EQ(Random::DrawCount(), n) << "draws taken";
    EXPECT_EQ(Random::ScriptedLeft(), 0u);
    return a;
  }

  UnitTower* tower = nullptr;
  UnitCreep* creep = nullptr;
};

TEST_F(Attack, MissesOnlyWhenTheRollIsAboveHitLessDodgeAndAMissRollsNothingElse) {
  struct Case {
    float hit, dodge;
    double roll;
    bool missed;
  } cases[] = {
      {1, 0, 1.0, false},                                   // a sure hit even at the top of the range
      {0.7f, 0.2f, 0.5, false},                             // exactly at the chance hits
      {0.7f, 0.2f, 0.51, true},  {0.3f, 0.5f, 0.0, false},  // chance 0: only a roll of exactly 0 hits
      {0.3f, 0.5f, 0.001, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hit " << c.hit << " dodge " << c.dodge << " roll " << c.roll);
    Stat().hit = c.hit;
    creep->dodgeChance = c.dodge;
    Random::ResetDrawCount();
    // hit, then damage, crit, pierce and break when it lands
    std::vector<double> draws{c.roll};
    // Only a landed attack takes the four further draws. Supplying them for a miss would leave
    // values unused and fail the check in Roll.
    if (!c.missed) draws.insert(draws.end(), {0.5, 0.5, 0.5, 0.5});
    AttackInstance a = Roll(draws);
    EXPECT_EQ(a.missed, c.missed);
    EXPECT_FLOAT_EQ(a.damage, c.missed ? 0 : 10);
  }
}

TEST_F(Attack, AnAttackerWithoutHitChanceWarnsOncePerProcessedAttack) {
  Stat().hit = 0;
  const std::string warning = "Attacking unit (Tower) has default hitChance of 0%, is this intended?";
  // Two values are scripted for two attacks. Processing the first attack again takes none, so the
  // second value is still there for b.
  Random::Script({0.5, 0.5});
  AttackInstance a(tower, creep);
  a.Process();
  a.Process();  // processed already: nothing rolls, nothing warns
  EXPECT_EQ(log.Count(warning), 1);
  EXPECT_TRUE(a.missed) << "a chance of 0 misses every roll but exactly 0";
  EXPECT_EQ(Random::DrawCount(), 1u);
  AttackInstance b(tower, creep);
  b.Process();
  EXPECT_EQ(log.Count(warning), 2);
}

TEST_F(Attack, InstantKillAtTheThresholdTakesTheRemainingHitPointsAndStops) {
  // A sure kill once the creep is at 30% of its 100 hit points or below. 30 qualifies, and the
  // kill roll takes the place of the damage, critical, pierce, break and stun rolls.
  Stat().instantKill = InstantKill(1, 0.3f);
  Stat().stun = Stun(1, 2);
  creep->HP = 30;
  AttackInstance a = Roll({0.0, 0.99});
  EXPECT_TRUE(a.instantKill);
  EXPECT_TRUE(a.destroy);
  EXPECT_FLOAT_EQ(a.damage, 30);
  EXPECT_FLOAT_EQ(a.damageHP, 30);
  EXPECT_FALSE(a.stunned);

  // above the threshold the kill is not even rolled
  creep->HP = 31;
  // At 31 hit points no kill draw is taken, so the second value is the damage roll again and six
  // draws are needed.
  AttackInstance b = Roll({0.0, 0.5, 0.5, 0.5, 0.5, 0.0});
  EXPECT_FALSE(b.instantKill);
  EXPECT_TRUE(b.stunned) << "the last draw was the stun roll";
}

TEST_F(Attack, DamageIsRolledInTheRangeAndSplitBetweenMuzzles) {
  Stat().damageMin = 10;
  Stat().damageMax = 20;
  // A draw of 0.5 lands midway: 10 + 0.5 * (20 - 10) = 15.
  EXPECT_FLOAT_EQ(Roll({0, 0.5, 1, 1, 1}).damage, 15);
  // Each muzzle carries its share of the roll, 10 / 2 = 5, so the record has to be applied once
  // per muzzle to deal the whole amount.
  tower->shootPoints.push_back(tower->thisObj);  // two muzzles
  Stat().damageMax = 10;
  AttackInstance a = Roll({0, 0.7, 1, 1, 1});
  EXPECT_FLOAT_EQ(a.damage, 5);
  creep->ApplyEffect(a);
  creep->ApplyEffect(a);
  EXPECT_FLOAT_EQ(creep->HP, 90) << "both muzzles together take the full roll";
}

TEST_F(Attack, CriticalMultipliesUnlessTheTargetIsImmune) {
  Stat().crit.chance = 0.5f;
  // The multiplier is added on top of the normal damage: 10 * (1 + 1) = 20, so a value of 0 would
  // leave a critical hit at its plain damage.
  Stat().crit.dmgMultiplier = 1;
  AttackInstance a = Roll({0, 0, 0.49, 1, 1});
  EXPECT_TRUE(a.critical);
  EXPECT_FLOAT_EQ(a.damage, 20);
  // Critical rolls must be strictly below the chance, unlike the hit roll, which also succeeds
  // when equal.
  EXPECT_FALSE(Roll({0, 0, 0.5, 1, 1}).critical) << "at the chance is not below it";
  creep->immuneToCrit = true;
  // Immunity discards the result but still uses the draw, so the pierce and break values keep
  // their places.
  AttackInstance b = Roll({0, 0, 0, 1, 1});
  EXPECT_FALSE(b.critical) << "the roll is still drawn";
  EXPECT_FLOAT_EQ(b.damage, 10);
}

TEST_F(Attack, TheDamageTableScalesByTheTargetsArmorAndTheAttackersDamageType) {
  std::vector<ArmorType>& armor = DamageTable::GetAllArmorType();
  armor.assign(2, ArmorType());
  // The armor row is indexed by damage type: armor 1 against type 2 gives 10 * 0.5 = 5, and
  // against type 0 the factor 1 leaves 10.
  armor[1].modifiers = {1, 1, 0.5f};
  DamageTable::GetAllDamageType().assign(3, DamageType());
  creep->armorType = 1;
  tower->damageType = 2;
  EXPECT_FLOAT_EQ(Roll({0, 0, 1, 1, 1}).damage, 5);
  tower->damageType = 0;
  EXPECT_FLOAT_EQ(Roll({0, 0, 1, 1, 1}).damage, 10);
}

TEST_F(Attack, ShieldTakesDamageFirstUnlessPierced) {
  struct Case {
    float damage;
    double pierceRoll;
    float shieldPart, hpPart;
    bool pierced;
  } cases[] = {
      {8, 1, 8, 0, false},
      {15, 1, 10, 5, false},
      {15, 0.1, 0, 15, true},
      {10, 1, 10, 0, false},  // exactly the shield: all of it, nothing left for hit points
  };
  Stat().shieldPierce = 0.2f;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "damage " << c.damage << " pierce roll " << c.pierceRoll);
    Stat().damageMin = Stat().damageMax = c.damage;
    creep->defaultShield = 10;
    creep->shield = 10;
    AttackInstance a = Roll({0, 0, 1, c.pierceRoll, 1});
    EXPECT_FLOAT_EQ(a.damageShield, c.shieldPart);
    EXPECT_FLOAT_EQ(a.damageHP, c.hpPart);
    EXPECT_EQ(a.pierceShield, c.pierced);
  }
  // no shield to pierce: the roll is drawn but nothing is marked
  creep->shield = 0;
  EXPECT_FALSE(Roll({0, 0, 1, 0, 1}).pierceShield);
}

TEST_F(Attack, AShieldOnlyAttackNeverReachesHitPoints) {
  Stat().damageMin = Stat().damageMax = 15;
  Stat().damageShieldOnly = true;
  creep->defaultShield = creep->shield = 10;
  // Of 15 damage the shield takes 10, and the remaining 5 is dropped instead of passing to hit
  // points.
  AttackInstance a = Roll({0, 0, 1, 1, 1});
  EXPECT_FLOAT_EQ(a.damageShield, 10);
  EXPECT_FLOAT_EQ(a.damageHP, 0);
  creep->ApplyEffect(a);
  EXPECT_FLOAT_EQ(creep->shield, 0);
  EXPECT_FLOAT_EQ(creep->HP, 100);
}

TEST_F(Attack, AKillingBlowRollsNoBreakAndNoEffects) {
  Stat().damageMin = Stat().damageMax = 100;
  // Break and stun are certain and the slow and damage over time are valid, so their absence can
  // only come from the kill ending the processing early.
  Stat().shieldBreak = 1;
  Stat().stun = Stun(1, 2);
  Stat().slow = Slow(0.5f, 3);
  Stat().dot = Dot(3, 1, 10);
  AttackInstance a = Roll({0, 0, 1, 1});  // hit, damage, crit, pierce: then it stops
  EXPECT_TRUE(a.destroy);
  EXPECT_FALSE(a.breakShield || a.stunned || a.slowed || a.dotted);
}

TEST_F(Attack, BreakStunSlowAndDamageOverTimeFollowTheirRules) {
  Stat().shieldBreak = 0.5f;
  Stat().stun = Stun(0.5f, 2);
  Stat().slow = Slow(0.4f, 3);
  Stat().dot = Dot(3, 1, 2);
  creep->defaultShield = creep->shield = 5;
  // hit, damage, crit, pierce, break, stun
  AttackInstance a = Roll({0, 0, 1, 1, 0.49, 0.49});
  EXPECT_TRUE(a.breakShield);
  EXPECT_TRUE(a.stunned);
  EXPECT_EQ(a.stun, Stun(0.5f, 2));
  EXPECT_TRUE(a.slowed) << "a valid slow needs no roll";
  EXPECT_EQ(a.slow, Slow(0.4f, 3));
  EXPECT_TRUE(a.dotted);
  EXPECT_EQ(a.dot, Dot(3, 1, 2));

  AttackInstance b = Roll({0, 0, 1, 1, 0.5, 0.5});
  EXPECT_FALSE(b.breakShield);
  EXPECT_FALSE(b.stunned);
  EXPECT_EQ(b.stun, Stun()) << "an effect that does not land is not copied";

  creep->immuneToStun = true;
  creep->immuneToSlow = true;
  AttackInstance c = Roll({0, 0, 1, 1, 1, 0});  // the stun roll is still drawn
  EXPECT_FALSE(c.stunned);
  EXPECT_FALSE(c.slowed);

  // nothing to break and no stun duration: the break roll is drawn, the stun roll is not
  creep->defaultShield = 0;
  // A stun without duration counts as no stun at all, even at a chance of 1, so five draws are
  // enough here.
  Stat().stun = Stun(1, 0);
  EXPECT_FALSE(Roll({0, 0, 1, 1, 0}).breakShield);
}

TEST_F(Attack, AWeaponNeverMissesAndIgnoresDodge) {
  engine::SceneObject* obj = engine::SceneObject::Create("Gun");
  FPSWeapon* gun = obj->Add<FPSWeapon>();
  gun->stats[0].damageMin = gun->stats[0].damageMax = 7;
  // A single shoot point leaves the damage undivided, so the full 7 is expected.
  gun->shootPoints.push_back(obj);
  creep->dodgeChance = 1;
  // A weapon takes no hit roll, so the script starts with damage. Even a dodge chance of 1 cannot
  // cause a miss.
  Random::Script({0, 1, 1, 1});  // damage, crit, pierce, break
  AttackInstance a;
  a.srcWeapon = gun;
  a.tgtUnit = creep;
  a.Process();
  EXPECT_EQ(Random::DrawCount(), 4u);
  EXPECT_FALSE(a.missed);
  EXPECT_FLOAT_EQ(a.damage, 7);

  // With neither a tower nor a weapon as its source, the attack is still marked as processed, but
  // nothing is rolled or dealt.
  AttackInstance none;
  none.tgtUnit = creep;
  none.Process();
  EXPECT_TRUE(none.processed);
  EXPECT_FLOAT_EQ(none.damage, 0) << "no attacker: the record stays empty";
}

TEST_F(Attack, ApplyingTakesShieldThenHitPointsShowsTheNumberAndRestartsThePauses) {
  Stat().damageMin = Stat().damageMax = 12.5f;
  creep->defaultShield = creep->shield = 5;
  creep->HPStaggerDuration = 3;
  creep->shieldStaggerDuration = 2;
  AttackInstance a = Roll({0, 0, 1, 1, 1});
  creep->ApplyEffect(a);
  // The shield absorbs 5 of the 12.5 and hit points lose the other 7.5. The text shows the rounded
  // total, 13, not the hit point part, which would read 8.
  EXPECT_FLOAT_EQ(creep->shield, 0);
  EXPECT_FLOAT_EQ(creep->HP, 92.5f);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].msg, "13") << "whole numbers, halves away from zero";
  EXPECT_EQ(texts[0].color, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(damaged, std::vector<Unit*>{creep});
  // Both pauses start again at their full configured length when damage is applied.
  EXPECT_FLOAT_EQ(creep->currentHPStagger, 3);
  EXPECT_FLOAT_EQ(creep->currentShieldStagger, 2);
}

TEST_F(Attack, AMissOrADestroyedTargetChangesNothingAndShowsNothing) {
  Stat().hit = 0.5f;
  AttackInstance miss = Roll({0.9});
  creep->ApplyEffect(miss);
  EXPECT_FLOAT_EQ(creep->HP, 100);
  EXPECT_TRUE(texts.empty());
  EXPECT_TRUE(damaged.empty());

  Stat().hit = 1;
  Stat().damageMin = Stat().damageMax = 100;
  AttackInstance kill = Roll({0, 0, 1, 1});
  creep->ApplyEffect(kill);
  // The same killing record is applied twice, as when two shots reach a dying creep. The second
  // must neither lower hit points below 0 nor report damage again.
  creep->ApplyEffect(kill);
  EXPECT_TRUE(creep->destroyed);
  EXPECT_FLOAT_EQ(creep->HP, 0) << "the second application found it destroyed";
  EXPECT_EQ(damaged.size(), 1u);
}

TEST_F(Attack, AnAppliedBreakRemovesTheShieldForGoodAndEffectsStart) {
  Stat().shieldBreak = 1;
  Stat().stun = Stun(1, 1);
  Stat().slow = Slow(0.5f, 1);
  creep->defaultShield = creep->shield = 20;
  // With no pause before regeneration, a shield that could still recover would do so in the two
  // seconds below, which makes the final 0 meaningful.
  creep->shieldStaggerDuration = 0;
  creep->Init();
  creep->ApplyEffect(Roll({0, 0, 1, 1, 0, 0}));
  // Damage of 10 alone would leave half of the 20-point shield. The break clears the current
  // shield and also the default it would regrow to.
  EXPECT_FLOAT_EQ(creep->defaultShield, 0);
  EXPECT_FLOAT_EQ(creep->shield, 0);
  EXPECT_TRUE(creep->IsStun());
  // IsSlow returns a speed factor rather than a flag: 0.5 while slowed and 1 once the effect has
  // run out.
  EXPECT_FLOAT_EQ(creep->IsSlow(), 0.5f);
  Seconds(2);
  EXPECT_FLOAT_EQ(creep->shield, 0) << "no regeneration without a default shield";
  EXPECT_FALSE(creep->IsStun());
  EXPECT_FLOAT_EQ(creep->IsSlow(), 1);
}

TEST_F(Attack, TowerPerksReachTheRollsThroughTheGetters) {
  engine::SceneObject* obj = engine::SceneObject::Create("PerkManager");
  PerkManager* perks = obj->Add<PerkManager>();
  // Modifiers are added as fractions: damage becomes 10 * (1 + 0.5) = 15 and stun duration 2 * (1
  // + 1) = 4. Changing only damageMin is enough because the damage draw of 0 selects the lower
  // bound.
  perks->globalTowerModifier.stats.damageMin = 0.5f;
  perks->globalTowerModifier.stats.crit.chance = 1;
  perks->globalTowerModifier.stats.stun = Stun(0, 1);  // +100 % stun duration
  Stat().stun = Stun(1, 2);
  AttackInstance a = Roll({0, 0, 0.99, 1, 1, 0});
  // The perk raises the critical chance to 1, so a roll of 0.99 succeeds. Damage stays at 15
  // because the perk supplies no extra critical multiplier.
  EXPECT_TRUE(a.critical);
  EXPECT_FLOAT_EQ(a.damage, 15);
  EXPECT_FLOAT_EQ(a.stun.duration, 4);
  EXPECT_EQ(Stat().stun, Stun(1, 2)) << "the tower's own record is untouched";
}

}  // namespace
}  // namespace game
