/*
 * Draws small frames through the GL renderer and reads back pixels and draw-call counts. The tests
 * start from the same downward-looking camera, add what they need to the RenderFrame, draw it, and
 * compare colours at places worked out from the scene or the interface rectangles. The draw-call
 * checks guard the batching: one draw per object could leave the picture right and would still
 * fail.
 */
#include "app/gles/gl_renderer.h"

#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "app/window/gl_fixture.h"

namespace app {
namespace {

using engine::Color;
using engine::Vec3;

// A camera straight above the origin looking down, so world x/z map onto the screen's x/y.
engine::RenderFrame TopDownFrame(int width, int height) {
  engine::RenderFrame frame;
  frame.camera.position = {0, 20, 0};
  // The quarter turn about x swings +z onto -y and +y onto +z, so the view points down and a
  // larger world z lies higher on the screen.
  frame.camera.rotation = glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0));
  frame.camera.fieldOfView = 40;
  frame.camera.viewport = {static_cast<float>(width), static_cast<float>(height)};
  frame.camera.clearColor = {0, 0, 0, 1};
  frame.light.direction = {0, -1, 0};
  frame.light.color = {1, 1, 1, 1};
  frame.light.intensity = 0.6f;
  // 0.4 ambient and 0.6 light add up to 1, so a face turned straight up shows its own colour and
  // can be compared with the colour given.
  frame.light.ambient = {0.4f, 0.4f, 0.4f, 1};
  return frame;
}

engine::MeshInstance Instance(engine::MeshKind kind, Vec3 position, Vec3 scale, Color color) {
  engine::MeshInstance m;
  m.mesh = kind;
  // Scaling comes first, then the move, so position is not stretched: a cube at y 0.5 with height
  // 1 has its top at y 1, where the tests probe it.
  m.world = glm::scale(glm::translate(engine::Mat4(1.0f), position), scale);
  m.color = color;
  return m;
}

bool Near(Color a, Color b, float tolerance = 0.06f) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(Color c) {
  char text[64];
  std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", c.r, c.g, c.b);
  return text;
}

class GlRendererTest : public GlFixture {};

TEST_F(GlRendererTest, LitMeshesGridLinesAndParticlesLandWhereTheCameraPutsThem) {
  engine::RenderFrame frame = TopDownFrame(kWidth, kHeight);
  // Lit from straight above: a face toward the light shows colour × (ambient + intensity).
  frame.AddMesh(Instance(engine::MeshKind::Plane, {0, 0, 0}, {40, 1, 40}, {0.2f, 0.6f, 0.2f, 1}));
  engine::MeshInstance platform =
      Instance(engine::MeshKind::Cube, {-4, 0.5f, 0}, {3, 1, 3}, {0.8f, 0.8f, 0.8f, 1});
  platform.texture = engine::TextureKind::Grid;
  platform.textureScale = {2, 2};
  frame.AddMesh(platform);
  frame.AddMesh(Instance(engine::MeshKind::Cube, {4, 0.5f, 0}, {2, 1, 2}, {1, 0, 0, 1}));
  frame.AddMesh(Instance(engine::MeshKind::Sphere, {0, 1, 3}, {2, 2, 2}, {0, 0, 1, 1}));
  Vec3 beam[] = {{-6, 2, -4}, {6, 2, -4}};
  frame.AddLine(beam, 2, 0.5f, {1, 1, 0, 1});
  engine::Billboard spark;
  spark.position = {0, 3, -2};
  spark.size = 2;
  spark.color = {1, 0, 1, 1};
  frame.particles.push_back(spark);
  Render(frame);

  // Projects a world point with the frame's own camera and reads the pixel there, so the places
  // checked follow the scene and not fixed pixel numbers.
  auto screen = [&](Vec3 world) {
    Vec3 s = frame.camera.WorldToScreen(world);
    return At(static_cast<int>(s.x), static_cast<int>(s.y));
  };
  EXPECT_TRUE(Near(screen({-6, 0, 6}), {0.2f, 0.6f, 0.2f})) << Describe(screen({-6, 0, 6}));
  EXPECT_TRUE(Near(screen({4, 1, 0}), {1, 0, 0})) << Describe(screen({4, 1, 0}));
  Color sphereTop = screen({0, 2, 3});
  EXPECT_TRUE(sphereTop.b > 0.8f && sphereTop.r < 0.1f) << Describe(sphereTop);
  EXPECT_TRUE(Near(screen({0, 2, -4}), {1, 1, 0})) << Describe(screen({0, 2, -4}));
  Color sparkCentre = screen({0, 3, -2});
  EXPECT_TRUE(sparkCentre.r > 0.9f && sparkCentre.b > 0.9f && sparkCentre.g < 0.1f) << Describe(sparkCentre);
  // The grid: a darker edge line between light tiles on the platform's top.
  float lightest = 0, darkest = 1;
  // The platform spans x from -5.5 to -2.5 with its top at y 1; the scan stays 0.1 inside both
  // edges so no ground colour gets in.
  for (float x = -5.4f; x <= -2.6f; x += 0.05f) {
    float value = screen({x, 1, 0.3f}).r;
    lightest = std::max(lightest, value);
    darkest = std::min(darkest, value);
  }
  EXPECT_GT(lightest - darkest, 0.25f);
  // One per mesh kind and texture (plane, gridded cube, plain cube, sphere), one for all lines,
  // one for all particles.
  EXPECT_EQ(renderer_->DrawCalls(), 6);
}

