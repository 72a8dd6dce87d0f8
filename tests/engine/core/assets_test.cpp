#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/scene_fixture.h"

namespace engine {

using testing_probe::Probe;

// Resources and scenes in a temporary assets folder.
class AssetsTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    saved_ = Assets::Root();
    root_ = ::testing::TempDir() + "garrison_assets_" + std::to_string(::getpid());
    std::filesystem::create_directories(root_ + "/resources/Towers");
    std::filesystem::create_directories(root_ + "/scenes");
    Assets::SetRoot(root_);
    Write("resources/Towers/Gun.json", R"({"object": {"name": "Gun", "layer": 29,
      "components": [{"class": "Probe", "tag": "gun", "other": {"ref": "Turret"}}],
      "children": [{"name": "Turret", "position": [0, 1, 0], "components": [{"class": "Probe", "tag": "turret"}]}]}})");
    Write("resources/Towers/Loop1.json", R"({"object": {"name": "Loop1",
      "components": [{"class": "Probe", "otherProbe": {"resource": "Towers/Loop2", "component": "Probe"}}]}})");
    Write("resources/Towers/Loop2.json", R"({"object": {"name": "Loop2",
      "components": [{"class": "Probe", "otherProbe": {"resource": "Towers/Loop1", "component": "Probe"}}]}})");
  }
  void TearDown() override {
    Assets::SetRoot(saved_);
    std::filesystem::remove_all(root_);
    SceneFixture::TearDown();
  }
  void Write(const std::string& path, const std::string& text) { std::ofstream(root_ + "/" + path) << text; }

  std::string saved_, root_;
};

TEST_F(AssetsTest, AResourceIsTheSameInactiveTemplateOnEveryLoadAndRunsNoHooks) {
  SceneObject* gun = Assets::Load("Towers/Gun");
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(Assets::Load("Towers/Gun"), gun);
  EXPECT_FALSE(gun->ActiveInHierarchy());
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(gun->Get<Probe>()->other.Get(), gun->FindChild("Turret"));
  gun->Get<Probe>()->tag = "changed";  // later copies see template edits
  Write("scenes/S.json", R"({"objects": []})");
  ASSERT_TRUE(world.Load("S"));
  SceneObject* copy = Scene::Copy(*gun, Vec3{2, 0, 0}, kIdentity);
  EXPECT_EQ(copy->Get<Probe>()->tag, "changed");
  EXPECT_EQ(copy->Layer(), 29);
  EXPECT_EQ(copy->Get<Probe>()->other.Get(), copy->FindChild("Turret"));
  EXPECT_FLOAT_EQ(copy->FindChild("Turret")->GetTransform().Position().y, 1);
  EXPECT_EQ(journal().front(), "changed.Create");
}

TEST_F(AssetsTest, TemplatesThatNameEachOtherLoad) {
  auto* one = Assets::Load<Probe>("Towers/Loop1");
  ASSERT_NE(one, nullptr);
  ASSERT_NE(one->otherProbe.Get(), nullptr);
  EXPECT_EQ(one->otherProbe->otherProbe.Get(), one);
}

TEST_F(AssetsTest, SceneInstancesOfTemplatesTakeTransformAndOverrides) {
  Write("scenes/S.json", R"({"objects": [
    {"template": "Towers/Gun", "name": "Pre-placed Gun", "position": [4, 0, 6],
     "overrides": {"#Probe.tag": "placed", "Turret#Probe.frames": 7}}]})");
  ASSERT_TRUE(world.Load("S"));
  SceneObject* placed = SceneManager::ActiveScene()->FindPath("Pre-placed Gun");
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->Get<Probe>()->tag, "placed");
  EXPECT_EQ(placed->FindChild("Turret")->Get<Probe>()->frames, 7);
  EXPECT_EQ(placed->Get<Probe>()->other.Get(), placed->FindChild("Turret"));
  EXPECT_FLOAT_EQ(placed->GetTransform().Position().z, 6);
  EXPECT_EQ(Assets::Load<Probe>("Towers/Gun")->tag, "gun");
}

TEST_F(AssetsTest, MissingResourceIsLoggedWithItsPathAndReadsAsNull) {
  EXPECT_EQ(Assets::Load("DB_GARN/Nothing"), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].level, LogLevel::Error);
  EXPECT_NE(log.lines[0].text.find("resources/DB_GARN/Nothing.json"), std::string::npos);
}

TEST_F(AssetsTest, AsyncAdditiveLoadCompletesAFrameLaterAndKeepAliveObjectsSurviveSingleLoads) {
  Write("scenes/Main.json",
        R"({"objects": [{"name": "Keeper", "components": [{"class": "Probe", "tag": "k"}]},
                                             {"name": "Local"}]})");
  Write("scenes/Loading.json", R"({"objects": [{"name": "Overlay"}]})");
  Write("scenes/Next.json", R"({"objects": [{"name": "Fresh"}]})");
  ASSERT_TRUE(world.Load("Main"));
  SceneManager::ActiveScene()->FindPath("Keeper")->SetKeepAlive();
  SceneManager::LoadAsync("Loading", LoadMode::Additive);
  EXPECT_EQ(world.Get().SceneCount(), 1u);  // never inside the call
  world.Frames(1);
  ASSERT_EQ(world.Get().SceneCount(), 2u);
  EXPECT_EQ(world.Get().GetScene(1).Name(), "Loading");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");

  SceneManager::Load("Next");
  world.Frames(1);
  EXPECT_EQ(world.Get().SceneCount(), 1u);  // the additive scene went too
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
  std::vector<Probe*> probes = Scene::FindAll<Probe>();
  ASSERT_EQ(probes.size(), 1u);
  EXPECT_EQ(probes[0]->tag, "k");
}

}  // namespace engine
