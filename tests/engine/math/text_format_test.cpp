/*
 * Pins the exact text produced for numbers and booleans, and which strings are accepted as
 * integers. Formatting results are compared character for character, including signs of zero,
 * exponents and the names of non-finite values. The parsers report bad input as an empty optional,
 * so failure cannot be confused with a parsed 0.
 */
#include "engine/math/text_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(TextFormat, FixedRoundsTheExactValueWithHalvesAwayFromZero) {
  struct Case {
    double in;
    int decimals;
    const char* expected;
  };
  // Rounding works on the stored binary value and not on the decimal literal. 0.125 is stored
  // exactly, so it is a true tie and goes up to 0.13, while 1.005 is stored slightly below its
  // literal and gives 1.00. A negative value that rounds to zero keeps its minus sign, as -0.04
  // does.
  const Case cases[] = {
      {2.5, 0, "3"},
      {3.5, 0, "4"},
      {-2.5, 0, "-3"},
      {0.5, 0, "1"},
      {1.5, 0, "2"},
      {9.5, 0, "10"},
      {-99.5, 0, "-100"},
      {0.125, 2, "0.13"},
      {0.375, 2, "0.38"},
      {9.995, 2, "9.99"},
      {99.875, 2, "99.88"},
      {0.25, 1, "0.3"},
      {1.005, 2, "1.00"},
      {2.675, 2, "2.67"},
      {0.15, 1, "0.1"},
      {0.1 + 0.2, 1, "0.3"},
      {0.1 + 0.2, 17, "0.30000000000000004"},
      {9.95, 1, "9.9"},
      {1234.5678, 1, "1234.6"},
      {12, 0, "12"},
      {12, 2, "12.00"},
      {0, 0, "0"},
      {0, 1, "0.0"},
      {0.4, 0, "0"},
      {-0.4, 0, "-0"},
      {-0.0, 1, "-0.0"},
      {-0.04, 1, "-0.0"},
      {-0.5, 0, "-1"},
      {1e21, 0, "1000000000000000000000"},
      {0.0625, 3, "0.063"},
      {static_cast<double>(2.5f), 0, "3"},
      {static_cast<double>(0.1f), 1, "0.1"},
      {static_cast<double>(0.35f), 1, "0.3"},
      {static_cast<double>(0.45f), 1, "0.4"},  // a float rounds by its exact value
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatFixed(c.in, c.decimals), c.expected) << c.in << " F" << c.decimals;
  EXPECT_EQ(FormatFixed(NAN, 1), "NaN");
  EXPECT_EQ(FormatFixed(INFINITY, 0), "Infinity");
  EXPECT_EQ(FormatFixed(-INFINITY, 2), "-Infinity");
  // The largest double has 309 digits before the point, and the minus sign makes 310, so a small
  // fixed buffer would not hold the text.
  EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::max(), 0).size(), 310u);
}

TEST(TextFormat, PaddedPutsTheSignBeforeTheZeros) {
  EXPECT_EQ(FormatPadded(7, 3), "007");
  // The width counts digits only: -7 at width 3 takes four characters. Longer numbers are not cut.
  EXPECT_EQ(FormatPadded(-7, 3), "-007");
  EXPECT_EQ(FormatPadded(1234, 3), "1234");
  EXPECT_EQ(FormatPadded(0, 3), "000");
  EXPECT_EQ(FormatPadded(42, 0), "42");
  // INT_MIN has no positive counterpart in int, so its digits cannot be obtained by negating it in
  // that type.
  EXPECT_EQ(FormatPadded(INT_MIN, 3), "-2147483648");
}

TEST(TextFormat, ShortestIsTheFewestDigitsThatReadBack) {
  struct Case {
    float in;
    const char* expected;
  };
  // One third needs all eight digits to read back as the same float, while the smallest denormal
  // needs only one. Size alone does not decide on the exponent form: 1e7 is written with one, yet
  // 12345678 is written out. Exponents have a sign and at least two digits.
  const Case cases[] = {
      {0, "0"},
      {1, "1"},
      {0.5f, "0.5"},
      {1.5f, "1.5"},
      {0.1f, "0.1"},
      {2.5f, "2.5"},
      {10, "10"},
      {100, "100"},
      {1000, "1000"},
      {12345, "12345"},
      {-3, "-3"},
      {0.015f, "0.015"},
      {0.25f, "0.25"},
      {0.3f, "0.3"},
      {1.0f / 3.0f, "0.33333334"},
      {100.25f, "100.25"},
      {-0.75f, "-0.75"},
      {0.0001f, "0.0001"},
      {1e-5f, "1E-05"},
      {-1.5e-5f, "-1.5E-05"},
      {1e6f, "1000000"},
      {1e7f, "1E+07"},
      {12345678.0f, "12345678"},
      {16777216.0f, "16777216"},
      {123456789.0f, "1.2345679E+08"},
      {3.4028235e38f, "3.4028235E+38"},
      {std::numeric_limits<float>::denorm_min(), "1E-45"},
      {-0.0f, "-0"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatShortest(c.in), c.expected) << c.in;
  EXPECT_EQ(FormatShortest(NAN), "NaN");
  EXPECT_EQ(FormatShortest(-INFINITY), "-Infinity");
}

TEST(TextFormat, BoolSpelling) {
  EXPECT_EQ(FormatBool(true), "True");
  EXPECT_EQ(FormatBool(false), "False");
}

TEST(TextFormat, LenientIntParseAllowsBlanksAndOneSign) {
  struct Case {
    const char* in;
    std::optional<int> expected;
  };
  // Blanks may surround the number but not split it, so a gap after the sign fails. Values one
  // past either int limit fail too and are neither wrapped nor clamped.
  const Case cases[] = {
      {" 01", 1},
      {"12", 12},
      {"  -7 ", -7},
      {"+3", 3},
      {"\t5\n", 5},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"1 2", std::nullopt},
      {"- 1", std::nullopt},
      {"+", std::nullopt},
      {"--1", std::nullopt},
      {"1.0", std::nullopt},
      {"0x1", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseIntLenient(c.in), c.expected) << '"' << c.in << '"';
}

// For "Level 01" the last three characters are " 01", whose leading blank is accepted, giving 1. A
// name with fewer than three characters yields nothing, even when it is all digits.
TEST(TextFormat, LevelNumberComesFromTheLastThreeCharacters) {
  EXPECT_EQ(LastThreeDigitsNumber("Level 01"), 1);
  EXPECT_EQ(LastThreeDigitsNumber("Level 12"), 12);
  EXPECT_EQ(LastThreeDigitsNumber("Level 100"), 100);
  EXPECT_EQ(LastThreeDigitsNumber("007"), 7);
  EXPECT_EQ(LastThreeDigitsNumber("Level 1"), std::nullopt);  // "l 1"
  EXPECT_EQ(LastThreeDigitsNumber("Endless Mode"), std::nullopt);
  EXPECT_EQ(LastThreeDigitsNumber("12"), std::nullopt);
}

}  // namespace
}  // namespace engine
