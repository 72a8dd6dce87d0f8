/*
 * Generates the vertices and indices of the primitive shapes, centred on the origin.
 * MakePrimitiveMesh picks a builder, which adds vertices through AddVertex and joins the returned
 * indices with AddTriangle. Builders need not care about winding, because AddTriangle corrects it
 * from an outward direction they pass. Positions are repeated wherever normals or texture
 * coordinates differ, as at cube edges, cap rims and the seam of round shapes.
 */
#include "engine/render/primitive_mesh.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 16;  // around the Y axis
constexpr int kRings = 8;      // pole to pole on a sphere

// Indices are 16-bit, so a mesh must stay within 65536 vertices; the largest here, the capsule,
// has 10 rows of 17, or 170.
std::uint16_t AddVertex(MeshData& mesh, Vec3 position, Vec3 normal, Vec2 uv) {
  mesh.vertices.push_back({position, normal, uv});
  return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
}

// Adds a triangle, turning it so it faces along `outward`: in a left-handed space a triangle that
// is counter-clockwise on screen has its cross product pointing away from the viewer.
void AddTriangle(MeshData& mesh, std::uint16_t a, std::uint16_t b, std::uint16_t c, Vec3 outward) {
  const Vec3& pa = mesh.vertices[a].position;
  Vec3 cross = glm::cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa);
  // For the cube's -Z face, right (1,0,0) and up (0,1,0) give a cross product along +Z; its dot
  // with the normal is negative, so the order stays.
  if (glm::dot(cross, outward) > 0) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Expects unit vectors at right angles to each other, giving a 1 by 1 face half a unit from the
// origin. Each face has its own four vertices, which keeps the shading flat across cube edges.
void AddFace(MeshData& mesh, Vec3 normal, Vec3 right, Vec3 up) {
  Vec3 centre = normal * 0.5f;
  std::uint16_t v0 = AddVertex(mesh, centre - right * 0.5f - up * 0.5f, normal, {0, 0});
  std::uint16_t v1 = AddVertex(mesh, centre + right * 0.5f - up * 0.5f, normal, {1, 0});
  std::uint16_t v2 = AddVertex(mesh, centre + right * 0.5f + up * 0.5f, normal, {1, 1});
  std::uint16_t v3 = AddVertex(mesh, centre - right * 0.5f + up * 0.5f, normal, {0, 1});
  AddTriangle(mesh, v0, v1, v2, normal);
  AddTriangle(mesh, v0, v2, v3, normal);
}

MeshData Cube() {
  MeshData mesh;
  AddFace(mesh, {0, 0, -1}, {1, 0, 0}, {0, 1, 0});
  AddFace(mesh, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0});
  AddFace(mesh, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
  AddFace(mesh, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0});
  AddFace(mesh, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
  AddFace(mesh, {0, -1, 0}, {1, 0, 0}, {0, 0, -1});
  return mesh;
}

// A 1 by 1 square at height 0, with triangles facing up only.
MeshData Plane() {
  MeshData mesh;
  Vec3 up{0, 1, 0};
  std::uint16_t v0 = AddVertex(mesh, {-0.5f, 0, -0.5f}, up, {0, 0});
  std::uint16_t v1 = AddVertex(mesh, {0.5f, 0, -0.5f}, up, {1, 0});
  std::uint16_t v2 = AddVertex(mesh, {0.5f, 0, 0.5f}, up, {1, 1});
  std::uint16_t v3 = AddVertex(mesh, {-0.5f, 0, 0.5f}, up, {0, 1});
  AddTriangle(mesh, v0, v1, v2, up);
  AddTriangle(mesh, v0, v2, v3, up);
  return mesh;
}

