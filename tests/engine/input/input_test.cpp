/*
 * Feeds made-up input events to the static Input state and checks what the next frame shows. Small
 * builders make the events, Input::Queue holds them, and the fixture's Frame advances the test
 * world by one frame, after which the queries give the new state. A query made between queueing
 * and the frame still sees the old state, so the order queue, frame, expect matters. Touches are
 * compared as one string that lists finger ids and phases.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/display/screen.h"
#include "engine/harness/test_world.h"
#include "engine/input/cursor.h"

namespace engine {
namespace {

InputEvent TouchEvent(InputEvent::Type type, std::int64_t device, Vec2 at) {
  InputEvent e;
  e.type = type;
  e.touch = device;
  e.position = at;
  return e;
}
// Tests that care only about ids and phases leave the position out. Up has the same default, so
// such a touch ends where it began.
InputEvent Down(std::int64_t device, Vec2 at = {10, 10}) {
  return TouchEvent(InputEvent::Type::TouchDown, device, at);
}
InputEvent Move(std::int64_t device, Vec2 at) { return TouchEvent(InputEvent::Type::TouchMove, device, at); }
InputEvent Up(std::int64_t device, Vec2 at = {10, 10}) {
  return TouchEvent(InputEvent::Type::TouchUp, device, at);
}
InputEvent Cancel(std::int64_t device) { return TouchEvent(InputEvent::Type::TouchCancel, device, {10, 10}); }

InputEvent KeyEvent(Key key, bool down) {
  InputEvent e;
  e.type = InputEvent::Type::Key;
  e.key = key;
  e.down = down;
  return e;
}
InputEvent Button(int button, bool down) {
  InputEvent e;
  e.type = InputEvent::Type::MouseButton;
  e.button = button;
  e.down = down;
  return e;
}
InputEvent MouseAt(Vec2 at) {
  InputEvent e;
  e.type = InputEvent::Type::MouseMove;
  e.position = at;
  return e;
}

// "0:Began 1:Moved" for the listed touches of this frame.
std::string Touches() {
  // Indexed by the numeric value of the touch phase, so the order here must match the order of the
  // enum.
  static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  std::string out;
  for (int i = 0; i < Input::TouchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    // The separator goes before an entry and is left out for the first one, so a frame without
    // touches gives an empty string.
    out += (out.empty() ? "" : " ") + std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)];
  }
  return out;
}

class InputTest : public ::testing::Test {
 protected:
  void Frame() { world.Frames(1); }
  // Declared before the world, so it is constructed first and destroyed last.
  LogCapture log;
  TestWorld world;
};

TEST_F(InputTest, TouchPhasesAcrossFrames) {
  Input::Queue(Down(7, {100, 200}));
  Frame();
  EXPECT_EQ(Touches(), "0:Began");
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));
  Frame();
  EXPECT_EQ(Touches(), "0:Stationary") << "Began lasts exactly one frame";
  Input::Queue(Move(7, {110, 195}));
  Frame();
  EXPECT_EQ(Touches(), "0:Moved");
  // The delta is measured from the previous frame's position: (110, 195) minus (100, 200) is (10,
  // -5).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, -5));
  Input::Queue(Up(7, {120, 195}));
  Frame();
  EXPECT_EQ(Touches(), "0:Ended") << "an ended touch is listed in its last frame";
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(120, 195));
  // The release carries a position of its own, so the last frame can still report movement: 120 -
  // 110 = 10.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, 0));
  Frame();
  EXPECT_EQ(Touches(), "") << "and only then";
}

TEST_F(InputTest, NewFingersTakeTheLowestFreeId) {
  Input::Queue({Down(100), Down(200), Down(300)});
  Frame();
  EXPECT_EQ(Touches(), "0:Began 1:Began 2:Began");
  Input::Queue(Up(100));
  Frame();
  EXPECT_EQ(Touches(), "0:Ended 1:Stationary 2:Stationary");
  Input::Queue(Down(400));  // id 0 is still listed this frame, then free
  Frame();
  EXPECT_EQ(Touches(), "0:Began 1:Stationary 2:Stationary");
  // Device 200 holds id 1 and is still listed as cancelled in this frame, so device 500 cannot
  // have 1 and gets 3, the lowest id left.
  Input::Queue({Cancel(200), Down(500)});
  Frame();
  EXPECT_EQ(Touches(), "0:Stationary 1:Canceled 2:Stationary 3:Began")
      << "a cancelled finger holds its id this frame";
  Frame();
  EXPECT_EQ(Touches(), "0:Stationary 2:Stationary 3:Stationary");
  // Ids are not renumbered to close a gap: 1 is now absent while the finger with id 3 keeps its
  // number.
  EXPECT_EQ(Input::TouchPositionOrAbsent(1), Input::kAbsentTouch);
  EXPECT_EQ(Input::TouchPositionOrAbsent(3), Vec2(10, 10));
}

TEST_F(InputTest, ATapBetweenTwoFramesIsSpreadOverTwo) {
  // All four events arrive before one frame. Each phase change of a finger needs a frame of its
  // own, or a quick tap would never be seen as Began, so the batch takes four frames to play out.
  Input::Queue({Down(1), Up(1), Down(1), Up(1)});
  Frame();
  EXPECT_EQ(Touches(), "0:Began");
  Frame();
  EXPECT_EQ(Touches(), "0:Ended");
  Frame();
  EXPECT_EQ(Touches(), "0:Began") << "the second tap of the same finger follows";
  Frame();
  EXPECT_EQ(Touches(), "0:Ended");
  Frame();
  EXPECT_EQ(Touches(), "");

  // Keys follow the same rule: the release waits a frame, so the press is visible first.
  Input::Queue({KeyEvent(Key::R, true), KeyEvent(Key::R, false)});
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::R));
  EXPECT_FALSE(Input::GetKeyUp(Key::R));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::R));
  EXPECT_FALSE(Input::GetKey(Key::R));
}

TEST_F(InputTest, KeysAndButtonsGoDownHoldAndUp) {
  struct Case {
    InputEvents events;
    bool down, held, up;
  };
  // One row per frame, in sequence.
  std::vector<Case> frames = {
      {{KeyEvent(Key::Space, true), Button(0, true)}, true, true, false},
      {{KeyEvent(Key::Space, true), Button(0, true)}, false, true, false},  // repeats are no new press
      {{}, false, true, false},
      {{KeyEvent(Key::Space, false), Button(0, false)}, false, false, true},
      {{}, false, false, false},
      {{KeyEvent(Key::Space, false), Button(0, false)}, false, false, false},  // a stray release
  };
  // Key and mouse button share each row's expectations, which holds both to the same down, held
  // and up rules. State carries over from row to row, so the rows cannot be reordered.
  for (std::size_t i = 0; i < frames.size(); ++i) {
    Input::Queue(frames[i].events);
    Frame();
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_EQ(Input::GetKeyDown(Key::Space), frames[i].down);
    EXPECT_EQ(Input::GetKey(Key::Space), frames[i].held);
    EXPECT_EQ(Input::GetKeyUp(Key::Space), frames[i].up);
    EXPECT_EQ(Input::GetMouseButtonDown(0), frames[i].down);
    EXPECT_EQ(Input::GetMouseButton(0), frames[i].held);
    EXPECT_EQ(Input::GetMouseButtonUp(0), frames[i].up);
    // Button 1 gets no events, so this catches a press of button 0 that is credited to the wrong
    // button.
    EXPECT_FALSE(Input::GetMouseButton(1));
  }
}

TEST_F(InputTest, Axes) {
  struct Case {
    std::vector<Key> held;
    float horizontal, vertical;
    bool horizontalHeld;
  };
  std::vector<Case> cases = {
      {{}, 0, 0, false},
      {{Key::D}, 1, 0, true},
      {{Key::Left}, -1, 0, true},
      {{Key::A, Key::D}, 0, 0, true},
      {{Key::W, Key::Right}, 1, 1, true},
      {{Key::Down}, 0, -1, false},
  };
  for (const Case& c : cases) {
    for (Key k : c.held) Input::Queue(KeyEvent(k, true));
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
    // The button view asks whether a key of the axis is held, not for its value: A and D together
    // cancel to 0 on the axis but still count as held.
    EXPECT_EQ(Input::GetButton("Horizontal"), c.horizontalHeld);
    // Releases the row's keys and lets a frame pass, so that the next row starts with nothing
    // held.
    for (Key k : c.held) Input::Queue(KeyEvent(k, false));
    Frame();
  }

  // Sets a known mouse position first, so that the next move has a definite delta: (130, 80) minus
  // (100, 100) is (30, -20).
  Input::Queue(MouseAt({100, 100}));
  Frame();
  InputEvent wheel;
  wheel.type = InputEvent::Type::MouseWheel;
  wheel.wheel = 2;
  Input::Queue({MouseAt({130, 80}), wheel});
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f) << "30 pixels at the default 0.1 per pixel";
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  // Without new events the mouse and wheel axes fall back to zero, because they report one frame's
  // movement and not a position.
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
  EXPECT_EQ(Input::GetAxis("Jump"), 0);
  EXPECT_EQ(log.Count("Input: no axis named 'Jump'"), 1);
  EXPECT_EQ(Input::GetAxis("Jump"), 0);
  EXPECT_EQ(log.Count("Input: no axis named 'Jump'"), 1) << "warned once";
}

TEST_F(InputTest, PrimaryPointerFollowsTheMouseOrFingerZero) {
  Input::Queue({MouseAt({5, 6}), Button(0, true)});
  Frame();
  PrimaryPointerState p = Input::PrimaryPointer();
  EXPECT_EQ(p.pointerId, -1);
  EXPECT_EQ(p.position, Vec2(5, 6));
  EXPECT_TRUE(p.down && p.held && !p.up);
  // The mouse button is let go in a frame of its own, so the touch half starts with nothing held.
  Input::Queue(Button(0, false));
  Frame();

  Input::SetTouchMode(true);
  Input::Queue({Down(1, {50, 60})});
  Frame();
  p = Input::PrimaryPointer();
  EXPECT_EQ(p.pointerId, 0);
  EXPECT_EQ(p.position, Vec2(50, 60));
  EXPECT_TRUE(p.down && p.held && !p.up);
  // Device 2 becomes finger 1. Its press must neither set down nor move the primary pointer, which
  // stays with finger 0.
  Input::Queue({Down(2, {1, 1}), Move(1, {70, 60})});
  Frame();
  p = Input::PrimaryPointer();
  EXPECT_EQ(p.position, Vec2(70, 60)) << "the second finger is not the primary pointer";
  EXPECT_TRUE(!p.down && p.held);
  Input::Queue(Up(1, {72, 60}));
  Frame();
  p = Input::PrimaryPointer();
  EXPECT_TRUE(!p.held && p.up);
  EXPECT_EQ(p.position, Vec2(72, 60));
  Frame();
  p = Input::PrimaryPointer();
  EXPECT_FALSE(p.held || p.up || p.down);
  EXPECT_EQ(p.position, Vec2(72, 60)) << "keeps the last position";
}

TEST_F(InputTest, MouseActsAsFingerZero) {
  Input::SetTouchMode(true);
  Input::SetMouseAsTouch(true);
  Input::Queue({MouseAt({10, 20}), Button(0, true)});
  Frame();
  EXPECT_EQ(Touches(), "0:Began");
  // The button query has to stay false here, or one press would be handled both as a click and as
  // a touch.
  EXPECT_FALSE(Input::GetMouseButton(0)) << "the press went to the finger";
  EXPECT_TRUE(Input::PrimaryPointer().down);
  Input::Queue(MouseAt({15, 20}));
  Frame();
  EXPECT_EQ(Touches(), "0:Moved");
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(5, 0));
  Input::Queue(Button(0, false));
  Frame();
  EXPECT_EQ(Touches(), "0:Ended");
  Input::Queue(MouseAt({40, 40}));
  Frame();
  EXPECT_EQ(Touches(), "") << "moving without the button is no touch";
  // The mouse position keeps updating even when the movement yields no touch.
  EXPECT_EQ(Input::MousePosition(), Vec2(40, 40));
}

TEST_F(InputTest, InputIsConstantWithinAFrame) {
  Frame();
  Input::Queue(KeyEvent(Key::Escape, true));
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape)) << "queued events wait for the next frame";
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
}

TEST(KeyNames, RoundTripAndUnknown) {
  // Covers the values from 1 up to Key::Count, so a key whose name does not map back to it fails
  // here. Value 0 is left out.
  for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
    Key k = static_cast<Key>(i);
    EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
  }
  EXPECT_EQ(KeyFromName("Num1"), Key::Num1);
  // A name in the wrong case and a null pointer both give Key::None, so callers can test one value
  // for failure.
  EXPECT_EQ(KeyFromName("escape"), Key::None);
  EXPECT_EQ(KeyFromName(nullptr), Key::None);
}

// The first world changes the screen size and hides the cursor, and the inner scope destroys it
// before the second is built. The second must show 1280 and a visible cursor, or settings would
// leak from test to test.
TEST(ScreenAndCursor, StartFromTheDefaultsInEachTestWorld) {
  {
    TestWorld world;
    Screen::SetSize(800, 600);
    Cursor::SetVisible(false);
  }
  TestWorld fresh;
  EXPECT_EQ(Screen::Width(), 1280);
  EXPECT_TRUE(Cursor::Visible());
}

}  // namespace
}  // namespace engine
