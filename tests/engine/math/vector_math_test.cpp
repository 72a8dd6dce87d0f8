/*
 * Pins down the results of the scalar, vector and colour helpers at the inputs where they could
 * plausibly differ: halves, huge values, NaN, tiny lengths, empty ranges and overshooting steps.
 * Each test stands alone and shares no state. Most checks use exact equality, so a rewrite that
 * only gets close to a result fails here.
 */
#include "engine/math/vector_math.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace engine {
namespace {

TEST(VectorMath, RoundingSendsHalvesToEven) {
  struct Case {
    float in;
    int round, floor, ceil, truncate;
  };
  // The columns follow the field order: input, round, floor, ceil, truncate. 2.4999998f and
  // 2.5000002f are the floats on either side of 2.5, so only the exact half may go to the even
  // side. At 8388609 floats are 1 apart, so rounding by adding 0.5 would give 8388610.
  const Case cases[] = {
      {2.5f, 2, 2, 3, 2},      {3.5f, 4, 3, 4, 3},       {-2.5f, -2, -3, -2, -2},
      {-3.5f, -4, -4, -3, -3}, {0.5f, 0, 0, 1, 0},       {1.5f, 2, 1, 2, 1},
      {-0.5f, 0, -1, 0, 0},    {2.4999998f, 2, 2, 3, 2}, {2.5000002f, 3, 2, 3, 2},
      {-1.2f, -1, -2, -1, -1}, {7.0f, 7, 7, 7, 7},       {8388609.0f, 8388609, 8388609, 8388609, 8388609},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundToInt(c.in), c.round) << c.in;
    EXPECT_EQ(Round(c.in), static_cast<float>(c.round)) << c.in;
    EXPECT_EQ(FloorToInt(c.in), c.floor) << c.in;
    EXPECT_EQ(CeilToInt(c.in), c.ceil) << c.in;
    EXPECT_EQ(TruncateToInt(c.in), c.truncate) << c.in;
  }
  // No undefined conversions: huge values saturate and NaN reads 0.
  EXPECT_EQ(RoundToInt(1e20f), INT_MAX);
  EXPECT_EQ(FloorToInt(-1e20f), INT_MIN);
  EXPECT_EQ(CeilToInt(INFINITY), INT_MAX);
  EXPECT_EQ(TruncateToInt(NAN), 0);
  EXPECT_EQ(RoundToInt(NAN), 0);
}

TEST(VectorMath, NormalizedGivesZeroForTinyVectors) {
  EXPECT_EQ(Normalized(Vec3(0, 0, 0)), Vec3(0));
  EXPECT_EQ(Normalized(Vec3(1e-5f, 0, 0)), Vec3(0));
  // The length is about 8.5e-6, under the 1e-5 that still gives zero above, although the
  // components add up to 1.2e-5.
  EXPECT_EQ(Normalized(Vec3(6e-6f, 0, 6e-6f)), Vec3(0));
  EXPECT_NEAR(Length(Normalized(Vec3(2e-5f, 0, 0))), 1.0f, 1e-6f);
  EXPECT_NEAR(Length(Normalized(Vec3(3, -4, 12))), 1.0f, 1e-6f);
  EXPECT_EQ(Normalized(Vec2(0, 1e-6f)), Vec2(0));
  EXPECT_EQ(Normalized(Vec2(0, -2)), Vec2(0, -1));
  EXPECT_EQ(Length(Vec3(3, 4, 12)), 13.0f);
  EXPECT_EQ(Distance(Vec3(1, 1, 1), Vec3(4, 5, 1)), 5.0f);
  EXPECT_EQ(Distance(Vec2(1, 1), Vec2(4, 5)), 5.0f);
  EXPECT_EQ(Dot(Vec3(1, 2, 3), Vec3(4, -5, 6)), 12.0f);
  EXPECT_EQ(Cross(Vec3(1, 0, 0), Vec3(0, 1, 0)), Vec3(0, 0, 1));
}

