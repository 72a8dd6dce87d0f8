// Scenery: merged meshes, stretched grid textures and background stars.

#include <gtest/gtest.h>

#include <vector>

#include "effects_fixture.h"
#include "engine/core/transform.h"
#include "engine/display/mesh_group.h"
#include "engine/display/model.h"
#include "engine/display/screen.h"
#include "engine/math/rotation.h"
#include "engine/render/scene_renderer.h"
#include "game/core/garn.h"
#include "game/fx/auto_adjust_grid.h"
#include "game/fx/bg_star.h"
#include "game/fx/combine_mesh.h"

namespace game {
namespace {

using engine::Mat4;
using engine::MeshKind;
using engine::Vec3;

class EffectsScenery : public test::EffectsFixture {
 protected:
  // The base setup runs first, then the screen gets a fixed size for the test that fills a render
  // frame.
  void SetUp() override {
    EffectsFixture::SetUp();
    engine::Screen::SetSize(640, 480);
  }
};

// The parent is moved and turned, and B is turned, scaled and has its own child, so merging has to
// carry whole transforms and not just positions. Only A has a texture and a colour, which lets the
// merged look be traced to it. The Empty objects have no model, and Bare has one itself but none
// below it.
constexpr const char* kRocks = R"([
  {"name": "Camera", "position": [0, 20, -20], "components": [{"class": "Camera", "main": true}]},
  {"name": "Rocks", "position": [10, 0, 0], "rotation": [0, 90, 0], "components": [
      {"class": "Model"}, {"class": "CombineMesh"}],
   "children": [
    {"name": "A", "position": [1, 0, 0], "components": [
        {"class": "Model", "mesh": "Sphere", "color": [1, 0, 0, 1], "materials": [{"texture": "Grid"}]}]},
    {"name": "Empty", "position": [0, 3, 0]},
    {"name": "B", "position": [0, 0, 2], "rotation": [0, 0, 30], "scale": [2, 2, 2],
     "components": [{"class": "Model", "mesh": "Cylinder"}],
     "children": [{"name": "D", "position": [0, 1, 0], "components": [{"class": "Model", "mesh": "Capsule"}]}]}]},
  {"name": "Bare", "position": [5, 0, 5], "components": [{"class": "Model"}, {"class": "CombineMesh"}],
   "children": [{"name": "Empty"}]}])";

TEST_F(EffectsScenery, MergedChildrenDrawAsOneGroupExactlyWhereTheyStood) {
  ASSERT_TRUE(LoadObjects(kRocks));
  // Taken before the first frame, because merging happens during it. The paths are listed in the
  // order the parts are expected, so before[i] belongs to part i.
  std::vector<Mat4> before;
  for (const char* path : {"Rocks/A", "Rocks/B", "Rocks/B/D"})
    before.push_back(Find(path)->GetTransform().LocalToWorld());
  engine::Transform& rocks = Find("Rocks")->GetTransform();
  engine::Quat rotation = rocks.LocalRotation();

  world.Frames(1);
  auto* group = FindComponent<engine::MeshGroup>("Rocks");
  ASSERT_TRUE(group);
  // Three, not four: the model on Rocks itself is switched off below but does not become a part.
  ASSERT_EQ(group->PartCount(), 3);
  EXPECT_EQ(group->parts[0].mesh, MeshKind::Sphere);
  EXPECT_EQ(group->parts[1].mesh, MeshKind::Cylinder);
  EXPECT_EQ(group->parts[2].mesh, MeshKind::Capsule);
  EXPECT_EQ(group->materials, FindComponent<engine::Model>("Rocks/A")->materials) << "the first child's look";
  EXPECT_EQ(group->color, (engine::Color{1, 0, 0, 1}));
  for (const char* path : {"Rocks", "Rocks/A", "Rocks/B", "Rocks/B/D"}) {
    EXPECT_FALSE(FindComponent<engine::Model>(path)->Enabled()) << path;
  }
  // The position is reset while the rotation stays, so the parts' own transforms must make up for
  // both if nothing is to move on screen.
  EXPECT_EQ(rocks.Position(), Vec3(0, 0, 0)) << "the merged object sits at the origin";
  EXPECT_EQ(rocks.LocalRotation(), rotation);

  // Bare keeps its visible model, which would add a fourth draw to the frame.
  Find("Bare")->SetActive(false);
  engine::RenderFrame frame;
  engine::SceneRenderer::Fill(frame);
  ASSERT_EQ(frame.meshes.size(), 3u) << "one draw per part, nothing from the hidden models";
  for (std::size_t i = 0; i < 3; ++i) {
    for (int c = 0; c < 4; ++c) {
      for (int r = 0; r < 4; ++r) EXPECT_NEAR(frame.meshes[i].world[c][r], before[i][c][r], 1e-4f) << i;
    }
    // B and D set no texture of their own; they are drawn with A's because the group has one set
    // of materials.
    EXPECT_EQ(frame.meshes[i].texture, engine::TextureKind::Grid);
  }
  // The children themselves end where they were too.
  for (int c = 0; c < 4; ++c)
    EXPECT_NEAR(Find("Rocks/B/D")->GetTransform().LocalToWorld()[3][c], before[2][3][c], 1e-4f);
}

