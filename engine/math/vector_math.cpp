/*
 * Does the arithmetic on scalars, vectors and colours that game code leans on, with edge cases
 * settled explicitly. The functions keep no state, so they can be called in any order. Clamped
 * lerps limit the fraction and hand over to the unclamped ones, while conversions to int round in
 * double and finish in one saturating cast.
 */
#include "engine/math/vector_math.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kNormalizeEpsilon = 1e-5f;

// Converts an already integral value to int without the undefined behaviour of an out-of-range cast.
int SaturateToInt(double integral) {
  // NaN has to be caught first: it fails both comparisons below and would reach the cast, which is
  // undefined for it.
  if (std::isnan(integral)) return 0;
  if (integral >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (integral <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(integral);
}

// Half to even without depending on the floating-point rounding mode.
double RoundHalfEven(double v) {
  const double lower = std::floor(v);
  const double fraction = v - lower;  // exact for every float
  if (fraction > 0.5) return lower + 1.0;
  if (fraction < 0.5) return lower;
  // An exact half goes to the even neighbour: 2.5 has lower = 2 and stays there, while -2.5 has
  // lower = -3, where fmod gives -1, so the result is -2.
  return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

}  // namespace

Vec3 Normalized(Vec3 v) {
  const float len = Length(v);
  return len > kNormalizeEpsilon ? v / len : Vec3(0.0f);
}

Vec2 Normalized(Vec2 v) {
  const float len = Length(v);
  return len > kNormalizeEpsilon ? v / len : Vec2(0.0f);
}

float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Distance(Vec3 a, Vec3 b) { return Length(a - b); }
float Distance(Vec2 a, Vec2 b) { return Length(a - b); }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// A NaN value fails both comparisons and comes back unchanged.
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
Color LerpUnclamped(Color a, Color b, float t) {
  return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
          LerpUnclamped(a.a, b.a, t)};
}

// The equality test prevents 0 / 0. A descending range works too: a = 10, b = 0, v = 2.5 gives
// -7.5 / -10 = 0.75.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float MoveTowards(float from, float to, float maxDelta) {
  if (std::fabs(to - from) <= maxDelta) return to;
  return from + Sign(to - from) * maxDelta;
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDelta) {
  const Vec3 delta = to - from;
  const float dist = Length(delta);
  // A zero distance must return here, because the step below divides by it. A negative maxDelta
  // moves away from `to`.
  if (dist == 0.0f || (maxDelta >= 0.0f && dist <= maxDelta)) return to;
  return from + delta / dist * maxDelta;
}

float Round(float v) {
  if (!std::isfinite(v)) return v;
  return static_cast<float>(RoundHalfEven(v));
}

int RoundToInt(float v) { return std::isfinite(v) ? SaturateToInt(RoundHalfEven(v)) : SaturateToInt(v); }
int FloorToInt(float v) { return SaturateToInt(std::floor(static_cast<double>(v))); }
int CeilToInt(float v) { return SaturateToInt(std::ceil(static_cast<double>(v))); }
int TruncateToInt(float v) { return SaturateToInt(std::trunc(static_cast<double>(v))); }

float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

bool Approximately(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  // The tolerance grows with the inputs: near 1000 it is about 0.001. The denormal floor lets two
  // zeros pass the strict comparison, which a tolerance of 0 would fail.
  return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
Color operator-(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Alpha is scaled too, and no channel is clamped back to 0..1.
Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
Color operator*(float s, Color c) { return c * s; }
Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

}  // namespace engine
