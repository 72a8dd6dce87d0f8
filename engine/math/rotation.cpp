#include "engine/math/rotation.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

// The work is done in double and rounded once at the end, so a round trip through Euler angles
// comes back within a few millionths of a degree.
struct DQuat {
  double w, x, y, z;
};

DQuat ToD(Quat q) { return {q.w, q.x, q.y, q.z}; }
Quat ToF(DQuat q) {
  return Quat(static_cast<float>(q.w), static_cast<float>(q.x), static_cast<float>(q.y),
              static_cast<float>(q.z));
}

DQuat Normalise(DQuat q) {
  const double n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  if (n == 0.0) return {1, 0, 0, 0};
  return {q.w / n, q.x / n, q.y / n, q.z / n};
}

struct SinCos {
  double s, c;
};

// Sine and cosine of an angle in degrees, exact at multiples of 90 (a quarter turn gives a clean 0
// and 1, not 6e-17) and accurate for large angles because the reduction is exact.
SinCos SinCosDegrees(double degrees) {
  if (!std::isfinite(degrees)) return {NAN, NAN};
  if (std::fabs(degrees) > 1e9) degrees = std::fmod(degrees, 360.0);  // keeps the quarter count small
  const double turns = std::floor((degrees + 45.0) * (1.0 / 90.0));
  // Exact for every float angle: 90 * turns is exact and within 45 degrees of the input (a rounded
  // quotient at exactly +-45 only picks the neighbouring quadrant, which gives the same values).
  const double rest = (degrees - 90.0 * turns) * kDegToRad;  // about [-pi/4, pi/4]
  const auto quadrant = static_cast<long long>(turns) & 3;
  // Taylor series on the reduced range: errors below 3e-14, far under a float's step, and the same
  // bits on every phone since no math library is involved.
  constexpr double kSin[] = {-1.0 / 39916800, 1.0 / 362880, -1.0 / 5040, 1.0 / 120, -1.0 / 6, 1.0};
  constexpr double kCos[] = {1.0 / 479001600, -1.0 / 3628800, 1.0 / 40320, -1.0 / 720, 1.0 / 24, -0.5, 1.0};
  const double r2 = rest * rest;
  double s = 1.0 / 6227020800.0, c = -1.0 / 87178291200.0;
  for (double k : kSin) s = s * r2 + k;
  for (double k : kCos) c = c * r2 + k;
  s *= rest;
  // Picked without branches: the quadrant of a game angle is unpredictable.
  constexpr double kSinSign[4] = {1, 1, -1, -1}, kCosSign[4] = {1, -1, -1, 1};
  const bool swap = (quadrant & 1) != 0;
  return {(swap ? c : s) * kSinSign[quadrant], (swap ? s : c) * kCosSign[quadrant]};
}

double Wrap360(double degrees) {
  double r = degrees;
  if (r < 0.0 && r >= -360.0) {
    r += 360.0;  // read-back angles land here or in range; no division needed
  } else if (!(r >= 0.0 && r < 360.0)) {
    r = std::fmod(r, 360.0);
    if (r < 0) r += 360.0;
  }
  return r >= 360.0 ? 0.0 : r + 0.0;
}

// Rounds a wrapped double angle to float without letting 359.99999999 become 360.
float WrappedToFloat(double degrees) {
  const float f = static_cast<float>(Wrap360(degrees));
  return f >= 360.0f ? 0.0f : f;
}

struct DVec {
  double x, y, z;
};