TEST_F(GlRendererTest, TwoThousandCreepsTakeOneDrawCallPerMeshKind) {
  engine::RenderFrame frame = TopDownFrame(kWidth, kHeight);
  for (int i = 0; i < 2000; ++i) {
    // Rows of 50, 0.4 apart, 40 rows deep. The two kinds alternate, so only grouping by kind, not
    // joining neighbours, gets down to two draws.
    Vec3 p{(i % 50) * 0.4f - 10, 0.2f, (i / 50) * 0.4f - 8};
    frame.AddMesh(Instance(i % 2 ? engine::MeshKind::Sphere : engine::MeshKind::Capsule, p, Vec3(0.3f),
                           {1, 0.2f, 0.1f, 1}));
  }
  Render(frame);
  EXPECT_EQ(renderer_->DrawCalls(), 2);
  // Index 7 is odd, hence a sphere: one draw for the capsules, one for the other 999 spheres, one
  // for this.
  frame.meshes[7].color.a = 0.5f;  // a see-through one is drawn in a pass of its own
  Render(frame);
  EXPECT_EQ(renderer_->DrawCalls(), 3);
}

TEST_F(GlRendererTest, InterfaceDrawsInOrderOverTheSceneWithFillsAndText) {
  engine::RenderFrame frame = TopDownFrame(kWidth, kHeight);
  frame.AddMesh(Instance(engine::MeshKind::Plane, {0, 0, 0}, {40, 1, 40}, {0.2f, 0.6f, 0.2f, 1}));
  engine::UiQuad back;
  back.rect = {10, 10, 100, 60};
  back.color = {0, 0, 1, 1};
  frame.AddQuad(back);
  engine::UiQuad front = back;  // later items lie on top
  front.rect = {60, 10, 100, 60};
  front.color = {1, 0, 0, 1};
  frame.AddQuad(front);
  engine::UiQuad half;
  half.rect = {200, 10, 100, 20};
  half.color = {1, 1, 1, 1};
  half.fillMethod = engine::FillMethod::Horizontal;
  half.fill = 0.5f;
  frame.AddQuad(half);
  engine::UiQuad clock;
  clock.rect = {200, 100, 80, 80};
  clock.color = {1, 1, 0, 1};
  clock.fillMethod = engine::FillMethod::Radial360;
  clock.fill = 0.25f;  // the top-right quarter
  frame.AddQuad(clock);
  engine::UiText text;
  text.rect = {10, 180, 180, 50};
  text.size = 32;
  text.color = {1, 1, 1, 1};
  frame.AddText("HELLO", text);
  Render(frame);

  // Blue covers x 10 to 110 and red 60 to 160, so x 30 is blue alone and x 80 lies in the overlap,
  // where the later red must win.
  EXPECT_TRUE(Near(At(30, 40), {0, 0, 1}, 0.01f)) << Describe(At(30, 40));
  EXPECT_TRUE(Near(At(80, 40), {1, 0, 0}, 0.01f)) << Describe(At(80, 40));
  // Half of 100 from x 200 ends at 250: 220 is filled, 280 is not.
  EXPECT_TRUE(Near(At(220, 20), {1, 1, 1}, 0.01f));
  EXPECT_FALSE(Near(At(280, 20), {1, 1, 1}, 0.2f));
  // The clock's centre is (240, 140) with y upwards, so of the three points only (260, 160) falls
  // in the filled quarter.
  EXPECT_TRUE(Near(At(260, 160), {1, 1, 0}, 0.01f)) << Describe(At(260, 160));
  EXPECT_FALSE(Near(At(220, 160), {1, 1, 0}, 0.2f));
  EXPECT_FALSE(Near(At(260, 120), {1, 1, 0}, 0.2f));
  int white = 0;
  for (int y = 180; y < 230; ++y) {
    for (int x = 10; x < 190; ++x) white += Near(At(x, y), {1, 1, 1}, 0.1f);
  }
  EXPECT_GT(white, 200) << "the text should show";
  EXPECT_LT(white, 180 * 50 / 2);
  // Quads share the white texture; the text switches to the font's, and nothing comes after it.
  EXPECT_EQ(renderer_->DrawCalls(), 1 + 1 + 1);
}

TEST_F(GlRendererTest, ScreenshotIsAPngOfTheDrawnFrame) {
  engine::RenderFrame frame = TopDownFrame(kWidth, kHeight);
  frame.camera.clearColor = {0.2f, 0.4f, 0.6f, 1};
  renderer_->Draw(frame);
  auto path = std::filesystem::temp_directory_path() / "garrison_gl_renderer_test.png";
  std::string error;
  ASSERT_TRUE(renderer_->SaveScreenshot(path.string(), error)) << error;
  int width = 0, height = 0, channels = 0;
  stbi_set_flip_vertically_on_load(0);
  unsigned char* png = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(width, kWidth);
  EXPECT_EQ(height, kHeight);
  // The frame is empty, so the first pixel holds the clear colour: 0.2, 0.4 and 0.6 of 255 are 51,
  // 102 and 153.
  EXPECT_NEAR(png[0], 51, 1);
  EXPECT_NEAR(png[1], 102, 1);
  EXPECT_NEAR(png[2], 153, 1);
  stbi_image_free(png);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace app
