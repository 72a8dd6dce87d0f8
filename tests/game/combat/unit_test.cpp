/*
 * Checks the stats, health, destruction and animation hooks of units on towers and creeps built by
 * the fixture. Most tests write fields directly, call one method and read the result; where
 * regeneration or a delayed end is at stake, Seconds moves game time on. Floating texts and damage
 * events gather in the fixture's static lists, which are emptied in SetUp, so counts start from
 * zero in each test.
 */
#include <gtest/gtest.h>

#include "game/combat/unit.h"
#include "game/combat/unit_animation.h"
#include "game/core/object_pool_manager.h"
#include "game/perks/perk_manager.h"
#include "unit_fixture.h"

namespace game {
namespace {

class UnitHealth : public test::UnitFixture {};

TEST_F(UnitHealth, GettersFoldBuffsAndNeverGoBelowTheirFloors) {
  UnitTower* t = MakeTower();
  t->stats[0].cooldown = 1;
  t->cooldownBuffMul = 0.5f;
  t->cdABMul = 0.6f;
  // The two reductions are added: 1 * (1 - 0.5 - 0.6) would be -0.1, so the floor of 0.05 applies.
  // Multiplied one after the other they would leave 0.2.
  EXPECT_FLOAT_EQ(t->GetCooldown(), 0.05f);
  t->damageBuffMul = -2;
  EXPECT_FLOAT_EQ(t->GetDamageMin(), 0);
  t->damageBuffMul = 0.2f;
  t->dmgABMul = 0.3f;
  // Buffs add up here as well: 10 * (1 + 0.2 + 0.3) = 15.
  EXPECT_FLOAT_EQ(t->GetDamageMax(), 15);
  t->rangeBuffMul = 0.1f;
  t->rangeABMul = 0.4f;
  EXPECT_FLOAT_EQ(t->GetRange(), 15);
  t->hitBuffMod = 0.25f;
  EXPECT_FLOAT_EQ(t->GetHit(), 1.25f) << "chances are not clamped here";
}

TEST_F(UnitHealth, TowerPerksReachTowersOnlyAndStaggerPerksShortenThePause) {
  PerkManager* perks = engine::SceneObject::Create("Perks")->Add<PerkManager>();
  perks->globalTowerModifier.HP = 0.5f;
  perks->globalTowerModifier.HPStagger = 0.25f;
  perks->globalTowerModifier.stats.range = 1;
  UnitTower* t = MakeTower();
  UnitCreep* c = MakeCreep();
  t->HPStaggerDuration = 4;
  c->HPStaggerDuration = 4;
  // The perks work as fractions of the base: 10 * 1.5 = 15 hit points, a range of 10 * 2 = 20 and
  // a pause of 4 * (1 - 0.25) = 3 s. The creep keeps its 100 and 4 under the same perks.
  EXPECT_FLOAT_EQ(t->GetFullHP(), 15);
  EXPECT_FLOAT_EQ(t->GetRange(), 20);
  EXPECT_FLOAT_EQ(t->GetHPStaggerDuration(), 3);
  EXPECT_FLOAT_EQ(c->GetFullHP(), 100);
  EXPECT_FLOAT_EQ(c->GetHPStaggerDuration(), 4);
}

TEST_F(UnitHealth, ACreepWithoutStatsGetsOneDefaultLevelAndAUnitItsOwnMuzzle) {
  UnitCreep* c = MakeCreep();
  // MakeCreep sets neither stats nor muzzles, so both were filled in while the creep was being
  // made.
  ASSERT_EQ(c->stats.size(), 1u);
  EXPECT_FLOAT_EQ(c->GetDamageMin(), 5);
  ASSERT_EQ(c->shootPoints.size(), 1u);
  EXPECT_EQ(c->shootPoints[0].Get(), &c->Object());
  EXPECT_EQ(c->GetShootPointCount(), 1);
}

TEST_F(UnitHealth, DirectDamageIsNotClampedAndDestroysOnlyThroughApplyDamage) {
  UnitCreep* c = MakeCreep();
  c->HP = 3;
  c->DamageHP(1);
  EXPECT_FALSE(c->destroyed);
  c->ApplyDamage(5);
  // 3 - 1 - 5 = -3, kept below zero as it is. Both calls also raise a text and an event, as the
  // counts below show.
  EXPECT_FLOAT_EQ(c->HP, -3);
  EXPECT_TRUE(c->destroyed);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].msg, "5");
  EXPECT_EQ(damaged.size(), 2u);
}

