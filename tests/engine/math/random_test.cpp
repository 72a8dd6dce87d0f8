/*
 * Checks the raw generator against known output, then the static Random for ranges, scripted
 * draws, seeding and the draw counter. Random is shared state, so the fixture resets all
 * registered statics before and after each of its tests. Scripted values are used up before the
 * seeded sequence goes on, which lets a test state exact results. A separate Pcg32 with the same
 * seed serves as the reference for the unscripted draws.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/static_reset.h"

namespace engine {
namespace {

class RandomTest : public testing::Test {
 protected:
  void SetUp() override { StaticReset::ResetAll(); }
  void TearDown() override { StaticReset::ResetAll(); }
};

TEST(Pcg32, MatchesTheReferenceSequence) {
  // The published PCG32 demo output for seed 42 on stream 54.
  Pcg32 rng(42, 54);
  const std::uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (std::uint32_t e : expected) EXPECT_EQ(rng.Next(), e);
  Pcg32 again(42, 54), other(43, 54), otherStream(42, 55);
  EXPECT_EQ(again.Next(), 0xa15c02b7u);
  // Changing either the seed or the stream alone must already change the first output.
  EXPECT_NE(other.Next(), 0xa15c02b7u);
  EXPECT_NE(otherStream.Next(), 0xa15c02b7u);
}

TEST_F(RandomTest, EachDrawMapsOneRawValue) {
  // Twelve values for the twelve draws below, each of which takes exactly one. With 0.5, the float
  // range 2 to 5 gives 2 + 3 * 0.5 = 3.5, the integer range 150 to 180 gives 150 + 15 = 165, and
  // -3 to 3 gives -3 + 3 = 0.
  Random::Script({0.0, 1.0, 0.0, 1.0, 0.5, 0.0, 1.0, 0.999999, 0.5, 0.5, 0.5, 0.5});
  EXPECT_EQ(Random::Value(), 0.0f);
  EXPECT_EQ(Random::Value(), 1.0f);  // the top end is reachable
  EXPECT_EQ(Random::Range(2.0f, 5.0f), 2.0f);
  EXPECT_EQ(Random::Range(0.1f, 0.7f), 0.7f);  // both float ends included, exactly
  EXPECT_EQ(Random::Range(2.0f, 5.0f), 3.5f);
  EXPECT_EQ(Random::Range(150, 180), 150);
  EXPECT_EQ(Random::Range(150, 180), 179);  // r = 1 is caught by the min clamp
  EXPECT_EQ(Random::Range(150, 180), 179);
  EXPECT_EQ(Random::Range(150, 180), 165);
  EXPECT_EQ(Random::Range(3, 3), 3);  // b <= a gives a and still takes its draw
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(-3, 3), 0);
  EXPECT_EQ(Random::DrawCount(), 12u);
  EXPECT_EQ(Random::ScriptedLeft(), 0u);
}

TEST_F(RandomTest, IntegerRangeNeverReachesItsUpperEnd) {
  Random::Seed(99);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 100000; ++i) {
    const int v = Random::Range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);
    // Seeing both 0 and 3 shows that the range is used to its ends and is not merely kept within
    // bounds.
    sawLow |= v == 0;
    sawHigh |= v == 3;
    const float f = Random::Value();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // The width of this range is 4294967295, which does not fit in an int, so the arithmetic needs a
  // wider type.
  EXPECT_EQ(Random::Range(INT_MIN, INT_MAX) < INT_MAX, true);
}

TEST_F(RandomTest, SeededSequenceResumesAfterTheScript) {
  Random::Seed(5);
  Pcg32 reference(5);
  EXPECT_EQ(Random::RawNext(), reference.NextUnit());
  Random::Script({0.25});
  Random::Script({0.75});  // queued behind the first
  EXPECT_EQ(Random::ScriptedLeft(), 2u);
  EXPECT_EQ(Random::Value(), 0.25f);
  EXPECT_EQ(Random::Value(), 0.75f);
  // Scripted draws raise the count but leave the generator where it was. The reference makes three
  // draws in this test while DrawCount reaches five.
  EXPECT_EQ(Random::RawNext(), reference.NextUnit());
  EXPECT_EQ(Random::RawNext(), reference.NextUnit());
  EXPECT_EQ(Random::DrawCount(), 5u);
  Random::ResetDrawCount();
  EXPECT_EQ(Random::DrawCount(), 0u);
}

TEST_F(RandomTest, SameSeedSameRolls) {
  auto roll = [] {
    std::vector<int> out;
    for (int i = 0; i < 50; ++i) out.push_back(Random::Range(0, 1000));
    return out;
  };
  Random::Seed(1234);
  const auto first = roll();
  Random::Seed(1234);
  EXPECT_EQ(roll(), first);
  Random::Seed(1235);
  EXPECT_NE(roll(), first);
}

TEST_F(RandomTest, StaticResetReseedsToZeroAndClearsScriptAndCount) {
  Random::Seed(77);
  Random::Script({0.5, 0.5});
  // Uses one of the two scripted values, so both the draw count and the remaining script are
  // nonzero before the reset.
  Random::Value();
  StaticReset::ResetAll();
  EXPECT_EQ(Random::DrawCount(), 0u);
  EXPECT_EQ(Random::ScriptedLeft(), 0u);
  Pcg32 reference(0);
  EXPECT_EQ(Random::RawNext(), reference.NextUnit());
}

}  // namespace
}  // namespace engine