// A sphere of radius 0.5 whose upper half is raised by `stretch` and lower half lowered by it:
// stretch 0 is the sphere, 0.5 the capsule.
MeshData RoundBody(float stretch) {
  MeshData mesh;
  const int rings = stretch > 0 ? kRings + 1 : kRings;  // the capsule repeats its equator
  for (int ring = 0; ring <= rings; ++ring) {
    // On the capsule, rows 4 and 5 both map to sphere ring 4, the equator. The first is shifted up
    // by 0.5 and the second down by 0.5, so the quads between them form a straight wall 1 unit
    // high, and the whole capsule is 2 units tall.
    int sphereRing = stretch > 0 && ring > kRings / 2 ? ring - 1 : ring;
    float polar = kPi * sphereRing / kRings;  // 0 at the top
    float y = std::cos(polar) * 0.5f;
    float radius = std::sin(polar) * 0.5f;
    float shift = ring <= kRings / 2 ? stretch : -stretch;
    // Runs one past the last segment: vertex 16 repeats the position of vertex 0 but has u = 1
    // instead of 0, so the last quad does not squeeze the whole texture backwards.
    for (int segment = 0; segment <= kSegments; ++segment) {
      float angle = 2 * kPi * segment / kSegments;
      Vec3 normal{std::sin(angle) * std::sin(polar), std::cos(polar), std::cos(angle) * std::sin(polar)};
      Vec3 position{std::sin(angle) * radius, y + shift, std::cos(angle) * radius};
      // Follows the row number, not the height, so the capsule's wall gets one ninth of the
      // texture like any other band.
      float v = 1.0f - static_cast<float>(ring) / rings;
      AddVertex(mesh, position, normal, {static_cast<float>(segment) / kSegments, v});
    }
  }
  const int stride = kSegments + 1;
  for (int ring = 0; ring < rings; ++ring) {
    for (int segment = 0; segment < kSegments; ++segment) {
      // Corners of one quad: a and b on this row, c and d below them on the next. The extra seam
      // vertex makes a + 1 valid for the last segment without wrapping round.
      auto a = static_cast<std::uint16_t>(ring * stride + segment);
      auto b = static_cast<std::uint16_t>(a + 1);
      auto c = static_cast<std::uint16_t>(a + stride);
      auto d = static_cast<std::uint16_t>(c + 1);
      Vec3 outward = mesh.vertices[a].normal + mesh.vertices[d].normal;
      if (glm::dot(outward, outward) < 1e-6f) outward = mesh.vertices[a].position;
      // Pole rows collapse to a point: skip their degenerate half.
      if (ring != 0) AddTriangle(mesh, a, b, c, outward);
      if (ring != rings - 1) AddTriangle(mesh, b, d, c, outward);
    }
  }
  return mesh;
}

// Radius 0.5 and height 2, from y = -1 to y = 1. The wall and the caps do not share vertices,
// since their normals meet at a right angle.
MeshData Cylinder() {
  MeshData mesh;
  for (int segment = 0; segment <= kSegments; ++segment) {
    float angle = 2 * kPi * segment / kSegments;
    Vec3 normal{std::sin(angle), 0, std::cos(angle)};
    float u = static_cast<float>(segment) / kSegments;
    // Top then bottom for each segment puts tops at even indices and bottoms at odd ones, which
    // the index arithmetic below relies on.
    AddVertex(mesh, normal * 0.5f + Vec3(0, 1, 0), normal, {u, 1});
    AddVertex(mesh, normal * 0.5f - Vec3(0, 1, 0), normal, {u, 0});
  }
  for (int segment = 0; segment < kSegments; ++segment) {
    auto top = static_cast<std::uint16_t>(segment * 2);
    auto bottom = static_cast<std::uint16_t>(top + 1);
    auto nextTop = static_cast<std::uint16_t>(top + 2);
    auto nextBottom = static_cast<std::uint16_t>(top + 3);
    Vec3 outward = mesh.vertices[top].normal + mesh.vertices[nextTop].normal;
    AddTriangle(mesh, top, bottom, nextTop, outward);
    AddTriangle(mesh, nextTop, bottom, nextBottom, outward);
  }
  for (float side : {1.0f, -1.0f}) {
    Vec3 normal{0, side, 0};
    // The caps lie at y = 1 and y = -1, so the unit normal is also the centre's position.
    std::uint16_t centre = AddVertex(mesh, normal, normal, {0.5f, 0.5f});
    std::uint16_t first = 0;
    for (int segment = 0; segment <= kSegments; ++segment) {
      float angle = 2 * kPi * segment / kSegments;
      Vec3 rim{std::sin(angle) * 0.5f, side, std::cos(angle) * 0.5f};
      // Projects the cap flat onto the texture: rim.x and rim.z span -0.5 to 0.5, so the
      // coordinates span 0 to 1.
      std::uint16_t index = AddVertex(mesh, rim, normal, {0.5f + rim.x, 0.5f + rim.z});
      // The rim's vertices follow one another from here, so the fan below can reach its neighbours
      // by adding to first.
      if (segment == 0) first = index;
    }
    for (int segment = 0; segment < kSegments; ++segment) {
      auto a = static_cast<std::uint16_t>(first + segment);
      AddTriangle(mesh, centre, a, static_cast<std::uint16_t>(a + 1), normal);
    }
  }
  return mesh;
}

}  // namespace

MeshData MakePrimitiveMesh(MeshKind kind) {
  switch (kind) {
    case MeshKind::Cube:
      return Cube();
    case MeshKind::Sphere:
      return RoundBody(0);
    case MeshKind::Cylinder:
      return Cylinder();
    case MeshKind::Capsule:
      return RoundBody(0.5f);
    case MeshKind::Plane:
      return Plane();
    case MeshKind::Count:
      break;
  }
  // Count and values outside the enum give a cube, so the caller gets a drawable mesh in every
  // case.
  return Cube();
}

}  // namespace engine
