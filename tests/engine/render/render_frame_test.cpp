/*
 * Checks the camera projection, the primitive meshes and the per-frame draw lists, without drawing
 * anything. CameraAt builds the cameras; WorldToScreen then gives pixels plus depth, and
 * ScreenToRay is checked as its inverse. The mesh test projects triangles through the same camera,
 * so it relies on WorldToScreen having Y pointing up. The remaining tests cover what RenderFrame
 * stores and clears, and the lookup of meshes and textures by name.
 */
#include "engine/render/render_frame.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/primitive_mesh.h"

namespace engine {
namespace {

// The field of view keeps its default, and the viewport puts the screen centre at 640, 360. In the
// product below a vector is turned about Z first, then X, then Y; another order would aim a camera
// with both pitch and yaw elsewhere.
RenderCamera CameraAt(Vec3 position, Vec3 eulerDegrees) {
  RenderCamera camera;
  camera.position = position;
  // Euler(x, y, z) = Ry(y)·Rx(x)·Rz(z), the engine's convention.
  camera.rotation = glm::angleAxis(glm::radians(eulerDegrees.y), Vec3(0, 1, 0)) *
                    glm::angleAxis(glm::radians(eulerDegrees.x), Vec3(1, 0, 0)) *
                    glm::angleAxis(glm::radians(eulerDegrees.z), Vec3(0, 0, 1));
  camera.viewport = {1280, 720};
  return camera;
}

TEST(RenderCamera, WorldToScreenPutsTheViewAxisAtTheCentreWithRightAndUpWhereTheyShow) {
  struct Case {
    Vec3 cameraPosition;
    Vec3 cameraEuler;
    Vec3 world;
    float expectX, expectY, expectDepth;
  };
  // The last case walks 25 units along the view axis of a camera pitched 55 degrees, (0, -sin 55,
  // cos 55), so it must land on the centre with depth 25.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 10}, 640, 360, 10},
      {{0, 0, 0}, {0, 90, 0}, {10, 0, 0}, 640, 360, 10},  // a turn about Y brings +Z to +X
      {{0, 0, 0}, {90, 0, 0}, {0, -4, 0}, 640, 360, 4},   // a positive pitch looks down
      {{0, 30, -20}, {55, 0, 0}, Vec3(0, 30, -20) + 25.0f * Vec3(0, -0.819152f, 0.573576f), 640, 360, 25},
  };
  for (const Case& c : cases) {
    RenderCamera camera = CameraAt(c.cameraPosition, c.cameraEuler);
    Vec3 screen = camera.WorldToScreen(c.world);
    EXPECT_NEAR(screen.x, c.expectX, 0.01f);
    EXPECT_NEAR(screen.y, c.expectY, 0.01f);
    EXPECT_NEAR(screen.z, c.expectDepth, 0.01f);
  }
  RenderCamera camera = CameraAt({0, 0, 0}, {0, 0, 0});
  EXPECT_GT(camera.WorldToScreen({1, 0, 10}).x, 640);  // right is right
  EXPECT_GT(camera.WorldToScreen({0, 1, 10}).y, 360);  // up is up: the origin is bottom-left
  // A 60° vertical view: the top edge at distance 10 is tan(30°)·10 above the axis.
  EXPECT_NEAR(camera.WorldToScreen({0, 10 * std::tan(glm::radians(30.0f)), 10}).y, 720, 0.05f);
}

TEST(RenderCamera, ScreenRayPassesThroughTheWorldPointThatProjectsThere) {
  RenderCamera camera = CameraAt({3, 25, -18}, {50, 20, 0});
  // Set to something other than the 60 degrees used above, so a ray built from a fixed angle would
  // miss.
  camera.fieldOfView = 45;
  for (Vec3 world : {Vec3(0, 0, 0), Vec3(8, 1, 5), Vec3(-6, 0, 12)}) {
    Vec3 screen = camera.WorldToScreen(world);
    Vec3 origin, direction;
    camera.ScreenToRay({screen.x, screen.y}, origin, direction);
    EXPECT_NEAR(glm::length(direction), 1, 1e-5f);
    Vec3 toPoint = world - origin;
    // The distance along the ray must be positive, or the point would lie behind the camera. What
    // remains after subtracting that part is the point's distance from the ray.
    float along = glm::dot(toPoint, direction);
    EXPECT_GT(along, 0);
    EXPECT_LT(glm::length(toPoint - direction * along), 1e-3f) << world.x << "," << world.y << "," << world.z;
  }
}

// A front face (its normal toward the camera) must come out counter-clockwise on screen, the
// winding the renderer keeps when it culls back faces.
TEST(PrimitiveMesh, FacesTowardTheCameraAreCounterClockwiseOnScreenAndNormalsPointOut) {
  // Placed off every axis, so that several sides of a box-like mesh face the camera.
  RenderCamera camera = CameraAt({0.7f, 1.3f, -6}, {10, -5, 0});
  for (int k = 0; k < static_cast<int>(MeshKind::Count); ++k) {
    auto kind = static_cast<MeshKind>(k);
    MeshData mesh = MakePrimitiveMesh(kind);
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    int front = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      const MeshVertex& a = mesh.vertices[mesh.indices[i]];
      const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
      const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
      Vec3 centre = (a.position + b.position + c.position) / 3.0f;
      Vec3 outward = glm::normalize(a.normal + b.normal + c.normal);
      // A plane has no inside, so pointing away from the origin says nothing about it.
      if (kind != MeshKind::Plane) {
        EXPECT_GT(glm::dot(outward, centre), 0) << MeshKindName(kind);
      }
      // Seen from the side its normals point to, a triangle is a front face.
      Vec3 plane = glm::cross(b.position - a.position, c.position - a.position);
      // The side is taken from the vertex normals and not from the index order, since that order
      // is what the area check below puts to the test.
      if (glm::dot(plane, outward) < 0) plane = -plane;
      // Back faces are skipped, and so are triangles seen nearly edge-on, whose tiny screen area
      // could take either sign from rounding.
      if (glm::dot(plane, camera.position - centre) <= 1e-4f) continue;
      Vec3 sa = camera.WorldToScreen(a.position), sb = camera.WorldToScreen(b.position),
           sc = camera.WorldToScreen(c.position);
      // Twice the signed area, positive for counter-clockwise when Y points up: (0,0), (1,0),
      // (0,1) gives 1 x 1 - 0 x 0 = 1.
      float area = (sb.x - sa.x) * (sc.y - sa.y) - (sc.x - sa.x) * (sb.y - sa.y);
      EXPECT_GT(area, 0) << MeshKindName(kind) << " triangle " << i / 3;
      ++front;
    }
    // Without this a mesh whose triangles were all skipped would pass.
    EXPECT_GT(front, 0) << MeshKindName(kind);
    for (const MeshVertex& v : mesh.vertices) {
      EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
      EXPECT_LE(std::abs(v.position.x), 0.5001f);
      EXPECT_LE(std::abs(v.position.z), 0.5001f);
      // Cylinders and capsules are 2 tall, the other kinds at most 1. The extra 0.0001 allows for
      // rounding.
      float halfHeight = kind == MeshKind::Cylinder || kind == MeshKind::Capsule ? 1.0001f : 0.5001f;
      EXPECT_LE(std::abs(v.position.y), halfHeight) << MeshKindName(kind);
    }
  }
}

