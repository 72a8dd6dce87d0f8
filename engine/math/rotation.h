#pragma once
// The game's one rotation convention. X right, Y up, Z forward (left-handed); angles in degrees.
// A positive angle about Y turns +Z toward +X (a turn to the right), about X turns +Z toward -Y (so
// pitching up is a negative X angle), about Z turns +X toward +Y (counter-clockwise on screen).
// These are the standard quaternion and matrix formulas; only the picture is left-handed.
//
// Composition: "A x B" is qA * qB (glm's operator*): B is applied in A's local frame, so
// unitRotation * Euler(0, 30, 0) turns a unit 30 degrees about its own up.

#include "engine/math/types.h"

namespace engine {

/// Rotation of `degrees` about `axis` (normalised here; a zero axis gives the identity).
Quat AngleAxis(float degrees, Vec3 axis);

/// Ry(y) * Rx(x) * Rz(z): roll first, then pitch, then yaw, all in degrees.
Quat Euler(float x, float y, float z);
/// Euler(angles.x, angles.y, angles.z).
Quat Euler(Vec3 angles);

/// Reads a rotation back as Euler angles, each in [0, 360). Pitch comes from [-90, 90] before the
/// wrap; at +-90 pitch (gimbal lock) roll reads 0 and the whole turn goes into yaw. Round trips
/// come back within 1e-4 degrees up to 85 degrees of pitch; closer to the lock a float quaternion
/// keeps yaw and roll apart only to about 5e-6 / cos(pitch) degrees (the rotation itself stays exact).
Vec3 EulerAngles(Quat q);

/// Turns a vector by a rotation.
Vec3 Rotate(Quat q, Vec3 v);
/// The rotated +Z, +X and +Y axes.
Vec3 Forward(Quat q);
Vec3 Right(Quat q);
Vec3 Up(Quat q);

/// The opposite rotation.
Quat Inverse(Quat q);

/// The rotation whose forward is `forward` and whose up is as close to `up` as it can be.
/// A zero or near-zero forward (length <= 1e-5) gives the identity. When forward is parallel to up
/// (looking straight down at a target below), the answer is the shortest turn from +Z to forward,
/// i.e. a pure pitch with yaw 0 — or a yaw of 180 when forward is -Z.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));

/// Spherical interpolation along the shortest arc, t clamped to [0, 1].
Quat Slerp(Quat a, Quat b, float t);
/// Spherical interpolation along the shortest arc, t used as given (extrapolates outside [0, 1]).
Quat SlerpUnclamped(Quat a, Quat b, float t);
/// Normalised linear interpolation along the shortest arc, t clamped to [0, 1]; cheaper than Slerp.
Quat NLerp(Quat a, Quat b, float t);

/// Angle between two rotations in degrees: 2 * acos(min(|dot|, 1)), and 0 when |dot| > 0.999999
/// (so rotations closer than about 0.16 degrees count as equal).
float Angle(Quat a, Quat b);

/// Turns `from` toward `to` by at most `maxDegrees` (a negative value turns away).
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

/// The shortest rotation taking direction `from` onto `to`; a zero vector gives the identity.
/// Opposite directions turn 180 degrees about an axis perpendicular to `from` (about Y for +-Z).
Quat FromToRotation(Vec3 from, Vec3 to);

/// An angle wrapped into [0, 360).
float WrapAngle360(float degrees);
/// An angle wrapped into (-180, 180].
float WrapAngle180(float degrees);

}  // namespace engine