DVec ToD(Vec3 v) { return {v.x, v.y, v.z}; }
double Dot(DVec a, DVec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Len(DVec a) { return std::sqrt(Dot(a, a)); }
DVec Scale(DVec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
DVec Cross(DVec a, DVec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// Shortest turn between two unit directions.
DQuat FromToUnit(DVec a, DVec b) {
  const double d = Dot(a, b);
  if (1.0 + d < 1e-12) {
    // Opposite: any perpendicular axis works; prefer Y so that +-Z turns around like a yaw.
    DVec axis = Cross(a, {1, 0, 0});
    if (Len(axis) < 1e-6) axis = Cross(a, {0, 1, 0});
    axis = Scale(axis, 1.0 / Len(axis));
    return {0, axis.x, axis.y, axis.z};
  }
  const DVec c = Cross(a, b);
  return Normalise({1.0 + d, c.x, c.y, c.z});
}

// Quaternion of the rotation matrix whose columns are the images of X, Y and Z.
DQuat FromBasis(DVec right, DVec up, DVec forward) {
  const double m00 = right.x, m10 = right.y, m20 = right.z;
  const double m01 = up.x, m11 = up.y, m21 = up.z;
  const double m02 = forward.x, m12 = forward.y, m22 = forward.z;
  const double trace = m00 + m11 + m22;
  DQuat q;
  if (trace > 0) {
    const double s = std::sqrt(trace + 1.0) * 2.0;
    q = {0.25 * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s};
  } else if (m00 > m11 && m00 > m22) {
    const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    q = {(m21 - m12) / s, 0.25 * s, (m01 + m10) / s, (m02 + m20) / s};
  } else if (m11 > m22) {
    const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    q = {(m02 - m20) / s, (m01 + m10) / s, 0.25 * s, (m12 + m21) / s};
  } else {
    const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    q = {(m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25 * s};
  }
  return Normalise(q);
}

DQuat SlerpD(DQuat a, DQuat b, double t) {
  double d = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
  if (d < 0) {
    b = {-b.w, -b.x, -b.y, -b.z};
    d = -d;
  }
  double wa = 1.0 - t, wb = t;
  if (d < 0.9999) {
    // Close rotations fall back to the straight blend, where sin(theta) would lose precision.
    const double theta = std::acos(std::min(d, 1.0));
    const double s = std::sin(theta);
    wa = std::sin((1.0 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return Normalise({wa * a.w + wb * b.w, wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z});
}

}  // namespace

Quat AngleAxis(float degrees, Vec3 axis) {
  const DVec a = ToD(axis);
  const double len = Len(a);
  if (len == 0.0 || !std::isfinite(len)) return kIdentity;
  const SinCos half = SinCosDegrees(0.5 * degrees);
  const double k = half.s / len;
  return ToF({half.c, a.x * k, a.y * k, a.z * k});
}

Quat Euler(float x, float y, float z) {
  const SinCos hx = SinCosDegrees(0.5 * x), hy = SinCosDegrees(0.5 * y), hz = SinCosDegrees(0.5 * z);
  // qy * qx * qz written out.
  return ToF({hy.c * hx.c * hz.c + hy.s * hx.s * hz.s, hy.c * hx.s * hz.c + hy.s * hx.c * hz.s,
              hy.s * hx.c * hz.c - hy.c * hx.s * hz.s, hy.c * hx.c * hz.s - hy.s * hx.s * hz.c});
}

Quat Euler(Vec3 angles) { return Euler(angles.x, angles.y, angles.z); }

Vec3 EulerAngles(Quat q) {
  // With half angles c/s of pitch and P = (yaw + roll) / 2, M = (yaw - roll) / 2, the product
  // qy * qx * qz gives w + x = cos M (c + s), y - z = sin M (c + s), w - x = cos P (c - s),
  // y + z = sin P (c - s). Reading the angles from these pairs stays well conditioned right up to
  // the gimbal lock, unlike asin of a matrix entry; the answers are the same angles.
  const DQuat d = Normalise(ToD(q));
  const double plusX = d.w + d.x, minusX = d.w - d.x, yMinusZ = d.y - d.z, yPlusZ = d.y + d.z;
  const double u = std::sqrt(plusX * plusX + yMinusZ * yMinusZ);  // c + s = sqrt(1 + sin pitch)
  const double v = std::sqrt(minusX * minusX + yPlusZ * yPlusZ);  // c - s = sqrt(1 - sin pitch)
  constexpr double kLocked = 1e-6;  // about 8e-5 degrees from straight up or down
  double pitch, yaw, roll = 0.0;
  if (v < kLocked) {
    pitch = 90.0;
    yaw = 2.0 * std::atan2(yMinusZ, plusX) * kRadToDeg;
  } else if (u < kLocked) {
    pitch = -90.0;
    yaw = 2.0 * std::atan2(yPlusZ, minusX) * kRadToDeg;
  } else {
    pitch = (2.0 * std::atan2(u, v) * kRadToDeg) - 90.0;
    const double p = std::atan2(yPlusZ, minusX), m = std::atan2(yMinusZ, plusX);
    yaw = (p + m) * kRadToDeg;
    roll = (p - m) * kRadToDeg;
  }
  return Vec3(WrappedToFloat(pitch), WrappedToFloat(yaw), WrappedToFloat(roll));
}

Vec3 Rotate(Quat q, Vec3 v) { return q * v; }
Vec3 Forward(Quat q) { return q * Vec3(0, 0, 1); }
Vec3 Right(Quat q) { return q * Vec3(1, 0, 0); }
Vec3 Up(Quat q) { return q * Vec3(0, 1, 0); }

Quat Inverse(Quat q) { return glm::inverse(q); }

Quat LookRotation(Vec3 forward, Vec3 up) {
  DVec f = ToD(forward);
  const double fLen = Len(f);
  if (!(fLen > 1e-5)) return kIdentity;  // also refuses NaN
  f = Scale(f, 1.0 / fLen);
  const DVec u = ToD(up);
  const double uLen = Len(u);
  DVec r = Cross(u, f);
  const double rLen = Len(r);
  if (!(uLen > 0.0) || rLen <= 1e-6 * uLen) return ToF(FromToUnit({0, 0, 1}, f));
  r = Scale(r, 1.0 / rLen);
  return ToF(FromBasis(r, Cross(f, r), f));
}

Quat Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }

Quat SlerpUnclamped(Quat a, Quat b, float t) { return ToF(SlerpD(ToD(a), ToD(b), t)); }

Quat NLerp(Quat a, Quat b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(
      Quat(a.w + t * (b.w - a.w), a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)));
}

float Angle(Quat a, Quat b) {
  // Single precision on purpose: the 0.999999 cut is part of how aiming code decides "on target".
  const float dot = std::fabs(glm::dot(a, b));
  if (dot > 0.999999f) return 0.0f;
  return std::acos(std::min(dot, 1.0f)) * 2.0f * static_cast<float>(kRadToDeg);
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  const DVec a = ToD(from), b = ToD(to);
  const double aLen = Len(a), bLen = Len(b);
  if (!(aLen > 1e-5) || !(bLen > 1e-5)) return kIdentity;
  return ToF(FromToUnit(Scale(a, 1.0 / aLen), Scale(b, 1.0 / bLen)));
}

float WrapAngle360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r = 0.0f;  // a tiny negative angle plus 360 rounds to 360
  return r + 0.0f;            // and -0 reads as 0
}

float WrapAngle180(float degrees) {
  const float r = WrapAngle360(degrees);
  return r > 180.0f ? r - 360.0f : r;
}

}  // namespace engine