TEST_F(EffectsScenery, MergingWithoutChildModelsLeavesEverythingAlone) {
  ASSERT_TRUE(LoadObjects(kRocks));
  world.Frames(1);
  // With no child model to merge, no group is added, its own model stays visible and it is not
  // moved to the origin.
  EXPECT_EQ(FindComponent<engine::MeshGroup>("Bare"), nullptr);
  EXPECT_TRUE(FindComponent<engine::Model>("Bare")->Enabled());
  EXPECT_EQ(Find("Bare")->GetTransform().Position(), Vec3(5, 0, 5));
}

TEST_F(EffectsScenery, GridTextureCountsCellsOfItsSizeAcrossTheWorldScale) {
  ASSERT_TRUE(LoadObjects(R"([{"name": "Ground", "scale": [2, 1, 2], "children": [
      {"name": "Tiles", "scale": [8, 1, 3], "components": [{"class": "Model"}, {"class": "AutoAdjustGrid", "gridSize": 4}]},
      {"name": "Bare", "components": [{"class": "AutoAdjustGrid"}]}]}])"));
  auto* tiles = FindComponent<engine::Model>("Ground/Tiles");
  // World scale divided by cell size: x is 2 x 8 / 4 = 4 cells and z is 2 x 3 / 4 = 1.5. The y
  // scale plays no part.
  EXPECT_EQ(tiles->materials.at(0).GetTextureScale("_MainTex"), engine::Vec2(4, 1.5f));
  Find("Ground")->GetTransform().SetLocalScale({1, 1, 1});
  // The count is worked out again when the object is shown, so the new parent scale is read here:
  // 8 / 4 = 2 and 3 / 4 = 0.75.
  Find("Ground/Tiles")->SetActive(false);
  Find("Ground/Tiles")->SetActive(true);
  EXPECT_EQ(tiles->materials.at(0).GetTextureScale("_MainTex"), engine::Vec2(2, 0.75f));
  EXPECT_EQ(Find("Ground/Bare")->ComponentCount(), 1u) << "no renderer: nothing added";
}

TEST_F(EffectsScenery, StarsMoveOntoTheMainCameraAfterEachCameraSwitchWhileShown) {
  ASSERT_TRUE(LoadObjects(R"([
      {"name": "Old Camera", "position": [0, 30, 0]},
      {"name": "Camera", "position": [3, 4, 5], "components": [{"class": "Camera", "main": true}]},
      {"name": "Stars", "position": [9, 9, 9], "components": [{"class": "BGStar"}]},
      {"name": "Hidden Stars", "active": false, "position": [1, 1, 1], "components": [{"class": "BGStar"}]}])"));
  engine::SceneObject* stars = Find("Stars");
  // No frame runs between this call and the checks, so the stars must move during the event
  // itself.
  GARN::OnFPSSwitchCamera();
  EXPECT_EQ(stars->Parent(), Find("Camera"));
  // Zero relative to the camera: the old position (9, 9, 9) must not be kept when the parent
  // changes.
  EXPECT_EQ(stars->GetTransform().LocalPosition(), Vec3(0, 0, 0));
  // An inactive object does not react to the event, so it keeps both its place and its lack of a
  // parent.
  EXPECT_EQ(Find("Hidden Stars")->Parent(), nullptr);
  EXPECT_EQ(Find("Hidden Stars")->GetTransform().Position(), Vec3(1, 1, 1));
}

}  // namespace
}  // namespace game
