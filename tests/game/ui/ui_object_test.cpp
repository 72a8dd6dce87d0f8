// The element wrappers, their copies and callbacks, and the message list's pool and timing.
#include <gtest/gtest.h>

#include "../../engine/core/scene_fixture.h"
#include "engine/core/clock.h"
#include "engine/core/scene_object.h"
#include "engine/gui/gui_events.h"
#include "engine/input/input.h"
#include "game/core/garn.h"
#include "game/ui/ui_message.h"
#include "game/ui/ui_object.h"

namespace game {
namespace {

// A canvas with one element whose children carry the names the wrappers look for.
class UIObjectTest : public engine::SceneFixture {
 protected:
  // Takes the children as JSON objects joined by commas; an empty string gives an element without
  // any. The offset of -200 and the scale of 2 let the clone test tell a shifted position and a
  // reset scale from a plain copy. A second call loads a new scene, so the element has to be
  // fetched again through Button().
  void Canvas(const std::string& children) {
    ASSERT_TRUE(LoadScene("canvas", R"({"objects": [{"name": "Canvas",
      "components": [{"class": "GuiCanvas"}, {"class": "GuiEvents"}],
      "children": [{"name": "Button", "rect": {"position": [-200, 0], "size": [80, 40], "scale": 2},
                    "components": [{"class": "GuiImage"}, {"class": "GuiButton"}], "children": [)" +
                                        children + R"(]}]}]})"));
  }
  // Searches the active scene on each call and keeps no pointer, so it also works after Canvas has
  // been called again.
  static engine::SceneObject* Button() {
    return engine::SceneManager::ActiveScene()->FindPath("Canvas/Button");
  }
  // Name and component go into the JSON unescaped, so neither may contain a quote or a backslash.
  static std::string Child(const std::string& name, const std::string& component) {
    return R"({"name": ")" + name + R"(", "components": [{"class": ")" + component + R"("}]})";
  }
};

TEST_F(UIObjectTest, InitFindsTheNamedChildrenTheLastOfANameWinningAndMissingOnesStayEmpty) {
  // The order here gives the child indexes used below: 0 Image, 1 and 2 the two Texts, 3
  // Highlight, 4 TextAlt2.
  Canvas(Child("Image", "GuiImage") + "," + Child("Text", "GuiText") + "," + Child("Text", "GuiText") + "," +
         Child("Highlight", "GuiImage") + "," + Child("TextAlt2", "GuiText"));
  const UIButton button(Button());
  EXPECT_EQ(button.imgRoot.Get(), Button()->Get<engine::GuiImage>());
  EXPECT_EQ(button.imgIcon.Get(), Button()->Child(0)->Get<engine::GuiImage>());
  EXPECT_EQ(button.label.Get(), Button()->Child(2)->Get<engine::GuiText>()) << "the last \"Text\"";
  EXPECT_EQ(button.imgHighlight.Get(), Button()->Child(3)->Get<engine::GuiImage>());
  EXPECT_EQ(button.labelAlt2.Get(), Button()->Child(4)->Get<engine::GuiText>());
  EXPECT_EQ(button.button.Get(), Button()->Get<engine::GuiButton>());
  EXPECT_FALSE(button.labelAlt);
  EXPECT_FALSE(button.imgHoverHighlight);
  // Wrapping alone attaches no callback component; it appears once SetCallback is called.
  EXPECT_FALSE(button.itemCallback);

  // With no children to find, wrapping must still succeed and leave the parts empty.
  Canvas("");
  const UIObject bare(Button());
  EXPECT_FALSE(bare.imgIcon);
  EXPECT_FALSE(bare.label);
}

TEST_F(UIObjectTest, ShowingAButtonSwitchesItsHoverAndDisabledHighlightsOffHidingLeavesThem) {
  Canvas(Child("HoverHighlight", "GuiImage") + "," + Child("DisableHighlight", "GuiImage"));
  UIButton button(Button());
  button.SetActive(false);
  EXPECT_FALSE(Button()->ActiveSelf());
  // The highlights load enabled. Finding them still on here means that the false values further
  // down come from showing the button, not from hiding it.
  EXPECT_TRUE(button.imgHoverHighlight->Enabled()) << "hiding leaves the highlights";
  button.SetActive(true);
  EXPECT_TRUE(Button()->ActiveSelf());
  EXPECT_FALSE(button.imgHoverHighlight->Enabled());
  EXPECT_FALSE(button.imgDisHighlight->Enabled());
}

TEST_F(UIObjectTest, ACloneSitsBesideItsSourceNamedAsAskedAtScaleOne) {
  Canvas(Child("Text", "GuiText"));
  // Switched off first, so that a copy which always came out active would be noticed.
  Button()->SetActive(false);
  // An empty name keeps the source's own. The offset is added to the source's position, -200 + 10
  // = -190 and 0 + 5 = 5, while the scale of 2 is replaced by 1.
  engine::SceneObject* same = UI::Clone(Button(), "", {10, 5, 0});
  EXPECT_EQ(same->Name(), "Button");
  EXPECT_EQ(same->Parent(), Button()->Parent());
  EXPECT_EQ(same->Get<engine::GuiRect>()->position, (engine::Vec2{-190, 5}));
  EXPECT_EQ(same->Get<engine::GuiRect>()->scale, (engine::Vec2{1, 1}));
  EXPECT_FALSE(same->ActiveSelf()) << "the source's active state";
  const UIButton named = UIButton::Clone(Button(), "BuildButton2", {0, 0, 0});
  EXPECT_EQ(named.rootObj->Name(), "BuildButton2");
  EXPECT_EQ(named.label.Get(), named.rootObj->Child(0)->Get<engine::GuiText>())
      << "wraps the copy's own parts";
}

TEST_F(UIObjectTest, CallbacksHearTheirElementAndThePointerThatPressedIt) {
  Canvas(Child("Text", "GuiText"));
  UIButton button(Button());
  std::vector<std::string> heard;
  // The arguments run enter, exit, down, up. The lambdas hold heard by reference, so it has to
  // outlive the events that are played below.
  button.SetCallback([&](engine::SceneObject* o) { heard.push_back("enter " + o->Name()); }, nullptr,
                     [&](engine::SceneObject* o, int id) {
                       heard.push_back("down " + o->Name() + " " + std::to_string(id));
                     },
                     [&](engine::SceneObject*, int id) { heard.push_back("up " + std::to_string(id)); });
  ASSERT_TRUE(button.itemCallback);
  const engine::Vec2 at = button.rectT->ScreenCentre();
  engine::InputEvent e;
  e.type = engine::InputEvent::Type::TouchDown;
  e.position = at;
  // The finger is number 3 but the callbacks hear 0, so the id they are given is not the finger's
  // own number.
  e.touch = 3;
  engine::Input::Queue(e);
  // A finger does not hover before it lands, so the enter comes in the same frame as the press and
  // must be heard ahead of the down.
  world.Frames(1);
  e.type = engine::InputEvent::Type::TouchUp;
  engine::Input::Queue(e);
  world.Frames(1);
  // No exit callback was given: it is skipped.
  EXPECT_EQ(heard, (std::vector<std::string>{"enter Button", "down Button 0", "up 0"}));
}

// ---- The message list ----

class UIMessageTest : public engine::SceneFixture {
 protected:
  // The base SetUp has to run first, as it prepares what LoadScene and world need. One frame then
  // passes before the list is fetched, so that the components have started. If loading fails, the
  // fatal assertion keeps the test body from running with a null list.
  void SetUp() override {
    SceneFixture::SetUp();
    ASSERT_TRUE(LoadScene("messages", R"({"objects": [{"name": "Canvas",
      "components": [{"class": "GuiCanvas"}, {"class": "UIMainControl"}],
      "children": [{"template": "UI/Messages", "name": "Messages"}]}]})"));
    world.Frames(1);
    list = UIMessage::Instance();
  }
  // Elements not in use stay in msgList switched off, so the list's size is not the number of
  // messages on screen.
  int Showing() const {
    int n = 0;
    for (const UIMsgItem& item : list->msgList) n += item.rootObj->ActiveInHierarchy() ? 1 : 0;
    return n;
  }
  UIMessage* list = nullptr;
};

TEST_F(UIMessageTest, FifteenArePooledAndASixteenthAtOnceIsANewElementKeptFromThenOn) {
  ASSERT_EQ(list->msgList.size(), 15u);
  // Names count from 1 and the list from 0, so index 1 holds TextMessage2.
  EXPECT_EQ(list->msgList[1].rootObj->Name(), "TextMessage2");
  EXPECT_EQ(list->msgList[14].rootObj->Name(), "TextMessage15");
  for (int i = 0; i < 16; ++i) {
    UIMessage::DisplayMessage("m" + std::to_string(i));
    // The messages must overlap: if the first ended before the sixteenth came, its element would
    // be reused and the pool would stay at 15.
    world.Frames(5);
  }
  ASSERT_EQ(list->msgList.size(), 16u);
  EXPECT_EQ(list->msgList[15].rootObj->Name(), "TextMessage16");
  EXPECT_EQ(list->msgList[15].label->text, "m15");
  // Longer than the roughly 1.9 s a message lasts, so even the newest has gone.
  world.RealSeconds(2.5);
  EXPECT_EQ(Showing(), 0);
  EXPECT_EQ(list->msgList.size(), 16u) << "the pool never shrinks";
}

TEST_F(UIMessageTest, AMessageZoomsHoldsAndFadesOnRealTimeWhileTheGameIsStopped) {
  engine::Time::SetTimeScale(0);
  // Sent through the game's message event rather than DisplayMessage, so the list's subscription
  // is tested as well.
  GARN::OnGameMessage("Insufficient Resource");
  const UIMsgItem& item = list->msgList[0];
  EXPECT_EQ(item.label->text, "Insufficient Resource");
  // The checks fall 0.05, 0.5, 1.1 and 2.1 s after the message: growing, fully shown, fading,
  // gone.
  world.RealSeconds(0.05);
  EXPECT_GT(item.rectT->scale.x, 1.05f) << "zooming in";
  world.RealSeconds(0.45);
  EXPECT_EQ(item.canvasG->opacity, 1);
  world.RealSeconds(0.6);
  EXPECT_LT(item.canvasG->opacity, 1) << "fading by 1.1 s";
  EXPECT_TRUE(item.rootObj->ActiveInHierarchy());
  world.RealSeconds(1.0);
  EXPECT_FALSE(item.rootObj->ActiveInHierarchy()) << "free again about 1.9 s after";
}

TEST_F(UIMessageTest, TwoMessagesInOneFrameTakeTheLowestFreeElementsTheNewestFirst) {
  // No frame runs between the two calls, so the first must mark its element as taken immediately
  // or the second would overwrite it.
  UIMessage::DisplayMessage("first");
  UIMessage::DisplayMessage("");
  EXPECT_EQ(list->msgList[0].label->text, "first");
  EXPECT_TRUE(list->msgList[1].rootObj->ActiveInHierarchy()) << "an empty text still takes an element";
  // The newest message moves to sibling 0 and pushes the earlier one to 1, although their places
  // in msgList stay as they were.
  EXPECT_EQ(list->msgList[1].rootObj->SiblingIndex(), 0u);
  EXPECT_EQ(list->msgList[0].rootObj->SiblingIndex(), 1u);
}

}  // namespace
}  // namespace game
