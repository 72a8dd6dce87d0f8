/*
 * Checks the order of component hooks and how scenes are loaded, searched, copied and refused. A
 * test writes a scene as inline JSON, loads it through the fixture and compares the journal that
 * Probe components fill with an exact list, so a missing or extra entry fails too. Create and
 * Activate show up inside the load or SetActive call, while Start, Frame, destruction and scene
 * switches need world.Frames. The journal keeps growing, so tests clear it to look at one phase
 * alone.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_fixture.h"

namespace engine {

using testing_probe::Probe;
using Strings = std::vector<std::string>;

// Create and Activate run as a pair per object, parent before child and then the next sibling.
// Start waits for the first frame, where all three Starts come before the first Frame entry.
TEST_F(SceneFixture, SceneLoadCreatesEverythingBeforeAnyStartAndStartsBeforeTheFirstFrame) {
  ASSERT_TRUE(LoadScene("s", R"({"objects": [
    {"name": "A", "components": [{"class": "Probe", "tag": "a"}],
     "children": [{"name": "A1", "components": [{"class": "Probe", "tag": "a1"}]}]},
    {"name": "B", "components": [{"class": "Probe", "tag": "b"}]}]})"));
  EXPECT_EQ(journal(),
            (Strings{"a.Create", "a.Activate", "a1.Create", "a1.Activate", "b.Create", "b.Activate"}));
  journal().clear();
  world.Frames(1, 0.001);  // shorter than a fixed step: no fixed hooks yet
  EXPECT_EQ(journal(), (Strings{"a.Start", "a1.Start", "b.Start", "a.Frame", "a1.Frame", "b.Frame"}));
}

// The load builds an inactive object but runs none of its hooks. SetActive(true) runs Create and
// Activate inside the call, while Start still waits for the next frame.
TEST_F(SceneFixture, InactiveObjectIsCreatedAndStartedOnlyAtItsFirstActivation) {
  ASSERT_TRUE(LoadScene("s", R"({"objects": [
    {"name": "Hidden", "active": false, "components": [{"class": "Probe", "tag": "h"}]}]})"));
  world.Frames(3);
  EXPECT_TRUE(journal().empty());
  SceneManager::ActiveScene()->FindPath("Hidden")->SetActive(true);
  EXPECT_EQ(journal(), (Strings{"h.Create", "h.Activate"}));
  world.Frames(1, 0.001);
  EXPECT_EQ(journal(), (Strings{"h.Create", "h.Activate", "h.Start", "h.Frame"}));
}

// Probe's OnCreate writes its entry and then turns its object off, so the load ends with Create
// alone. Turning the object on later gives Activate without a second Create; no frame runs here,
// so no Start appears.
TEST_F(SceneFixture, CreationHookThatDeactivatesItsObjectGetsNoActivationAndNoDeactivation) {
  ASSERT_TRUE(LoadScene("s", R"({"objects": [
    {"name": "Panel", "components": [{"class": "Probe", "tag": "p", "deactivateOnCreate": true}]}]})"));
  EXPECT_EQ(journal(), (Strings{"p.Create"}));
  SceneObject* panel = SceneManager::ActiveScene()->FindPath("Panel");
  panel->SetActive(true);
  panel->SetActive(false);
  EXPECT_EQ(journal(), (Strings{"p.Create", "p.Activate", "p.Deactivate"}));
}

TEST_F(SceneFixture, DestructionIsDeferredToTheEndOfTheFrameAndRefsThenReadNull) {
  ASSERT_TRUE(
      LoadScene("s", R"({"objects": [{"name": "A", "components": [{"class": "Probe", "tag": "a"}]}]})"));
  SceneObject* a = SceneManager::ActiveScene()->FindPath("A");
  Ref<SceneObject> ref(a);
  Ref<Probe> probe(a->Get<Probe>());
  // Until the frame ends, refs and component lookups still work. After Frames the raw pointer a
  // dangles, so the later checks go through the refs and the journal.
  SceneObject::Destroy(a);
  EXPECT_TRUE(ref);
  EXPECT_EQ(a->Get<Probe>(), probe.Get());
  world.Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probe);
  // Read from the back, because the frame can add entries of its own before this closing pair.
  EXPECT_EQ(journal().back(), "a.Destroy");
  EXPECT_EQ(journal()[journal().size() - 2], "a.Deactivate");
}

TEST_F(SceneFixture, SingleLoadTearsTheOldSceneDownBeforeTheNewSceneIsCreated) {
  ASSERT_TRUE(LoadScene(
      "one", R"({"objects": [{"name": "Old", "components": [{"class": "Probe", "tag": "old"}]}]})"));
  std::string next =
      WriteTemp("two", R"({"objects": [{"name": "New", "components": [{"class": "Probe", "tag": "new"}]}]})");
  Assets::MapSceneFile("two", next);
  journal().clear();
  SceneManager::Load("two");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "one");  // takes effect at the end of the frame
  world.Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "two");
  // The old scene still gets its last frame before the teardown. The new one is created in the
  // same frame, but its Start belongs to the next.
  Strings expected{"old.Start", "old.Frame", "old.Deactivate", "old.Destroy", "new.Create", "new.Activate"};
  EXPECT_EQ(journal(), expected);
}

TEST_F(SceneFixture, FindByTypeIncludesDerivedClassesInHierarchyOrder) {
  ASSERT_TRUE(LoadScene("s", R"({"objects": [
    {"name": "A", "children": [{"name": "A1", "components": [{"class": "Probe", "tag": "a1"}]}]},
    {"name": "Off", "active": false, "components": [{"class": "Probe", "tag": "off"}]},
    {"name": "B", "components": [{"class": "Probe", "tag": "b"}]}]})"));
  std::vector<Probe*> found = Scene::FindAll<Probe>();
  // Hierarchy order is A, A1, Off, B; A has no probe and Off is inactive, which leaves a1 and b.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->tag, "a1");
  EXPECT_EQ(found[1]->tag, "b");
  SceneObject* a = SceneManager::ActiveScene()->FindPath("A");
  EXPECT_EQ(a->GetInChildren<Probe>()->tag, "a1");
  EXPECT_EQ(a->Get<Component>(), nullptr);  // the probe sits on the child
  EXPECT_EQ(a->FindChild("A1")->Get<Component>(), a->GetInChildren<Probe>());
}

TEST_F(SceneFixture, CopyRemapsInternalReferencesAndKeepsOutsideOnes) {
  ASSERT_TRUE(LoadScene("s", R"({"objects": [
    {"name": "Outside"},
    {"name": "Tower", "components": [{"class": "Probe", "tag": "t",
        "other": {"ref": "Tower/Turret"}, "otherProbe": {"ref": "Tower/Turret", "component": "Probe"},
        "list": [{"ref": "Tower/Turret"}, {"ref": "Outside"}]}],
     "children": [{"name": "Turret", "components": [{"class": "Probe", "tag": "turret"}]}]}]})"));
  Scene* scene = SceneManager::ActiveScene();
  SceneObject* tower = scene->FindPath("Tower");
  // References into the copied tree must lead to the copy's own Turret, whether held as an object,
  // a component or a list element. Outside lies beyond the tree, so copy and original share it.
  SceneObject* copy = Scene::Copy(*tower, Vec3{5, 0, 0}, kIdentity);
  EXPECT_EQ(copy->Name(), "Tower(Clone)");
  auto* probe = copy->Get<Probe>();
  EXPECT_EQ(probe->other.Get(), copy->FindChild("Turret"));
  EXPECT_EQ(probe->otherProbe.Get(), copy->FindChild("Turret")->Get<Probe>());
  EXPECT_EQ(probe->list[0].Get(), copy->FindChild("Turret"));
  EXPECT_EQ(probe->list[1].Get(), scene->FindPath("Outside"));
  EXPECT_FLOAT_EQ(copy->GetTransform().Position().x, 5);
}

TEST_F(SceneFixture, ContentErrorsNameTheFileAndTheJsonLocation) {
  // The location is searched for inside the message, so a case may give just its start. Some of
  // the numbers would look valid after a cast: 4294967296 is 2^32 and would become layer 0. The
  // unclosed array is 14 characters long, so parsing fails at column 15, one past its end.
  struct Case {
    const char* json;
    const char* location;
  } cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"class": "Probe", "frames": "x"}]}]})",
       "/objects/0/components/0/frames: expected an integer"},
      {R"({"objects": [{"name": "A", "components": [{"class": "NoSuchClass"}]}]})",
       "/objects/0/components/0/class: unknown class 'NoSuchClass'"},
      {R"({"objects": [{"name": "A", "components": [{"class": "Probe", "nope": 1}]}]})",
       "/objects/0/components/0/nope: unknown field 'nope' of Probe"},
      {R"({"objects": [{"name": "A", "components": [{"class": "Probe", "other": {"ref": "Missing"}}]}]})",
       "/objects/0/components/0/other: no object at 'Missing'"},
      {R"({"objects": [{"name": "A", "layer": 40}]})", "/objects/0/layer: expected a layer 0..31"},
      {R"({"objects": [ )", "is not valid JSON at line 1, column 15"},
      // Numbers an integer field cannot hold are refused, never cast.
      {R"({"objects": [{"name": "A", "components": [{"class": "Probe", "frames": 1e30}]}]})",
       "/objects/0/components/0/frames: expected an integer from -2147483648 to 2147483647, found 1e+30"},
      {R"({"objects": [{"name": "A", "components": [{"class": "Probe", "frames": 1099511627776}]}]})",
       "/objects/0/components/0/frames: expected an integer from -2147483648 to 2147483647, found "
       "1099511627776"},
      {R"({"objects": [{"name": "A", "components": [{"class": "Probe", "frames": -3e9}]}]})",
       "/objects/0/components/0/frames: expected an integer from -2147483648 to 2147483647"},
      {R"({"objects": [{"name": "A", "components": [{"class": "Probe", "frames": 18446744073709551615}]}]})",
       "/objects/0/components/0/frames: expected an integer from -2147483648 to 2147483647"},
      {R"({"objects": [{"name": "A", "layer": 4294967296}]})", "/objects/0/layer: expected an integer from"},
      {R"({"objects": [{"name": "A", "position": [0, 1e300, 0]}]})",
       "/objects/0/position/1: expected a number within float range, found 1e+300"},
      {R"({"objects": [{"name": "A", "scale": 1e39}]})",
       "/objects/0/scale: expected a number within float range"},
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::string file = WriteTemp("bad", c.json);
    ContentResult<> built = Assets::BuildSceneFile(file, roots);
    ASSERT_FALSE(built) << c.json;
    EXPECT_NE(built.Error().ToString().find(file), std::string::npos);
    EXPECT_NE(built.Error().ToString().find(c.location), std::string::npos) << built.Error().ToString();
    // Objects built before the error was met must not be handed out, or a caller could go on with
    // half a scene.
    EXPECT_TRUE(roots.empty());
  }
}

TEST_F(SceneFixture, AFailedSceneLoadKeepsTheRunningScene) {
  ASSERT_TRUE(LoadScene("good", R"({"objects": [{"name": "Keep"}]})"));
  // The name is a number instead of a string, so this load fails and must leave the active scene
  // as it was.
  EXPECT_FALSE(LoadScene("bad", R"({"objects": [{"name": 3}]})"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "good");
  EXPECT_NE(SceneManager::ActiveScene()->FindPath("Keep"), nullptr);
}

}  // namespace engine

namespace engine {

namespace {
// Counts, in its creation hook, the probes the scene-wide find sees.
class Census : public Component {
  GARRISON_CLASS(Census, Component)
 public:
  std::size_t seen = 0;
  void OnCreate() override { seen = Scene::FindAll<testing_probe::Probe>().size(); }
};
// Census takes no field from JSON, so the body is empty; registering is what lets a scene name the
// class.
GARRISON_REGISTER(Census) {}
}  // namespace

TEST_F(SceneFixture, ACreationHookDuringASceneLoadFindsObjectsThatComeAfterIt) {
  ASSERT_TRUE(LoadScene("s", R"({"objects": [
    {"name": "Control", "components": [{"class": "Census"}]},
    {"name": "Later", "components": [{"class": "Probe", "tag": "later"}]},
    {"name": "Off", "active": false, "components": [{"class": "Probe", "tag": "off"}]}]})"));
  // Control comes first, so its hook runs before Later's: the count of 1 means Later is found
  // before its own OnCreate. Off is inactive and not counted.
  EXPECT_EQ(SceneManager::ActiveScene()->FindPath("Control")->Get<Census>()->seen, 1u);
  EXPECT_EQ(journal(), (std::vector<std::string>{"later.Create", "later.Activate"}));
}

}  // namespace engine
