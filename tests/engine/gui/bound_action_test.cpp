/*
 * Runs the action lists that scene files attach to buttons and sliders, from their JSON to their
 * effect on a target component. The tests compose a scene out of strings, load it, then tap screen
 * points or drive the slider, and read what the target recorded. A badly formed action fails the
 * load, while an argument of the wrong type is found when the action is called; both show in the
 * last log line.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_fixture.h"
#include "engine/gui/gui_controls.h"
#include "engine/gui/gui_graphics.h"
#include "engine/gui/gui_probes.h"
#include "engine/gui/gui_rect.h"
#include "engine/input/input.h"

namespace engine {
namespace {

using gui_probe::ActionTarget;

// Both parameters are JSON lists pasted in as they are, so tests can pass malformed actions. On
// the 1280 x 720 screen Play covers x 590..690, y 310..410 and Volume covers x 100..300, y
// 100..120.
std::string Scene(const std::string& buttonActions, const std::string& sliderActions) {
  return R"({"objects": [
    {"name": "Target", "components": [{"class": "ActionTarget"}]},
    {"name": "Canvas", "components": [{"class": "GuiCanvas"}, {"class": "GuiEvents"}],
     "children": [
      {"name": "Play", "rect": {"size": [100, 100]},
       "components": [{"class": "GuiImage"}, {"class": "GuiButton", "onClick": )" +
         buttonActions + R"(}]},
      {"name": "Volume", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [100, 100],
                                  "size": [200, 20]},
       "components": [{"class": "GuiImage"}, {"class": "GuiSlider", "max": 10, "fillImage": {"ref": "Canvas/Volume/Fill", "component": "GuiImage"},
                       "onChange": )" +
         sliderActions + R"(}],
       "children": [{"name": "Fill", "rect": {}, "components": [{"class": "GuiImage", "receivesPointer": false}]}]}
    ]}]})";
}

class BoundActionTest : public SceneFixture {
 protected:
  // The button events set no position, so the move queued ahead of the press decides where the tap
  // lands. Press and release go into separate frames.
  void Tap(Vec2 at) {
    InputEvent move;
    move.type = InputEvent::Type::MouseMove;
    move.position = at;
    InputEvent press;
    press.type = InputEvent::Type::MouseButton;
    press.down = true;
    InputEvent release = press;
    release.down = false;
    Input::Queue({move, press});
    world.Frames(1);
    Input::Queue(release);
    world.Frames(1);
  }
  // Looked up again on each call and dereferenced unchecked, so a scene with a Target object must
  // be loaded.
  ActionTarget& Target() { return *SceneManager::ActiveScene()->FindPath("Target")->Get<ActionTarget>(); }
  std::string LastLog() const { return log.lines.empty() ? "" : log.lines.back().text; }
};

const char* kTarget = R"({"ref": "Target", "component": "ActionTarget"})";

// args is raw JSON, and its key is left out when the string is empty. The leading std::string
// makes the joins work, since two character pointers cannot be added.
std::string Action(const std::string& call, const std::string& args = "") {
  return std::string(R"({"target": )") + kTarget + R"(, "call": ")" + call + "\"" +
         (args.empty() ? "" : ", \"args\": " + args) + "}";
}

TEST_F(BoundActionTest, AClickRunsTheButtonsActionsInOrder) {
  ASSERT_TRUE(LoadScene("S", Scene("[" + Action("Add", "[5]") + ", " + Action("Hit") + "]", "[]")))
      << LastLog();
  Tap({640, 360});
  EXPECT_EQ(Target().total, 6);
  Tap({10, 10});
  EXPECT_EQ(Target().total, 6) << "a tap off the button";
}

TEST_F(BoundActionTest, ASliderPassesItsValueLast) {
  ASSERT_TRUE(LoadScene("S", Scene("[]", "[" + Action("Set", R"(["volume"])") + "]"))) << LastLog();
  // 50 of 200 pixels along the track is 0.25, and 0.25 * 10 = 2.5. The bound args hold just the
  // name; the slider appends its value as the second argument.
  Tap({150, 110});
  EXPECT_EQ(Target().lastName, "volume");
  EXPECT_FLOAT_EQ(Target().lastValue, 2.5f);
  auto* slider = SceneManager::ActiveScene()->FindPath("Canvas/Volume")->Get<GuiSlider>();
  // SetValue runs the actions before it returns, so the target is read without a frame in between.
  slider->SetValue(42);
  EXPECT_FLOAT_EQ(Target().lastValue, 10) << "clamped to max";
  world.Frames(1);
  EXPECT_FLOAT_EQ(SceneManager::ActiveScene()->FindPath("Canvas/Volume/Fill")->Get<GuiImage>()->fill, 1);

  struct Case {
    GuiSliderDirection direction;
    Vec2 at;
    float value;
  };
  const Case cases[] = {
      {GuiSliderDirection::LeftToRight, {120, 110}, 1},
      {GuiSliderDirection::RightToLeft, {120, 110}, 9},
      {GuiSliderDirection::BottomToTop, {120, 105}, 2.5f},
      {GuiSliderDirection::TopToBottom, {120, 105}, 7.5f},
  };
  // Calling the handler directly skips dispatch, so no frames are needed. The horizontal cases sit
  // 20 / 200 = 0.1 along the track and the vertical ones 5 / 20 = 0.25 up it; a reversed direction
  // gives 10 minus that value.
  for (const Case& c : cases) {
    slider->direction = c.direction;
    slider->OnPointerDown({-1, c.at, nullptr});
    EXPECT_FLOAT_EQ(slider->value, c.value) << static_cast<int>(c.direction);
  }
}

TEST_F(BoundActionTest, MistakesInActionsFailTheLoadWithTheirPlace) {
  // JSON path of the action: object 1 is Canvas, its child 0 is Play, and component 1 is the
  // GuiButton.
  const std::string at = "/objects/1/children/0/components/1/onClick/0";
  struct Case {
    std::string actions, error;
  };
  const Case cases[] = {
      {"[" + Action("Nope") + "]", at + "/call: ActionTarget has no operation 'Nope' taking 0 arguments"},
      {"[" + Action("Add") + "]", at + "/call: ActionTarget has no operation 'Add' taking 0 arguments"},
      {R"([{"target": {"ref": "Target"}, "call": "Hit"}])",
       at + "/target: expected {\"ref\": path, \"component\": class}: name the component that runs the call"},
      {R"([{"target": {"ref": "Target", "component": "ActionTarget"}}])",
       at + "/call: expected an operation name"},
      {R"([{"target": {"ref": "Nowhere", "component": "ActionTarget"}, "call": "Hit"}])",
       at + "/target: no object at 'Nowhere'"},
      {"[" + Action("Hit", "{}") + "]", at + "/args: expected a list of arguments"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(LoadScene("Bad", Scene(c.actions, "[]"))) << c.actions;
    EXPECT_NE(LastLog().find(c.error), std::string::npos) << LastLog() << "\nwanted: " << c.error;
  }
  EXPECT_TRUE(LoadScene("Fine", Scene("[]", "[" + Action("Add") + "]"))) << "a slider's value fills Add(int)";
  EXPECT_FALSE(LoadScene("Bad", Scene("[]", "[" + Action("Rename") + "]")));
  EXPECT_NE(
      LastLog().find("onChange/0/call: Rename: the last argument takes the value, so it must be a number"),
      std::string::npos)
      << LastLog();
}

TEST_F(BoundActionTest, AnArgumentThatDoesNotConvertIsLoggedWhenCalled) {
  // A string where Add wants an integer passes the load, because the operation name and argument
  // count match; conversion waits for the call.
  ASSERT_TRUE(LoadScene("S", Scene("[" + Action("Add", R"(["five"])") + "]", "[]"))) << LastLog();
  Tap({640, 360});
  EXPECT_EQ(Target().total, 0);
  EXPECT_NE(LastLog().find("/args/0: expected an integer, found a string"), std::string::npos) << LastLog();
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(BoundActionTest, ACopyOfAnInterfaceTreeCallsIntoTheCopy) {
  ASSERT_TRUE(LoadScene("S", R"({"objects": [
    {"name": "Canvas", "components": [{"class": "GuiCanvas"}, {"class": "GuiEvents"}],
     "children": [
      {"name": "Slot", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [100, 100]},
       "components": [{"class": "ActionTarget"}],
       "children": [{"name": "Buy", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
         "components": [{"class": "GuiImage"}, {"class": "GuiButton", "onClick": [
           {"target": {"ref": "Canvas/Slot", "component": "ActionTarget"}, "call": "Add", "args": [3]}]}]}]}]}]})"))
      << LastLog();
  SceneObject* canvas = SceneManager::ActiveScene()->FindPath("Canvas");
  SceneObject* slot = canvas->FindChild("Slot");
  // Before ::, Scene names the engine's type and not the helper function above, because lookup
  // there ignores functions.
  SceneObject* copy = Scene::Copy(*slot, canvas, true);
  // Moves the copy to x 200..300, so the tap at 250 hits it and not the original at x 0..100. The
  // action's ref says Canvas/Slot, which lies inside the copied tree, so in the copy it has to
  // lead to the copied slot.
  copy->Get<GuiRect>()->position = {200, 0};
  Tap({250, 50});
  EXPECT_EQ(copy->Get<ActionTarget>()->total, 3);
  EXPECT_EQ(slot->Get<ActionTarget>()->total, 0);
}

}  // namespace
}  // namespace engine
