/*
 * Checks how a mesh group turns its parts and materials into drawn meshes, and how its part list
 * behaves when copied or extended. Both tests load the same JSON scene through the fixture: the
 * first compares a frame filled by the scene renderer with the group's own part matrices, the
 * second adds to a copied object and compares part lists directly.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_fixture.h"
#include "engine/core/transform.h"
#include "engine/display/mesh_group.h"
#include "engine/display/model.h"
#include "engine/display/screen.h"
#include "engine/math/rotation.h"
#include "engine/render/scene_renderer.h"

namespace engine {
namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Camera", "position": [0, 10, -10], "components": [{"class": "Camera", "main": true}]},
  {"name": "Fence", "position": [5, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2], "components": [
    {"class": "MeshGroup", "color": [1, 0.5, 1, 1],
     "materials": [{"texture": "Grid", "textureScale": [3, 1]}, {"tint": [1, 1, 1, 0.5]}],
     "parts": [{"mesh": "Cylinder", "position": [1, 0, 0]},
               {"mesh": "Cube", "position": [0, 1, 0], "rotation": [0, 0, 45], "scale": [1, 3, 1]}]}]}]})";

class MeshGroupTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Screen::SetSize(640, 480);
  }
  static void ExpectNear(const Mat4& a, const Mat4& b) {
    // Mat4 is indexed by column, then row; column 3 holds the translation.
    for (int c = 0; c < 4; ++c) {
      for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-5f) << c << "," << r;
    }
  }
};

TEST_F(MeshGroupTest, EachPartIsDrawnOncePerMaterialWhereTheGroupPlacesIt) {
  ASSERT_TRUE(LoadScene("Fence", kScene));
  SceneObject* fence = world.Get().ActiveScene()->FindPath("Fence");
  MeshGroup* group = fence->Get<MeshGroup>();
  RenderFrame frame;
  SceneRenderer::Fill(frame);
  // Two parts times two materials. The check is fatal because the loops below index up to entry 3.
  ASSERT_EQ(frame.meshes.size(), 4u);
  const Mat4 toWorld = fence->GetTransform().LocalToWorld();
  for (int part = 0; part < 2; ++part) {
    for (int material = 0; material < 2; ++material) {
      // Entries run part by part, with the materials inside: part 1 with material 0 is entry 1 * 2
      // + 0 = 2.
      const MeshInstance& drawn = frame.meshes[part * 2 + material];
      EXPECT_EQ(drawn.mesh, group->parts[part].mesh);
      ExpectNear(drawn.world, toWorld * group->parts[part].Matrix());
    }
  }
  EXPECT_EQ(frame.meshes[0].texture, TextureKind::Grid);
  EXPECT_EQ(frame.meshes[0].textureScale, Vec2(3, 1));
  // Group colour (1, 0.5, 1, 1) times the second material's tint (1, 1, 1, 0.5).
  EXPECT_EQ(frame.meshes[1].color, (Color{1, 0.5f, 1, 0.5f}));
  // The cylinder's centre: one unit along the group's X, which faces world -Z, times scale 2.
  Vec3 centre = Vec3(frame.meshes[0].world[3]);
  EXPECT_NEAR(centre.x, 5, 1e-5f);
  EXPECT_NEAR(centre.z, -2, 1e-5f);

  group->SetEnabled(false);
  // The same frame is filled again, so an empty list also shows that Fill drops the entries of the
  // call before.
  SceneRenderer::Fill(frame);
  EXPECT_TRUE(frame.meshes.empty());
}

TEST_F(MeshGroupTest, CopiesKeepTheirPartsAndModelsBecomePartsAsTheyAre) {
  ASSERT_TRUE(LoadScene("Fence", kScene));
  SceneObject* fence = world.Get().ActiveScene()->FindPath("Fence");
  SceneObject* copy = Scene::Copy(*fence);
  EXPECT_EQ(copy->Get<MeshGroup>()->parts, fence->Get<MeshGroup>()->parts);

  SceneObject* rock = SceneObject::Create("Rock");
  Model* model = rock->Add<Model>();
  model->mesh = MeshKind::Sphere;
  MeshGroup* group = copy->Get<MeshGroup>();
  group->AddPart(*model, {1, 2, 3}, Euler(0, 30, 0), {2, 2, 2});
  ASSERT_EQ(group->PartCount(), 3);
  // Exact comparison works because both sides build the rotation with the same Euler call.
  EXPECT_EQ(group->parts[2], (MeshPart{MeshKind::Sphere, {1, 2, 3}, Euler(0, 30, 0), {2, 2, 2}}));
  EXPECT_TRUE(model->Enabled()) << "the model is left to the caller";
}

}  // namespace
}  // namespace engine
