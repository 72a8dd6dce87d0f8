/*
 * Loads templates and scenes from JSON files that each test writes into a temporary assets folder.
 * The fixture points the static Assets root at that folder and puts the old root back afterwards,
 * so tests must write a file before loading what names it. Templates are reached through
 * Assets::Load or through a scene that places them, and the checks cover sharing, copying,
 * overrides, broken or circular files and depth limits. The final test follows scenes through
 * additive and single loads over frames.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/scene_fixture.h"

namespace engine {

using testing_probe::Probe;

// Resources and scenes in a temporary assets folder.
class AssetsTest : public SceneFixture {
 protected:
  // The folders come before the first Write, which cannot create them. The process id in the name
  // keeps test processes running side by side out of each other's files.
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
  // Undoes SetUp in reverse: the old root returns before the folder it replaced is deleted, and
  // the base fixture goes last.
  void TearDown() override {
    Assets::SetRoot(saved_);
    std::filesystem::remove_all(root_);
    SceneFixture::TearDown();
  }
  // The temporary stream closes at the end of the statement, so a load on the next line reads the
  // whole file. A path that cannot be opened is not reported here.
  void Write(const std::string& path, const std::string& text) { std::ofstream(root_ + "/" + path) << text; }

  std::string saved_, root_;
};

TEST_F(AssetsTest, AResourceIsTheSameInactiveTemplateOnEveryLoadAndRunsNoHooks) {
  SceneObject* gun = Assets::Load("Towers/Gun");
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(Assets::Load("Towers/Gun"), gun);
  EXPECT_FALSE(gun->ActiveInHierarchy());
  // Loading builds the objects without running their hooks; the journal gets its first entry from
  // the copy made further down.
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(gun->Get<Probe>()->other.Get(), gun->FindChild("Turret"));
  gun->Get<Probe>()->tag = "changed";  // later copies see template edits
  Write("scenes/S.json", R"({"objects": []})");
  ASSERT_TRUE(world.Load("S"));
  SceneObject* copy = Scene::Copy(*gun, Vec3{2, 0, 0}, kIdentity);
  EXPECT_EQ(copy->Get<Probe>()->tag, "changed");
  EXPECT_EQ(copy->Layer(), 29);
  // References inside the template are carried over to the matching objects of the copy, so the
  // copy's `other` is its own Turret and not the template's.
  EXPECT_EQ(copy->Get<Probe>()->other.Get(), copy->FindChild("Turret"));
  EXPECT_FLOAT_EQ(copy->FindChild("Turret")->GetTransform().Position().y, 1);
  // The entry already bears the edited tag, so the fields were filled in before the Create hook
  // ran.
  EXPECT_EQ(journal().front(), "changed.Create");
}

TEST_F(AssetsTest, TemplatesThatNameEachOtherLoad) {
  // Loop1 needs Loop2, which needs Loop1 while that is still being loaded. Following the reference
  // twice has to lead back to the very same object, not to a second build of it.
  auto* one = Assets::Load<Probe>("Towers/Loop1");
  ASSERT_NE(one, nullptr);
  ASSERT_NE(one->otherProbe.Get(), nullptr);
  EXPECT_EQ(one->otherProbe->otherProbe.Get(), one);
}

TEST_F(AssetsTest, SceneInstancesOfTemplatesTakeTransformAndOverrides) {
  // An override key is a child path, then # with the component, then the field. An empty path
  // means the placed object itself, so the first key sets its own tag and the second reaches into
  // Turret.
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
  // Overrides change the placed instance and leave the shared template as its file has it.
  EXPECT_EQ(Assets::Load<Probe>("Towers/Gun")->tag, "gun");
}

TEST_F(AssetsTest, MissingResourceIsLoggedWithItsPathAndReadsAsNull) {
  EXPECT_EQ(Assets::Load("DB_GARN/Nothing"), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].level, LogLevel::Error);
  EXPECT_NE(log.lines[0].text.find("resources/DB_GARN/Nothing.json"), std::string::npos);
}

TEST_F(AssetsTest, TemplatesThatIncludeThemselvesAreErrorsNamingWhereTheChainCloses) {
  std::filesystem::create_directories(root_ + "/resources/Loops");
  Write("resources/Loops/Self.json", R"({"object": {"template": "Loops/Self"}})");
  Write("resources/Loops/A.json", R"({"object": {"name": "A", "children": [{"template": "Loops/B"}]}})");
  Write("resources/Loops/B.json", R"({"object": {"name": "B", "children": [{"template": "Loops/A"}]}})");
  // Another spelling of the same file is the same template.
  Write("resources/Loops/Alias.json",
        R"({"object": {"children": [{"template": "../resources/Loops/Alias"}]}})");
  // This file lies outside resources, and a template path with .. still reaches it.
  Write("scenes/Loop.json", R"({"object": {"name": "L", "children": [{"template": "../scenes/Loop"}]}})");
  struct Case {
    const char* path;
    // For Loops/A this is B.json, because the chain A -> B -> A is closed by the entry in B that
    // names A again.
    std::string file;  // where the chain closes
    std::string message;
  };
  const Case cases[] = {
      {"Loops/Self", "resources/Loops/Self.json",
       ": /object/template: template 'Loops/Self' includes itself: 'Loops/Self' -> 'Loops/Self'"},
      {"Loops/A", "resources/Loops/B.json",
       ": /object/children/0/template: template 'Loops/A' includes itself: 'Loops/A' -> 'Loops/B' -> "
       "'Loops/A'"},
      {"Loops/Alias", "resources/Loops/Alias.json",
       ": /object/children/0/template: template '../resources/Loops/Alias' includes itself: 'Loops/Alias' -> "
       "'../resources/Loops/Alias'"},
      {"../scenes/Loop", "resources/../scenes/Loop.json",
       ": /object/children/0/template: template '../scenes/Loop' includes itself: '../scenes/Loop' -> "
       "'../scenes/Loop'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Keep takes index 0, so the error must point at /objects/1, the entry that failed.
    Write("scenes/S.json",
          std::string(R"({"objects": [{"name": "Keep"}, {"template": ")") + c.path + "\"}]}");
    EXPECT_FALSE(world.Load("S"));
    ASSERT_TRUE(Assets::LastError());
    // The error is nested: first the scene file and the place that asked for the template, then in
    // brackets the file and place inside the template where loading failed.
    EXPECT_EQ(Assets::LastError()->ToString(), root_ + "/scenes/S.json: /objects/1/template: template '" +
                                                   c.path + "' could not be loaded (" + root_ + "/" + c.file +
                                                   c.message + ")");
    // The template stays broken, and says so again without building anything.
    EXPECT_EQ(Assets::Load(c.path), nullptr);
    // One broken template must not keep sound ones from loading.
    EXPECT_NE(Assets::Load("Towers/Gun"), nullptr);
  }
}

TEST_F(AssetsTest, NestingPastTheLimitIsAnErrorNotAStackOverflow) {
  // 20,000 objects each the only child of the one before.
  std::string deep;
  for (int i = 0; i < 20000; ++i) deep += R"({"children": [)";
  deep += "{}";
  for (int i = 0; i < 20000; ++i) deep += "]}";
  Write("scenes/Deep.json", R"({"objects": [)" + deep + "]}");
  ASSERT_FALSE(world.Load("Deep"));
  // The first object counts as level 1, so 128 steps down name the 129th, the first one past the
  // limit.
  std::string at = "/objects/0";
  for (int i = 1; i <= kMaxObjectDepth; ++i) at += "/children/0";
  EXPECT_EQ(Assets::LastError()->location, at);
  EXPECT_EQ(Assets::LastError()->message, "objects nested more than 128 deep");

  // 300 templates, each an instance of the next: no cycle, but no end in sight either.
  std::filesystem::create_directories(root_ + "/resources/Chain");
  // The last file names Chain/300, which is never written; the depth limit ends the load long
  // before that.
  for (int i = 0; i < 300; ++i)
    Write("resources/Chain/" + std::to_string(i) + ".json",
          R"({"object": {"template": "Chain/)" + std::to_string(i + 1) + "\"}}");
  EXPECT_EQ(Assets::Load("Chain/0"), nullptr);
  EXPECT_EQ(Assets::LastError()->message, "templates include one another more than 128 deep, from 'Chain/0'");

  // A template 100 deep is fine alone, but not placed 50 deep.
  std::string tall = "{}";
  // Wrapping {} 99 times gives 100 levels.
  for (int i = 1; i < 100; ++i) tall = R"({"children": [)" + tall + "]}";
  Write("resources/Towers/Tall.json", R"({"object": )" + tall + "}");
  EXPECT_NE(Assets::Load("Towers/Tall"), nullptr);
  std::string holder = R"({"template": "Towers/Tall"})";
  // 49 wrappers put the template's root on level 50 and its deepest object on level 149, past 128,
  // though neither file breaks the limit alone.
  for (int i = 1; i < 50; ++i) holder = R"({"children": [)" + holder + "]}";
  Write("scenes/Holder.json", R"({"objects": [)" + holder + "]}");
  ASSERT_FALSE(world.Load("Holder"));
  EXPECT_EQ(Assets::LastError()->message, "template 'Towers/Tall' puts objects more than 128 deep");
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
  // The request is carried out during the next frame, and an additive load leaves Main as the
  // active scene.
  world.Frames(1);
  ASSERT_EQ(world.Get().SceneCount(), 2u);
  EXPECT_EQ(world.Get().GetScene(1).Name(), "Loading");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");

  SceneManager::Load("Next");
  world.Frames(1);
  EXPECT_EQ(world.Get().SceneCount(), 1u);  // the additive scene went too
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
  // Keeper has the only Probe in these three scenes, so finding exactly one, tagged k, shows that
  // it outlived the scene it came from.
  std::vector<Probe*> probes = Scene::FindAll<Probe>();
  ASSERT_EQ(probes.size(), 1u);
  EXPECT_EQ(probes[0]->tag, "k");
}

}  // namespace engine