TEST_F(UnitHealth, RestoringStopsAtFullAndShowsTheAskedAmountInGreen) {
  UnitTower* t = MakeTower();
  t->defaultHP = 100;
  t->HP = 90;
  // Only 10 of the 50 fit under the maximum, yet the text shows 50.
  t->RestoreHP(50);
  EXPECT_FLOAT_EQ(t->HP, 100);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].msg, "50");
  EXPECT_TRUE(texts[0].useColor);
  EXPECT_EQ(texts[0].color, (engine::Color{0, 1, 0.4f, 1}));
  EXPECT_TRUE(damaged.empty()) << "healing raises no event";
  // the number floats within 0.75 of the anchor just above the unit
  EXPECT_NEAR(texts[0].pos.y, 0.05f, 0.75f + 1e-4f);
}

TEST_F(UnitHealth, RegenerationWaitsOutThePauseAfterDamageAndStopsAtFull) {
  engine::Time::SetFixedStep(0.015);
  UnitCreep* c = MakeCreep();
  c->HPRegenRate = 2;
  c->HPStaggerDuration = 3;
  c->HP = 50;
  // Damage of 0 leaves the hit points alone but still starts the pause.
  c->DamageHP(0);
  Seconds(2.9);
  EXPECT_FLOAT_EQ(c->HP, 50);
  Seconds(5.1);  // 8 s in: about 5 s of regeneration
  // 8 s less the pause of 3 s leaves 5 s at 2 per second, so 50 rises to 60.
  EXPECT_NEAR(c->HP, 60, 0.1);
  Seconds(30);
  EXPECT_FLOAT_EQ(c->HP, 100);
}

TEST_F(UnitHealth, ShieldRegeneratesAfterItsOwnPauseAndNeverWithoutADefaultShield) {
  UnitCreep* c = MakeCreep();
  c->defaultShield = 10;
  c->shieldRegenRate = 5;
  c->shieldStaggerDuration = 1;
  // MakeCreep has already called Init, before the shield was set, so it is called again to take
  // the new default.
  c->Init();
  c->shield = 0;
  c->DamageHP(0);
  Seconds(0.9);
  EXPECT_FLOAT_EQ(c->shield, 0);
  Seconds(3);
  // After the pause there are 2.9 s at 5 per second, 14.5 in all, which is cut off at 10.
  EXPECT_FLOAT_EQ(c->shield, 10);

  UnitCreep* bare = MakeCreep("Bare");
  // A high rate and no pause would show any gain at once, but with no default shield the maximum
  // is zero.
  bare->shieldRegenRate = 100;
  bare->shieldStaggerDuration = 0;
  Seconds(1);
  EXPECT_FLOAT_EQ(bare->shield, 0);
}

TEST_F(UnitHealth, BuffRegenerationIgnoresThePause) {
  UnitCreep* c = MakeCreep();
  c->HP = 50;
  // Far longer than the test runs, so the rise of 10 in one second can only come from the buff.
  c->HPStaggerDuration = 100;
  c->DamageHP(0);
  c->regenHPBuff = 10;
  Seconds(1);
  EXPECT_NEAR(c->HP, 60, 0.5);
}