TEST(VectorMath, LerpsClampUnlessToldNot) {
  EXPECT_EQ(Lerp(2.0f, 4.0f, 0.5f), 3.0f);
  EXPECT_EQ(Lerp(2.0f, 4.0f, 1.7f), 4.0f);
  EXPECT_EQ(Lerp(2.0f, 4.0f, -3.0f), 2.0f);
  EXPECT_EQ(LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
  EXPECT_EQ(Lerp(Vec3(0), Vec3(2, 4, 6), 2.0f), Vec3(2, 4, 6));
  EXPECT_EQ(LerpUnclamped(Vec3(0), Vec3(2, 4, 6), -0.5f), Vec3(-1, -2, -3));
  EXPECT_EQ(Lerp(Vec2(0), Vec2(2, 4), 0.25f), Vec2(0.5f, 1));
  // The expected colour needs its own parentheses, because the preprocessor splits macro arguments
  // at commas inside braces.
  EXPECT_EQ(Lerp(Color{1, 0, 0, 1}, Color{0, 0, 1, 0}, 0.5f), (Color{0.5f, 0, 0.5f, 0.5f}));
  EXPECT_EQ(Lerp(Color{1, 0, 0, 1}, Color{0, 0, 1, 0}, 9.0f), (Color{0, 0, 1, 0}));
  EXPECT_EQ(InverseLerp(10, 20, 15), 0.5f);
  EXPECT_EQ(InverseLerp(10, 20, 25), 1.0f);
  // An empty range gives 0 instead of dividing 15 by 0.
  EXPECT_EQ(InverseLerp(10, 10, 25), 0.0f);
  EXPECT_EQ(Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Clamp01(-0.5f), 0.0f);
  EXPECT_EQ(Clamp(5, 0, 3), 3);
  EXPECT_EQ(Clamp(-2.0f, -1.0f, 1.0f), -1.0f);
}

TEST(VectorMath, MoveTowardsLandsExactlyOnTheTarget) {
  EXPECT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  EXPECT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_EQ(MoveTowards(Vec3(0), Vec3(0, 0, 10), 4.0f), Vec3(0, 0, 4));
  const Vec3 target(0.1f, 0.2f, 0.3f);
  EXPECT_EQ(MoveTowards(Vec3(0), target, 1.0f), target);
  // With no distance left, dividing by it would give NaN, which equals nothing and would fail this
  // check.
  EXPECT_EQ(MoveTowards(target, target, 0.0f), target);
}

TEST(VectorMath, SignAndApproximately) {
  EXPECT_EQ(Sign(0.0f), 1.0f);
  EXPECT_EQ(Sign(-0.0f), 1.0f);
  EXPECT_EQ(Sign(-3.0f), -1.0f);
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Approximately(1.0f, 1.00001f));
  EXPECT_TRUE(Approximately(0.0f, 0.0f));
  EXPECT_FALSE(Approximately(0.0f, 1e-30f));
  // The accepted gap grows with the values: 0.5 passes at a million, while 1e-5 is too much at 1.
  EXPECT_TRUE(Approximately(1000000.0f, 1000000.5f));
}

TEST(VectorMath, ColourArithmeticIsPerChannel) {
  const Color c{0.5f, 0.25f, 1, 1};
  // Results above 1 are kept, not clamped, and alpha is scaled like the other channels.
  EXPECT_EQ(c * 2.0f, (Color{1, 0.5f, 2, 2}));
  EXPECT_EQ(2.0f * c, c * 2.0f);
  EXPECT_EQ((c * Color{1, 2, 0, 0.5f}), (Color{0.5f, 0.5f, 0, 0.5f}));
  EXPECT_EQ(c + c - c, c);
  EXPECT_EQ(WithAlpha(c, 0.1f), (Color{0.5f, 0.25f, 1, 0.1f}));
}

}  // namespace
}  // namespace engine