TEST(RenderFrame, ClearKeepsCapacityAndTextsKeepTheirCharacters) {
  RenderFrame frame;
  UiText style;
  frame.AddText("Wave 3", style);
  frame.AddQuad(UiQuad{});
  frame.AddText("Life: 20", style);
  Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
  frame.AddLine(points, 3, 0.2f, Color{});
  frame.AddLine(points, 1, 0.2f, Color{});  // a single point draws nothing
  ASSERT_EQ(frame.ui.size(), 3u);
  EXPECT_EQ(frame.ui[1].kind, UiItem::Kind::Quad);
  // ui keeps texts and quads together in the order they were added, while index points into the
  // list for that kind, here uiTexts.
  EXPECT_EQ(frame.TextOf(frame.uiTexts[frame.ui[2].index]), "Life: 20");
  EXPECT_EQ(frame.lines.size(), 1u);
  std::size_t capacity = frame.uiChars.capacity();
  frame.Clear();
  EXPECT_TRUE(frame.ui.empty() && frame.uiChars.empty() && frame.linePoints.empty());
  // The buffer survives Clear, so a following frame of similar size can refill it without
  // allocating.
  EXPECT_EQ(frame.uiChars.capacity(), capacity);
}

TEST(RenderFrame, MeshAndTextureNamesRoundTrip) {
  for (int k = 0; k < static_cast<int>(MeshKind::Count); ++k) {
    MeshKind kind{};
    ASSERT_TRUE(MeshKindFromName(MeshKindName(static_cast<MeshKind>(k)), kind));
    EXPECT_EQ(static_cast<int>(kind), k);
  }
  MeshKind mesh{};
  EXPECT_FALSE(MeshKindFromName("Teapot", mesh));
  TextureKind texture{};
  EXPECT_TRUE(TextureKindFromName("Grid", texture) && texture == TextureKind::Grid);
  EXPECT_TRUE(TextureKindFromName("", texture) && texture == TextureKind::None);
  EXPECT_FALSE(TextureKindFromName("Marble", texture));
}

}  // namespace
}  // namespace engine
