#pragma once
// The engine's value types. X right, Y up, Z forward (left-handed); angles in degrees at the API.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;  // w, x, y, z; Quat(1, 0, 0, 0) is the identity
using Mat4 = glm::mat4;

/// An RGBA colour with channels in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
