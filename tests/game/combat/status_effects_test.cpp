/*
 * Checks how timed effects stack and run out on units: stuns, slows, damage over time, support
 * buffs and ability buffs. Each test applies effects, lets game time pass and reads the unit's
 * resulting state. Checks sit slightly before and after an expected end, such as 0.95 and 1.05 s,
 * so they don't depend on the exact frame. The rules differ by kind: a new stun replaces the old
 * one, support buffs take the largest value and ability buffs add up.
 */
#include <gtest/gtest.h>

#include "game/combat/unit.h"
#include "unit_fixture.h"

namespace game {
namespace {

class StatusEffects : public test::UnitFixture {
 protected:
  // A support tower at `at` giving this buff to towers within range 5.
  UnitTower* MakeSupport(const std::string& name, engine::Vec3 at, Buff buff) {
    UnitTower* s = MakeTower(name, at);
    s->stats[0].range = 5;
    s->stats[0].buff = buff;
    // Targets the tower layer, so the buff reaches towers, including the giver itself.
    s->maskTarget.bits = 1u << GARN::GetLayerTower();
    return s;
  }
  static Buff DamageBuff(float damage, float range = 0) {
    Buff b;
    b.damageBuff = damage;
    b.rangeBuff = range;
    // The cooldown buff takes the same number as the damage buff, so one argument tests both.
    b.cooldownBuff = damage;
    return b;
  }
};

TEST_F(StatusEffects, ALaterStunReplacesWhatIsLeftEvenWhenShorter) {
  UnitCreep* c = MakeCreep();
  c->ApplyStun(2);
  EXPECT_TRUE(c->IsStun());
  Seconds(0.5);
  // Half a second in, 1.5 s of the first stun remain. The new one cuts that to 0.5, so the stun
  // ends at 1 s instead of 2.
  c->ApplyStun(0.5f);
  Seconds(0.45);
  EXPECT_TRUE(c->IsStun());
  Seconds(0.1);
  EXPECT_FALSE(c->IsStun()) << "released about 1 s after the first stun";

  c->ApplyStun(0.2f);
  Seconds(0.1);
  c->ApplyStun(1);  // a longer one lengthens it just the same
  Seconds(0.95);
  EXPECT_TRUE(c->IsStun());
  Seconds(0.1);
  EXPECT_FALSE(c->IsStun());
}

TEST_F(StatusEffects, TheSlowFactorNeverRisesUntilEverySlowHasEnded) {
  UnitCreep* c = MakeCreep();
  c->ApplySlow(Slow(0.5f, 3));
  c->ApplySlow(Slow(0.8f, 5));
  EXPECT_FLOAT_EQ(c->IsSlow(), 0.5f);
  // At 4 s the 3 s slow is gone and one entry is left, yet the factor stays at 0.5 until the list
  // is empty.
  Seconds(4);
  EXPECT_FLOAT_EQ(c->IsSlow(), 0.5f) << "the strong slow is over, the weak one keeps its factor";
  EXPECT_EQ(c->slowEffectList.size(), 1u);
  Seconds(1.1);
  EXPECT_FLOAT_EQ(c->IsSlow(), 1);

  UnitCreep* d = MakeCreep("Other");
  d->ApplySlow(Slow(0.8f, 2));
  EXPECT_FLOAT_EQ(d->IsSlow(), 0.8f);
  Seconds(1);
  d->ApplySlow(Slow(0.5f, 2));
  EXPECT_FLOAT_EQ(d->IsSlow(), 0.5f);
  Seconds(2.1);
  EXPECT_FLOAT_EQ(d->IsSlow(), 1);

  d->slowEffectList = {Slow(-0.5f, 1)};
  d->ResetSlowMultiplier();
  EXPECT_FLOAT_EQ(d->IsSlow(), 0) << "a negative factor stops the unit, no more";
}

TEST_F(StatusEffects, DamageOverTimeDealsWholeTicksOnly) {
  struct Case {
    Dot dot;
    // A 2.5 s dot has time for two ticks of 10, so it deals 20. An interval of 0 deals nothing.
    float damage;
  } cases[] = {{Dot(3, 1, 10), 30}, {Dot(2.5f, 1, 10), 20}, {Dot(3, 0, 10), 0}, {Dot(0, 0, 10), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "duration " << c.dot.duration << " interval " << c.dot.interval);
    UnitCreep* u = MakeCreep();
    u->ApplyDot(c.dot);
    Seconds(4);
    EXPECT_FLOAT_EQ(u->HP, 100 - c.damage);
  }
  // ticks land at 1, 2 and 3 s, each restarting the pauses with a white number
  UnitCreep* u = MakeCreep("Timed");
  u->HPStaggerDuration = 7;
  u->ApplyDot(Dot(3, 1, 10));
  // Cleared after the dot is applied, so the one text counted below belongs to the first tick.
  texts.clear();
  Seconds(0.95);
  EXPECT_FLOAT_EQ(u->HP, 100);
  Seconds(0.1);
  EXPECT_FLOAT_EQ(u->HP, 90);
  EXPECT_NEAR(u->currentHPStagger, 7, 0.05);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].msg, "10");
}

