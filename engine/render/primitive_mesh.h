#pragma once
// The vertex data of the primitive meshes, made once by code rather than loaded from files.
// Triangles are counter-clockwise on screen when seen from outside, in the engine's left-handed
// space; normals point outward.

#include <cstdint>
#include <vector>

#include "engine/math/types.h"
#include "engine/render/render_frame.h"

namespace engine {

/// One vertex: position, outward normal, texture coordinate.
struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

/// A triangle list over shared vertices.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;
};

/// The geometry of a primitive (see MeshKind for sizes).
MeshData MakePrimitiveMesh(MeshKind kind);

}  // namespace engine
