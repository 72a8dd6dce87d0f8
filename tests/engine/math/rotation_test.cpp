/*
 * Checks the rotation functions in a frame where +X is right, +Y is up and +Z is forward.
 * Rotations are mostly compared by the size of the turn between them, since a quaternion and its
 * negation mean the same turn, and Euler angles are compared without regard to whole turns. Tables
 * pin the sign conventions and special cases, while grids and seeded random inputs cover the range
 * between them and repeat identically on each run.
 */
#include "engine/math/rotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/random.h"

namespace engine {
namespace {

const Vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

void ExpectVecNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Angle of the turn between two rotations (q and -q are the same turn), from the relative rotation
// in double: atan2 stays exact for tiny gaps where acos of a dot product cannot.
double RotationGapDegrees(Quat a, Quat b) {
  const double aw = a.w, ax = -a.x, ay = -a.y, az = -a.z;  // conjugate of a
  const double bw = b.w, bx = b.x, by = b.y, bz = b.z;
  const double w = aw * bw - ax * bx - ay * by - az * bz;
  const double x = aw * bx + ax * bw + ay * bz - az * by;
  const double y = aw * by - ax * bz + ay * bw + az * bx;
  const double z = aw * bz + ax * by - ay * bx + az * bw;
  // The vector part is proportional to the sine of half the angle and w to its cosine. Taking the
  // absolute value of w makes q and -q agree and keeps the result within 0 to 180. A common scale
  // cancels in atan2, so slightly unnormalized input does no harm.
  return 2.0 * std::atan2(std::sqrt(x * x + y * y + z * z), std::fabs(w)) * 180.0 / 3.14159265358979323846;
}

// Difference of two angles in degrees, ignoring whole turns.
double AngleGap(double a, double b) {
  // fmod keeps the sign of its first argument, so d lies between -360 and 360 before it is folded.
  // For 350 and 10 it is 340, which becomes -20 and gives a gap of 20.
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return std::fabs(d);
}

void ExpectEulerNear(Vec3 actual, Vec3 expected, double tolerance) {
  EXPECT_LT(AngleGap(actual.x, expected.x), tolerance) << actual.x << " vs " << expected.x;
  EXPECT_LT(AngleGap(actual.y, expected.y), tolerance) << actual.y << " vs " << expected.y;
  EXPECT_LT(AngleGap(actual.z, expected.z), tolerance) << actual.z << " vs " << expected.z;
  // The gap above ignores whole turns, so the range [0, 360) needs its own check: -30 would
  // otherwise pass for 330.
  for (float a : {actual.x, actual.y, actual.z}) {
    EXPECT_GE(a, 0.0f);
    EXPECT_LT(a, 360.0f);
  }
}

TEST(Rotation, EachAxisTurnsTheWayTheGameExpects) {
  struct Case {
    const char* what;
    Quat rotation;
    Vec3 input, expected;
  };
  // Both the sine and the cosine of 45 degrees, for the case that looks halfway up.
  const float h = std::sqrt(0.5f);
  const std::vector<Case> cases = {
      {"positive yaw turns forward toward right", AngleAxis(90, kY), kZ, kX},
      {"negative yaw turns forward toward left", Euler(0, -90, 0), kZ, -kX},
      {"positive pitch turns forward toward down", AngleAxis(90, kX), kZ, -kY},
      {"negative pitch looks up", Euler(-45, 0, 0), kZ, Vec3(0, h, h)},
      {"positive roll turns right toward up", AngleAxis(90, kZ), kX, kY},
      {"roll leaves forward alone", Euler(0, 0, 70), kZ, kZ},
      {"yaw leaves up alone", Euler(0, 123, 0), kY, kY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectVecNear(Rotate(c.rotation, c.input), c.expected);
  }
  ExpectVecNear(Forward(Euler(0, 90, 0)), kX);
  ExpectVecNear(Right(Euler(0, 90, 0)), -kZ);
  ExpectVecNear(Up(Euler(-90, 0, 0)), -kZ);
}

TEST(Rotation, EulerIsYawOfPitchOfRollAndCompositionIsLocal) {
  const float angles[][3] = {{30, 40, 50}, {-70, 200, 15}, {10, -100, -170}};
  for (const auto& a : angles) {
    // Products apply from right to left: roll about Z first, then pitch about X, then yaw about Y.
    const Quat composed = AngleAxis(a[1], kY) * AngleAxis(a[0], kX) * AngleAxis(a[2], kZ);
    EXPECT_LT(RotationGapDegrees(Euler(a[0], a[1], a[2]), composed), 1e-4);
    EXPECT_LT(RotationGapDegrees(Euler(Vec3(a[0], a[1], a[2])), composed), 1e-4);
  }
  // A unit facing +X pitching its barrel up 30 degrees in its own frame.
  const Quat barrel = Euler(0, 90, 0) * Euler(-30, 0, 0);
  // Yaw takes forward to +X and the local pitch lifts it to (cos 30, sin 30, 0). With the factors
  // swapped, the pitch would turn about the world X axis, along which forward already points, and
  // the barrel would stay level.
  ExpectVecNear(Forward(barrel), Vec3(std::sqrt(3.0f) / 2, 0.5f, 0));
  ExpectVecNear(Rotate(Inverse(barrel), Forward(barrel)), kZ);
}

TEST(Rotation, EulerAnglesRoundTripAcrossTheSphere) {
  double worst = 0;
  // Pitch stays within 89 degrees of level, because beyond 90 the same rotation reads back as a
  // different set of three angles. Yaw and roll run past a full turn to exercise the wrapping.
  for (float x = -89.0f; x <= 89.0f; x += 7.25f) {
    for (float y = -360.0f; y <= 720.0f; y += 23.5f) {
      for (float z = -180.0f; z <= 540.0f; z += 41.0f) {
        const Vec3 back = EulerAngles(Euler(x, y, z));
        // Near the lock a float quaternion holds yaw and roll apart only to ~5e-6 / cos(pitch) degrees.
        const double tolerance = std::max(1e-4, 1e-5 / std::cos(x * 3.14159265358979323846 / 180));
        // At a pitch of 89 the cosine is about 0.01745, which allows about 5.7e-4 degrees. Up to
        // roughly 84 degrees the floor of 1e-4 applies.
        ExpectEulerNear(back, Vec3(x, y, z), tolerance);
        worst = std::max({worst, AngleGap(back.x, x), AngleGap(back.y, y), AngleGap(back.z, z)});
      }
    }
  }
  // Exact multiples come back exactly, and read-back is always in [0, 360).
  EXPECT_EQ(EulerAngles(Euler(0, 90, 0)), Vec3(0, 90, 0));
  EXPECT_EQ(EulerAngles(Euler(0, -90, 0)), Vec3(0, 270, 0));
  EXPECT_EQ(EulerAngles(Euler(-30, 0, 0)), Vec3(330, 0, 0));
  EXPECT_EQ(EulerAngles(kIdentity), Vec3(0, 0, 0));
  // The negated quaternion is the same turn, so it must read back as the same angles.
  EXPECT_EQ(EulerAngles(-kIdentity), Vec3(0, 0, 0));
  // Recorded with the test result for information; the limits are enforced by the per-angle checks
  // in the loop.
  RecordProperty("worst_round_trip_degrees", std::to_string(worst));
}

TEST(Rotation, EulerAnglesDescribeTheSameRotationForAnyInput) {
  Pcg32 rng(7);
  for (int i = 0; i < 2000; ++i) {
    const Vec3 in(static_cast<float>(rng.NextUnit() * 720 - 360),
                  static_cast<float>(rng.NextUnit() * 720 - 360),
                  static_cast<float>(rng.NextUnit() * 720 - 360));
    const Quat q = Euler(in);
    const Vec3 back = EulerAngles(q);
    // Compares rotations and not angles, because a pitch beyond 90 comes back in another form:
    // (100, 0, 0) is the same turn as (80, 180, 180).
    EXPECT_LT(RotationGapDegrees(Euler(back), q), 1e-4) << in.x << " " << in.y << " " << in.z;
    // Read-back pitch is in [0, 360), so looking up 30 degrees appears as 330. Wrapping it to -30
    // lets one range check cover both directions.
    const float pitch = WrapAngle180(back.x);
    EXPECT_GE(pitch, -90.0f);
    EXPECT_LE(pitch, 90.0f);
  }
}

TEST(Rotation, StraightUpOrDownPutsTheWholeTurnInYaw) {
  struct Case {
    Vec3 in, expected;
  };
  // At +90 pitch yaw and roll act against each other, at -90 together.
  const Case cases[] = {
      {{90, 30, 10}, {90, 20, 0}},    {{90, 0, 0}, {90, 0, 0}},      {{-90, 30, 10}, {270, 40, 0}},
      {{-90, 200, 0}, {270, 200, 0}}, {{90, -45, 45}, {90, 270, 0}}, {{270, 10, 0}, {270, 10, 0}},
  };
  // The expected yaw at +90 is yaw minus roll, 30 - 10 = 20 or -45 - 45 = -90, read as 270. At -90
  // it is the sum, 30 + 10 = 40.
  for (const Case& c : cases) {
    const Vec3 back = EulerAngles(Euler(c.in));
    ExpectEulerNear(back, c.expected, 1e-4);
    // Exactly zero, not merely close: at the lock the roll is set and not computed.
    EXPECT_EQ(back.z, 0.0f);
  }
  // Just off the lock the angles still describe the rotation.
  for (float x : {89.9f, 89.99f, -89.9f, -89.999f}) {
    const Quat q = Euler(x, 33, 12);
    EXPECT_LT(RotationGapDegrees(Euler(EulerAngles(q)), q), 1e-3) << x;
  }
}

TEST(Rotation, LookRotationHandlesDegenerateDirections) {
  struct Case {
    const char* what;
    Vec3 forward, up, expectedEuler;
  };
  // The tiny direction is about 5.1e-6 long and counts as no direction, giving the identity.
  // Straight up or down keeps yaw at 0. An up vector that is zero or parallel to forward must
  // still give a valid rotation without roll.
  const Case cases[] = {
      {"zero direction", {0, 0, 0}, kY, {0, 0, 0}},
      {"tiny direction", {1e-6f, 0, -5e-6f}, kY, {0, 0, 0}},
      {"straight ahead", {0, 0, 3}, kY, {0, 0, 0}},
      {"right", {2, 0, 0}, kY, {0, 90, 0}},
      {"behind", {0, 0, -1}, kY, {0, 180, 0}},
      {"target straight below", {0, -4, 0}, kY, {90, 0, 0}},
      {"target straight above", {0, 0.5f, 0}, kY, {270, 0, 0}},
      {"zero up", {1, 0, 0}, {0, 0, 0}, {0, 90, 0}},
      {"up parallel and behind", {0, 0, -1}, {0, 0, 1}, {0, 180, 0}},
      {"up along forward", {1, 0, 0}, kX, {0, 90, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Quat q = LookRotation(c.forward, c.up);
    EXPECT_LT(RotationGapDegrees(q, Euler(c.expectedEuler)), 1e-4);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
  }
  // NaN compares unequal to everything, so this passes only if the bad input is replaced by the
  // identity and does not spread into the result.
  EXPECT_EQ(LookRotation(Vec3(NAN, 0, 1)), kIdentity);
}

TEST(Rotation, LookRotationFacesAlongForwardWithUpAboveTheHorizon) {
  Pcg32 rng(3);
  for (int i = 0; i < 500; ++i) {
    const Vec3 dir(static_cast<float>(rng.NextUnit() * 2 - 1), static_cast<float>(rng.NextUnit() * 2 - 1),
                   static_cast<float>(rng.NextUnit() * 2 - 1));
    // Skips draws near zero, where normalizing would divide by a very small length.
    if (glm::length(dir) < 0.01f) continue;
    const Quat q = LookRotation(dir);
    ExpectVecNear(Forward(q), glm::normalize(dir));
    EXPECT_NEAR(Right(q).y, 0.0f, 1e-5f);  // no roll
    EXPECT_GE(Up(q).y, 0.0f);
  }
  // The look rotation's Euler pitch is the elevation: looking 30 degrees up reads 330.
  const Vec3 e = EulerAngles(LookRotation(Vec3(0, 0.5f, std::sqrt(3.0f) / 2)));
  ExpectEulerNear(e, Vec3(330, 0, 0), 1e-4);
}

TEST(Rotation, SlerpClampsAndTakesTheShortArc) {
  const Quat a = Euler(0, 0, 0), b = Euler(0, 90, 0);
  EXPECT_LT(RotationGapDegrees(Slerp(a, b, 0.5f), Euler(0, 45, 0)), 1e-4);
  // The blend factor is clamped to 0 to 1, so 3 lands on b and -1 on a. The unclamped form goes on
  // past b: twice 90 degrees is 180.
  EXPECT_LT(RotationGapDegrees(Slerp(a, b, 3.0f), b), 1e-4);
  EXPECT_LT(RotationGapDegrees(Slerp(a, b, -1.0f), a), 1e-4);
  EXPECT_LT(RotationGapDegrees(SlerpUnclamped(a, b, 2.0f), Euler(0, 180, 0)), 1e-3);
  // -b is the same turn as b: halfway is still 45 degrees, not the long way round.
  EXPECT_LT(RotationGapDegrees(Slerp(a, -b, 0.5f), Euler(0, 45, 0)), 1e-4);
  // From 10 to 350 the short way passes through 0.
  EXPECT_LT(RotationGapDegrees(Slerp(Euler(0, 10, 0), Euler(0, 350, 0), 0.5f), kIdentity), 1e-4);
  // Nearly equal rotations blend without blowing up.
  const Quat near = Euler(0, 0.001f, 0);
  EXPECT_LT(RotationGapDegrees(Slerp(a, near, 0.5f), Euler(0, 0.0005f, 0)), 1e-4);

  // At one half, normalized linear blending agrees with Slerp by symmetry. Elsewhere the two move
  // along the arc at different speeds, so for 0.3 only the unit length is checked.
  EXPECT_LT(RotationGapDegrees(NLerp(a, -b, 0.5f), Euler(0, 45, 0)), 1e-4);
  EXPECT_LT(RotationGapDegrees(NLerp(a, b, 7.0f), b), 1e-4);
  EXPECT_NEAR(glm::length(NLerp(a, b, 0.3f)), 1.0f, 1e-6f);
}

TEST(Rotation, AngleTreatsNearlyEqualRotationsAsEqual) {
  EXPECT_NEAR(Angle(kIdentity, Euler(0, 90, 0)), 90.0f, 1e-3f);
  EXPECT_NEAR(Angle(Euler(10, 0, 0), Euler(-20, 0, 0)), 30.0f, 1e-3f);
  EXPECT_NEAR(Angle(kIdentity, Euler(0, 270, 0)), 90.0f, 1e-3f);  // the short way
  EXPECT_EQ(Angle(Euler(0, 90, 0), -Euler(0, 90, 0)), 0.0f);
  EXPECT_EQ(Angle(kIdentity, Euler(0, 0.1f, 0)), 0.0f);  // under the 0.999999 cut
  EXPECT_NEAR(Angle(kIdentity, Euler(0, 0.5f, 0)), 0.5f, 0.01f);
}

TEST(Rotation, RotateTowardsStepsAndLands) {
  const Quat to = Euler(0, 90, 0);
  EXPECT_LT(RotationGapDegrees(RotateTowards(kIdentity, to, 30), Euler(0, 30, 0)), 1e-3);
  // A step larger than the gap returns the target itself, hence the exact comparison. A caller can
  // thus detect arrival with equality.
  EXPECT_EQ(RotateTowards(kIdentity, to, 200), to);
  EXPECT_EQ(RotateTowards(to, to, 5), to);
  // A negative step turns away from the target, here to a yaw of -10.
  EXPECT_LT(RotationGapDegrees(RotateTowards(kIdentity, to, -10), Euler(0, -10, 0)), 1e-3);
}

TEST(Rotation, FromToRotationTakesTheShortestTurn) {
  EXPECT_LT(RotationGapDegrees(FromToRotation(kZ, kX), Euler(0, 90, 0)), 1e-4);
  // Opposite vectors do not determine an axis, since every perpendicular one gives a half turn.
  // For forward to back the result is pinned to yaw; the X and Y cases further down check only
  // where the vector ends up.
  EXPECT_LT(RotationGapDegrees(FromToRotation(kZ, -kZ), Euler(0, 180, 0)), 1e-4);
  // Only direction counts, so the length of 3 makes no difference, and a zero vector gives the
  // identity.
  EXPECT_EQ(FromToRotation(kX * 3.0f, kX), kIdentity);
  EXPECT_EQ(FromToRotation(Vec3(0), kX), kIdentity);
  ExpectVecNear(Rotate(FromToRotation(kX, -kX), kX), -kX);
  ExpectVecNear(Rotate(FromToRotation(kY, -kY), kY), -kY);
  const Vec3 from = glm::normalize(Vec3(1, 2, 3)), to = glm::normalize(Vec3(-3, 0.5f, 1));
  ExpectVecNear(Rotate(FromToRotation(from, to), from), to);
  // The whole turn equals the angle between the two vectors, which rules out an extra twist about
  // the target.
  EXPECT_NEAR(Angle(kIdentity, FromToRotation(from, to)), glm::degrees(std::acos(glm::dot(from, to))), 1e-2f);
}

TEST(Rotation, WrapHelpersLandInTheirRanges) {
  struct Case {
    float in, in360, in180;
  };
  // The half-turn range excludes -180 and includes 180, so -180 becomes 180. Adding 360 to -1e-8
  // rounds to 360 in float, which lies outside [0, 360), so that case has to come back as 0.
  const Case cases[] = {
      {0, 0, 0},       {360, 0, 0},      {-90, 270, -90},         {725, 5, 5},
      {180, 180, 180}, {-180, 180, 180}, {190, 190, -170},        {540, 180, 180},
      {-1e-8f, 0, 0},  {-0.0f, 0, 0},    {359.5f, 359.5f, -0.5f}, {-720.25f, 359.75f, -0.25f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapAngle360(c.in), c.in360) << c.in;
    EXPECT_EQ(WrapAngle180(c.in), c.in180) << c.in;
  }
  // Equality treats -0 and 0 as the same, so the sign bit needs a check of its own.
  EXPECT_FALSE(std::signbit(WrapAngle360(-0.0f)));
}

}  // namespace
}  // namespace engine
