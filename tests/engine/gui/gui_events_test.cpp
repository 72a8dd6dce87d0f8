/*
 * Feeds mouse and touch events through whole frames and checks which interface objects hear them,
 * and in what order. Probe components write each callback into a shared list as tag, event and
 * pointer id; the fixture's Frame clears that list, queues input, runs one frame and joins the
 * result into a string. Pointer id -1 is the mouse and ids from 0 are fingers. Pointer state
 * carries over between frames, so within a test each expected string depends on the steps before
 * it. Further tests cover the static queries about what lies under a pointer or a point.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_fixture.h"
#include "engine/gui/gui_controls.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/gui_group.h"
#include "engine/gui/gui_probes.h"
#include "engine/input/input.h"

namespace engine {
namespace {

using gui_probe::ActionTarget;

// A 1000 x 600 panel in the middle of a 1280 x 720 screen (x 140..1140, y 60..660).
const char* kPanel = R"({"objects": [
  {"name": "Target", "components": [{"class": "ActionTarget"}]},
  {"name": "Canvas", "components": [{"class": "GuiCanvas"}, {"class": "GuiEvents"}],
   "children": [
    {"name": "Second", "components": [{"class": "GuiEvents"}]},
    {"name": "Panel", "rect": {"size": [1000, 600]},
     "components": [{"class": "GuiImage"}, {"class": "PointerProbe", "tag": "panel"}],
     "children": [
      {"name": "Button", "rect": {"position": [-300, 0], "size": [200, 100]},
       "components": [{"class": "PointerProbe", "tag": "button"}],
       "children": [{"name": "Icon", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                     "components": [{"class": "GuiImage"}]}]},
      {"name": "Cover", "rect": {"position": [-200, 0], "size": [100, 100]}, "components": [{"class": "GuiImage"}]},
      {"name": "Shield", "rect": {"position": [300, 0], "size": [200, 200]},
       "components": [{"class": "GuiGroup", "receivesPointer": false}],
       "children": [{"name": "Picture", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                     "components": [{"class": "GuiImage"}, {"class": "PointerProbe", "tag": "picture"}]}]},
      {"name": "Hidden", "active": false, "rect": {"position": [0, 200]},
       "components": [{"class": "GuiImage"}, {"class": "PointerProbe", "tag": "hidden"}]},
      {"name": "Label", "rect": {"position": [0, 120]},
       "components": [{"class": "GuiText", "text": "Wave 1"}, {"class": "PointerProbe", "tag": "label"}]},
      {"name": "Locked", "rect": {"position": [0, -200], "size": [200, 100]},
       "components": [{"class": "GuiGroup", "interactable": false, "opacity": 0}],
       "children": [{"name": "Cancel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                     "components": [{"class": "GuiImage"}, {"class": "PointerProbe", "tag": "cancel"},
                       {"class": "GuiButton", "onClick": [
                         {"target": {"ref": "Target", "component": "ActionTarget"}, "call": "Hit"}]}]}]}
     ]}
  ]}]})";

// Screen points with y going up, worked out from the panel's centre at (640, 360). Button spans x
// 240..440 and Cover x 390..490, so kIcon at 340 hits the button alone while kCover at 420 lies in
// both. kHidden is 360 + 200 = 560 high and kCancel 360 - 200 = 160. Moving a rect in kPanel means
// moving its point here.
const Vec2 kIcon{340, 360}, kCover{420, 360}, kShield{940, 360}, kHidden{640, 560}, kLabel{640, 480},
    kCancel{640, 160}, kOutside{50, 50};

InputEvent MouseAt(Vec2 at) {
  InputEvent e;
  e.type = InputEvent::Type::MouseMove;
  e.position = at;
  return e;
}
// Leaves the position unset: the press happens wherever the last MouseAt put the pointer.
InputEvent Button(bool down) {
  InputEvent e;
  e.type = InputEvent::Type::MouseButton;
  e.down = down;
  return e;
}
// device is the id the platform reports, such as 42; callbacks and queries use the engine's own
// finger ids, which start at 0.
InputEvent Finger(InputEvent::Type type, std::int64_t device, Vec2 at) {
  InputEvent e;
  e.type = type;
  e.touch = device;
  e.position = at;
  return e;
}

class GuiEventsTest : public SceneFixture {
 protected:
  // The probe list is shared by the tests, so it is emptied before loading. If the load fails
  // here, the fatal assertion keeps the test body from running.
  void SetUp() override {
    SceneFixture::SetUp();
    gui_probe::Events().clear();
    ASSERT_TRUE(LoadScene("Panel", kPanel));
  }
  // Runs one frame with these events and returns the pointer events it dispatched.
  std::string Frame(const InputEvents& events = {}) {
    // Cleared first, so the string holds nothing from earlier frames. With no events given a frame
    // still runs, which lets a test check that an idle pointer stays silent.
    gui_probe::Events().clear();
    Input::Queue(events);
    world.Frames(1);
    std::string out;
    for (auto& e : gui_probe::Events()) out += (out.empty() ? "" : " ") + e;
    return out;
  }
  SceneObject* At(const std::string& path) { return SceneManager::ActiveScene()->FindPath(path); }
  ActionTarget& Target() { return *At("Target")->Get<ActionTarget>(); }
};

// One continuous script. From the move to kCover until kOutside the mouse stays on the panel, so
// the empty strings between them mean that neither Enter nor Exit fired, not that nothing was hit.
// Cover has no handler itself, so its parent panel hears the pointer.
TEST_F(GuiEventsTest, MouseEventsGoToTheNearestHandlerAboveTheTopmostHit) {
  EXPECT_EQ(Frame({MouseAt(kIcon)}), "button.Enter(-1)") << "the icon has no handler; its parent has";
  EXPECT_EQ(Frame({Button(true)}), "button.Down(-1)");
  EXPECT_EQ(Frame({Button(false)}), "button.Up(-1) button.Click(-1)");
  EXPECT_EQ(Frame({MouseAt(kCover)}), "button.Exit(-1) panel.Enter(-1)") << "a later sibling lies on top";
  EXPECT_EQ(Frame({MouseAt(kShield)}), "") << "a group that takes no hits lets them through to the panel";
  EXPECT_EQ(Frame({MouseAt(kHidden)}), "") << "inactive objects are skipped";
  EXPECT_EQ(Frame({MouseAt(kLabel)}), "") << "text takes no hits unless asked";
  EXPECT_EQ(Frame({MouseAt(kOutside)}), "panel.Exit(-1)");
  // Pressed on the button, released elsewhere: it hears the release but no click.
  EXPECT_EQ(Frame({MouseAt(kIcon), Button(true)}), "button.Enter(-1) button.Down(-1)");
  EXPECT_EQ(Frame({MouseAt(kOutside)}), "button.Exit(-1) button.Drag(-1)")
      << "the drag stays with the pressed one";
  EXPECT_EQ(Frame(), "") << "no drag without movement";
  EXPECT_EQ(Frame({Button(false)}), "button.Up(-1)");
}

TEST_F(GuiEventsTest, FingersEnterOnPressAndExitOnRelease) {
  using Type = InputEvent::Type;
  EXPECT_EQ(Frame({Finger(Type::TouchDown, 42, kIcon)}), "button.Enter(0) button.Down(0)");
  // Device 7 becomes finger 1 while 42 still holds finger 0. Callbacks come out by finger id, not
  // in queue order: the drag of finger 0 precedes the press queued before it. Unlike the mouse, a
  // finger that slides off gets no Exit until it ends.
  EXPECT_EQ(Frame({Finger(Type::TouchDown, 7, kCover), Finger(Type::TouchMove, 42, kOutside)}),
            "button.Drag(0) panel.Enter(1) panel.Down(1)");
  // The click depends on where the finger is let go: it had strayed outside, but comes up on the
  // button again. Exit comes last, after Up and Click.
  EXPECT_EQ(Frame({Finger(Type::TouchUp, 42, kIcon)}), "button.Up(0) button.Click(0) button.Exit(0)");
  EXPECT_EQ(Frame({Finger(Type::TouchCancel, 7, kCover)}), "panel.Up(1) panel.Exit(1)")
      << "a cancel never clicks";
  EXPECT_EQ(Frame({Finger(Type::TouchDown, 3, kIcon)}), "button.Enter(0) button.Down(0)")
      << "finger id 0 again";
  EXPECT_EQ(Frame({Finger(Type::TouchUp, 3, kOutside)}), "button.Up(0) button.Exit(0)");
}

// The probe and the GuiButton sit on the same object. The probe hears the click in both halves of
// the test, while the button's Hit action runs only once the group is interactable, taking the
// total from 0 to 1.
TEST_F(GuiEventsTest, ANonInteractableGroupStopsButtonsButNotRawCallbacks) {
  EXPECT_EQ(Frame({MouseAt(kCancel), Button(true)}), "cancel.Enter(-1) cancel.Down(-1)")
      << "an invisible, non-clickable control still hears the press";
  EXPECT_EQ(Frame({Button(false)}), "cancel.Up(-1) cancel.Click(-1)");
  EXPECT_EQ(Target().total, 0);
  EXPECT_FALSE(At("Canvas/Panel/Locked/Cancel")->Get<GuiButton>()->IsInteractable());
  At("Canvas/Panel/Locked")->Get<GuiGroup>()->interactable = true;
  Frame({Button(true)});
  Frame({Button(false)});
  EXPECT_EQ(Target().total, 1);
}

TEST_F(GuiEventsTest, OverInterfaceAndRaycast) {
  using Type = InputEvent::Type;
  // Three pointers in one frame: the mouse outside, device 1 as finger 0 on the icon, device 2 as
  // finger 1 outside.
  Frame({MouseAt(kOutside), Finger(Type::TouchDown, 1, kIcon), Finger(Type::TouchDown, 2, kOutside)});
  EXPECT_FALSE(GuiEvents::IsPointerOverInterface(-1));
  EXPECT_TRUE(GuiEvents::IsPointerOverInterface(0));
  EXPECT_FALSE(GuiEvents::IsPointerOverInterface(1));
  EXPECT_FALSE(GuiEvents::IsPointerOverInterface(5)) << "no such finger";
  Frame({Finger(Type::TouchUp, 1, kIcon)});
  EXPECT_TRUE(GuiEvents::IsPointerOverInterface(0)) << "still over in the frame it ends";
  Frame();
  EXPECT_FALSE(GuiEvents::IsPointerOverInterface(0));

  // The raycast returns the object that was hit, without climbing to a handler as dispatch does:
  // Icon rather than Button, and Cover rather than Panel. Over the shield it passes through the
  // group that takes no hits and finds the panel.
  EXPECT_EQ(GuiEvents::RaycastScreen(kIcon), At("Canvas/Panel/Button/Icon"));
  EXPECT_EQ(GuiEvents::RaycastScreen(kCover), At("Canvas/Panel/Cover"));
  EXPECT_EQ(GuiEvents::RaycastScreen(kShield), At("Canvas/Panel"));
  EXPECT_EQ(GuiEvents::RaycastScreen(kOutside), nullptr);

  Vec2 centre;
  std::string error;
  ASSERT_TRUE(GuiEvents::ScreenCentreOf("Canvas/Panel/Button", centre, error));
  EXPECT_EQ(centre, kIcon);
  // A failed lookup returns false and puts the reason in error; an inactive object and one outside
  // a canvas get different messages.
  EXPECT_FALSE(GuiEvents::ScreenCentreOf("Canvas/Panel/Hidden", centre, error));
  EXPECT_EQ(error, "'Canvas/Panel/Hidden' is inactive");
  EXPECT_FALSE(GuiEvents::ScreenCentreOf("Target", centre, error));
  EXPECT_EQ(error, "'Target' is not inside a canvas");
}

TEST_F(GuiEventsTest, APressOnTheInterfaceIsRememberedForItsFrameEvenIfWhatItHitGoesAway) {
  using Type = InputEvent::Type;
  // The whole panel hides itself when pressed, as a panel that closes does.
  auto* hide = At("Canvas/Panel/Button")->Add<GuiPointerCallbacks>();
  // Runs in the middle of dispatch, so by the time the frame ends the panel can no longer be hit.
  // That separates the two queries below: one looks at what is under the pointer now, the other
  // remembers the press.
  hide->onDown = [this](const PointerEvent&) { At("Canvas/Panel")->SetActive(false); };
  Frame({MouseAt(kIcon), Button(true)});
  EXPECT_FALSE(GuiEvents::IsPointerOverInterface(-1)) << "nothing there any more";
  EXPECT_TRUE(GuiEvents::PressedOnInterface(-1)) << "but the press landed on it";
  At("Canvas/Panel")->SetActive(true);
  Frame({Button(false)});
  EXPECT_FALSE(GuiEvents::PressedOnInterface(-1)) << "only for its frame";
  Frame({Finger(Type::TouchDown, 4, kCover)});
  EXPECT_TRUE(GuiEvents::PressedOnInterface(0));
  Frame({Finger(Type::TouchUp, 4, kCover), Finger(Type::TouchDown, 5, kOutside)});
  EXPECT_FALSE(GuiEvents::PressedOnInterface(1)) << "a press outside the interface";
}

// The scene holds two GuiEvents, on Canvas and on its child Second, yet the other tests see each
// callback once, so just one of them dispatches at a time. Disabling the first hands the work to
// the second; deactivating that one's object leaves none, and the move to kCover causes neither
// Exit nor Enter.
TEST_F(GuiEventsTest, NoDispatchWithoutAnActiveGuiEvents) {
  At("Canvas")->Get<GuiEvents>()->SetEnabled(false);
  EXPECT_EQ(Frame({MouseAt(kIcon)}), "button.Enter(-1)") << "the second one still dispatches";
  At("Canvas/Second")->SetActive(false);
  EXPECT_EQ(Frame({MouseAt(kCover)}), "");
  EXPECT_TRUE(GuiEvents::IsPointerOverInterface(-1)) << "queries work without dispatch";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Replaces the panel with an image over the whole screen, so a mouse assumed to rest at any point
// on it, (0, 0) included, would hover at once. The finger press must not count as a mouse either;
// the first real mouse event, at that same corner, brings the Enter.
TEST_F(GuiEventsTest, AScreenWithoutAMouseNeverHoversWithIt) {
  ASSERT_TRUE(LoadScene("Full", R"({"objects": [{"name": "Canvas",
    "components": [{"class": "GuiCanvas"}, {"class": "GuiEvents"}],
    "children": [{"name": "Back", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                  "components": [{"class": "GuiImage"}, {"class": "PointerProbe", "tag": "back"}]}]}]})"));
  EXPECT_EQ(Frame(), "");
  EXPECT_FALSE(GuiEvents::IsPointerOverInterface(-1));
  EXPECT_EQ(Frame({Finger(InputEvent::Type::TouchDown, 1, {5, 5})}), "back.Enter(0) back.Down(0)");
  EXPECT_EQ(Frame({MouseAt({0, 0})}), "back.Enter(-1)") << "until a mouse shows up";
}

}  // namespace
}  // namespace engine