TEST_F(UnitHealth, DestructionSpawnsItsEffectOnceAndReturnsTheUnitAfterTheDelay) {
  engine::SceneObject* effect = engine::SceneObject::Create("Boom");
  effect->SetActive(false);
  UnitCreep* c = MakeCreep();
  // Reads as empty once the unit is gone, whereas c would be left dangling.
  engine::Ref<Unit> unit(c);
  c->destroyedEffObj = effect;
  c->destroyEffDuration = 0.5f;
  // Creates the pool with no copies in it, so the one active object counted below comes from the
  // destruction.
  ObjectPoolManager::New(effect, 0);
  c->Unit::Destroyed(1);  // the base hook: a creep times its end by its animation
  EXPECT_TRUE(c->destroyed);
  ObjectPoolManager* pools = ObjectPoolManager::Instance();
  const Pool& effects = pools->poolList[pools->GetPoolID(effect)];
  EXPECT_EQ(effects.activeList.size(), 1u);
  // 0.6 s is past the effect's 0.5 s but short of the unit's delay of 1 s; the further 0.5 s below
  // passes that too.
  Seconds(0.6);
  EXPECT_EQ(effects.activeList.size(), 0u) << "the effect went back after its duration";
  EXPECT_TRUE(unit && unit->Object().ActiveSelf()) << "still showing its end";
  Seconds(0.5);
  EXPECT_FALSE(unit) << "no pool owns it, so it is destroyed";
}

TEST_F(UnitHealth, InitTakesAUnitBackIntoPlayWithFullHealthAndNoEffects) {
  UnitCreep* c = MakeCreep();
  // Set after the fixture's own Init, so a shield of 4 at the end shows that the second Init
  // refilled it.
  c->defaultShield = 4;
  c->ApplyStun(5);
  c->ApplySlow(Slow(0.5f, 5));
  c->damageBuffMul = 1;
  c->dmgABMul = 0.5f;
  c->HP = 1;
  c->destroyed = true;
  c->Init();
  EXPECT_FALSE(c->destroyed);
  EXPECT_FALSE(c->stunned);
  EXPECT_FLOAT_EQ(c->HP, 100);
  EXPECT_FLOAT_EQ(c->shield, 4);
  EXPECT_FLOAT_EQ(c->slowMultiplier, 1);
  EXPECT_TRUE(c->slowEffectList.empty());
  EXPECT_FLOAT_EQ(c->damageBuffMul, 0);
  EXPECT_FLOAT_EQ(c->dmgABMul, 0.5f) << "ability buffs run their own course";
}

TEST_F(UnitHealth, AnimationHooksDriveTheAnimationStateAndDoNothingWithoutOne) {
  UnitCreep* c = MakeCreep();
  EXPECT_FLOAT_EQ(c->PlayAnimDestroyed(), 0);
  c->PlayAnimHit();
  engine::AnimationState* state = c->Object().Add<engine::AnimationState>();
  UnitAnimation* anim = c->Object().Add<UnitAnimation>();
  c->SetUnitAnimation(anim);
  anim->clipDestroyed = "die";
  anim->clipHit = "hit";
  anim->clipAttack = "fire";
  anim->attackDelay = 0.3f;
  EXPECT_FLOAT_EQ(c->PlayAnimDestroyed(), 0) << "the model has no such clip";
  EXPECT_FALSE(state->GetBool("Destroyed"));
  // There is no "fire" among the clips, which is why the attack below returns its delay but sets
  // no trigger.
  state->clips = {{"die", 1.5f}, {"hit", 0.2f}};
  EXPECT_FLOAT_EQ(c->PlayAnimDestroyed(), 1.5f);
  EXPECT_TRUE(state->GetBool("Destroyed"));
  c->DamageHP(1);
  // Taking damage plays the hit animation by itself. The PlayAnimHit call at the top came before
  // there was a state to receive it, so the count is 1.
  EXPECT_EQ(state->TriggerCount("Hit"), 1);
  EXPECT_FLOAT_EQ(c->PlayAnimAttack(), 0.3f) << "the delay is returned with or without a clip";
  EXPECT_EQ(state->TriggerCount("Attack"), 0);
  c->PlayAnimMove(2.5f);
  EXPECT_FLOAT_EQ(state->GetFloat("Speed"), 2.5f);
}

}  // namespace
}  // namespace game
