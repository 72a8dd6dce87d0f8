#pragma once
// Number and vector helpers with the behaviour game code expects: normalising a tiny vector gives
// zero instead of noise, lerps clamp their fraction, and rounding sends halves to the even integer.

#include "engine/math/types.h"

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

/// The unit vector along v, or zero when v's length is 1e-5 or less.
Vec3 Normalized(Vec3 v);
Vec2 Normalized(Vec2 v);
/// Euclidean length.
float Length(Vec3 v);
float Length(Vec2 v);
/// Distance between two points.
float Distance(Vec3 a, Vec3 b);
float Distance(Vec2 a, Vec2 b);
/// Dot and cross products (the cross product uses the usual formula: Cross(X, Y) = Z).
float Dot(Vec3 a, Vec3 b);
Vec3 Cross(Vec3 a, Vec3 b);

/// Clamps to [0, 1].
float Clamp01(float v);
/// Clamps to [lo, hi].
float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);

/// a + (b - a) * t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
Vec2 Lerp(Vec2 a, Vec2 b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Color Lerp(Color a, Color b, float t);
/// a + (b - a) * t with t as given.
float LerpUnclamped(float a, float b, float t);
Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t);
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t);
Color LerpUnclamped(Color a, Color b, float t);
/// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float v);

/// Steps from `from` toward `to` by at most maxDelta, landing exactly on `to` when close enough.
float MoveTowards(float from, float to, float maxDelta);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDelta);

/// Rounding with halves going to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
float Round(float v);
/// Round, Floor, Ceil and truncation to int. Out-of-range values saturate, NaN gives 0.
int RoundToInt(float v);
int FloorToInt(float v);
int CeilToInt(float v);
int TruncateToInt(float v);

/// 1 for zero and positive values, -1 for negative ones (zero counts as positive, as game code expects).
float Sign(float v);

/// True when a and b differ by less than a millionth of the larger magnitude (or are both ~0).
bool Approximately(float a, float b);

/// Component-wise colour arithmetic, as used for tints and fades.
Color operator+(Color a, Color b);
Color operator-(Color a, Color b);
Color operator*(Color a, Color b);
Color operator*(Color c, float s);
Color operator*(float s, Color c);
/// The same colour with another alpha.
Color WithAlpha(Color c, float alpha);

}  // namespace engine