TEST_F(StatusEffects, DamageOverTimeDestroysAndStopsAtZero) {
  UnitCreep* u = MakeCreep();
  u->HP = 15;
  u->ApplyDot(Dot(5, 1, 10));
  engine::Ref<Unit> ref(u);
  // The ticks take 15 HP to 5 and then to zero. Three more were due, but two damage events are
  // expected.
  Seconds(2.05);
  EXPECT_FALSE(ref) << "destroyed at the second tick and, with no pool, removed";
  EXPECT_EQ(damaged.size(), 2u);
}

TEST_F(StatusEffects, BuffsFromSeveralGiversTakeTheLargestAndLeaveWithTheirGiver) {
  UnitTower* t = MakeTower("Gun");
  UnitTower* weak = MakeSupport("Weak", {2, 0, 0}, DamageBuff(0.2f));
  UnitTower* strong = MakeSupport("Strong", {-2, 0, 0}, DamageBuff(0.3f));
  weak->StartSupportRoutine();
  strong->StartSupportRoutine();
  Seconds(0.15);
  EXPECT_FLOAT_EQ(t->damageBuffMul, 0.3f);
  // The base damage is 10, so 13 reflects the larger buff of 0.3; adding both would give 15.
  EXPECT_FLOAT_EQ(t->GetDamageMin(), 13);
  strong->Destroyed(0);
  EXPECT_FLOAT_EQ(t->damageBuffMul, 0.2f) << "at once, not at the next pass";
  t->GetTransform().SetPosition({20, 0, 0});
  Seconds(0.1);
  EXPECT_FLOAT_EQ(t->damageBuffMul, 0) << "out of range at the next pass";
  EXPECT_TRUE(t->activeBuffList.empty());
}

TEST_F(StatusEffects, ASupportUnitTakesDamageAndCooldownBuffsButNoRangeBuff) {
  UnitTower* a = MakeSupport("A", {0, 0, 0}, DamageBuff(0.25f, 0.5f));
  UnitTower* b = MakeSupport("B", {3, 0, 0}, DamageBuff(0.1f, 0.5f));
  UnitTower* t = MakeTower("Gun", {1, 0, 0});
  a->StartSupportRoutine();
  b->StartSupportRoutine();
  Seconds(0.15);
  // B gives itself 0.1 but takes the larger 0.25 from A.
  EXPECT_FLOAT_EQ(b->damageBuffMul, 0.25f);
  EXPECT_FLOAT_EQ(b->cooldownBuffMul, 0.25f);
  EXPECT_FLOAT_EQ(b->rangeBuffMul, 0);
  EXPECT_FLOAT_EQ(a->damageBuffMul, 0.25f) << "its own layer is in its mask: it buffs itself";
  EXPECT_FLOAT_EQ(a->rangeBuffMul, 0);
  EXPECT_FLOAT_EQ(t->rangeBuffMul, 0.5f);
  EXPECT_FLOAT_EQ(t->damageBuffMul, 0.25f);
}

TEST_F(StatusEffects, OverlappingAbilityBuffsAddUpWhileBothLast) {
  UnitTower* t = MakeTower();
  t->ABBuffDamage(0.5f, 2);
  Seconds(1);
  t->ABBuffDamage(0.5f, 2);
  EXPECT_FLOAT_EQ(t->dmgABMul, 1);
  EXPECT_FLOAT_EQ(t->GetDamageMin(), 20);
  // The first buff ends at 2 s and the second at 3, so about 2.05 s in one of them is left.
  Seconds(1.05);
  EXPECT_FLOAT_EQ(t->dmgABMul, 0.5f);
  Seconds(1);
  EXPECT_FLOAT_EQ(t->dmgABMul, 0);
  t->ABBuffRange(0.5f, 1);
  t->ABBuffCooldown(0.5f, 1);
  // The range grows from 10 to 15, while the same buff of 0.5 halves the cooldown from 1.
  EXPECT_FLOAT_EQ(t->GetRange(), 15);
  EXPECT_FLOAT_EQ(t->GetCooldown(), 0.5f);
}

}  // namespace
}  // namespace game
