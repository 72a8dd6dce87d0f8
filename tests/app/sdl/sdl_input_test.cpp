/*
 * Feeds hand-built SDL events to an InputTranslator and checks the engine events it appends,
 * without opening a window. Translate takes one event, the window and drawing sizes, and a list it
 * adds to; its return value tells whether the event was of use. The translator keeps state between
 * calls, such as fingers and keys still down, so each test uses its own instance and the order of
 * the calls matters. Positions come out in drawing pixels counted from the bottom left, while SDL
 * counts from the top left.
 */
#include "app/sdl/sdl_input.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using Type = engine::InputEvent::Type;

// A 640 × 360 window drawn at twice the pixels, as on a high-density screen.
constexpr InputSpace kSpace{640, 360, 1280, 720};

// SDL_Event is a union, so only the member that belongs to the type is filled. For motion the
// button argument is ignored.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
  }
  return e;
}

// x and y are fractions of the window from 0 to 1, as SDL reports touches, not pixels. The touch
// device is the same for all, so the finger id alone tells them apart.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

TEST(SdlInput, MouseBecomesDrawingPixelsWithTheOriginBottomLeft) {
  InputTranslator input;
  engine::InputEvents out;
  input.Translate(Mouse(SDL_MOUSEMOTION, 0, 0), kSpace, out);
  input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 359, SDL_BUTTON_RIGHT), kSpace, out);
  input.Translate(Mouse(SDL_MOUSEBUTTONUP, 100, 359, SDL_BUTTON_RIGHT), kSpace, out);
  input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_X1), kSpace, out);  // no use to the game
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  wheel.wheel.preciseY = 1;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  input.Translate(wheel, kSpace, out);
  SDL_Event fromTouch = Mouse(SDL_MOUSEMOTION, 5, 5);
  fromTouch.motion.which = SDL_TOUCH_MOUSEID;  // the engine makes its own pointer from fingers
  EXPECT_FALSE(input.Translate(fromTouch, kSpace, out));
  // The move, the right button's press and release, and the wheel make four; the extra button and
  // the touch-made motion add nothing.
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].type, Type::MouseMove);
  // The top row maps to the highest pixel row: 720 - 1 - 0 = 719.
  EXPECT_EQ(out[0].position, engine::Vec2(0, 719));
  EXPECT_EQ(out[1].type, Type::MouseButton);
  EXPECT_EQ(out[1].button, 1);
  EXPECT_TRUE(out[1].down);
  // Both axes are doubled before y is turned over: x is 100 * 2 = 200, y is 719 - 359 * 2 = 1.
  EXPECT_EQ(out[1].position, engine::Vec2(200, 1));
  EXPECT_FALSE(out[2].down);
  EXPECT_EQ(out[3].type, Type::MouseWheel);
  EXPECT_FLOAT_EQ(out[3].wheel, -1);  // a flipped wheel still reads positive away from the player
}

TEST(SdlInput, FingersKeepTheirIdentityAndAreCancelledWhenFocusIsLost) {
  InputTranslator input;
  engine::InputEvents out;
  input.Translate(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f), kSpace, out);
  input.Translate(Finger(SDL_FINGERDOWN, 9, 0.5f, 1.0f), kSpace, out);
  input.Translate(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), kSpace, out);
  input.Translate(Finger(SDL_FINGERUP, 9, 0.5f, 1.0f), kSpace, out);
  input.Translate(KeyEvent(SDL_KEYDOWN, SDLK_SPACE), kSpace, out);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input.Translate(focus, kSpace, out);
  // Four finger events and the key press come first, then focus loss adds two more. Finger 9 was
  // already lifted, so only finger 7 is cancelled.
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(out[0].type, Type::TouchDown);
  // Fractions scale straight to the drawing size: 0.25 * 1280 = 320 and (1 - 0.25) * 720 = 540.
  // Unlike the mouse, no pixel is taken off, so a y of 1.0 gives 0.
  EXPECT_EQ(out[0].position, engine::Vec2(320, 540));
  EXPECT_EQ(out[1].position, engine::Vec2(640, 0));
  EXPECT_NE(out[0].touch, out[1].touch);
  EXPECT_EQ(out[2].type, Type::TouchMove);
  EXPECT_EQ(out[2].touch, out[0].touch);
  EXPECT_EQ(out[3].type, Type::TouchUp);
  EXPECT_EQ(out[3].touch, out[1].touch);
  // Losing focus cancels the finger still down and lets go of the held key.
  EXPECT_EQ(out[5].type, Type::TouchCancel);
  EXPECT_EQ(out[5].touch, out[0].touch);
  EXPECT_EQ(out[6].type, Type::Key);
  EXPECT_EQ(out[6].key, engine::Key::Space);
  EXPECT_FALSE(out[6].down);
}

TEST(SdlInput, InTouchModeTheLeftButtonIsAFingerAndTheMouseIsSilent) {
  InputTranslator input;
  input.SetMouseAsFinger(true);
  engine::InputEvents out;
  input.Translate(Mouse(SDL_MOUSEMOTION, 10, 10), kSpace, out);  // hovering is not touching
  input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), kSpace, out);
  input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), kSpace, out);
  input.Translate(Mouse(SDL_MOUSEMOTION, 20, 10), kSpace, out);
  input.Translate(Mouse(SDL_MOUSEBUTTONUP, 20, 10), kSpace, out);
  input.Translate(Mouse(SDL_MOUSEMOTION, 30, 10), kSpace, out);
  // Of six events only the left press, the motion while it is held and its release count. The
  // right button and the motion before and after are dropped.
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].type, Type::TouchDown);
  EXPECT_EQ(out[0].touch, InputTranslator::kMouseFinger);
  // The same mapping as for the mouse: (10, 10) becomes x = 20 and y = 719 - 20 = 699.
  EXPECT_EQ(out[0].position, engine::Vec2(20, 699));
  EXPECT_EQ(out[1].type, Type::TouchMove);
  EXPECT_EQ(out[2].type, Type::TouchUp);
  EXPECT_EQ(out[2].position, engine::Vec2(40, 699));
}

TEST(SdlInput, KeysMapByNameAndRepeatsAreDropped) {
  struct Case {
    SDL_Keycode sdl;
    engine::Key key;
  };
  // The Back key shares Escape with the keyboard's own, and a key without an engine counterpart
  // gives None.
  const Case cases[] = {{SDLK_ESCAPE, engine::Key::Escape}, {SDLK_AC_BACK, engine::Key::Escape},
                        {SDLK_r, engine::Key::R},           {SDLK_q, engine::Key::Q},
                        {SDLK_e, engine::Key::E},           {SDLK_7, engine::Key::Num7},
                        {SDLK_F12, engine::Key::F12},       {SDLK_LSHIFT, engine::Key::LeftShift},
                        {SDLK_UP, engine::Key::Up},         {SDLK_CAPSLOCK, engine::Key::None}};
  for (const Case& c : cases) EXPECT_EQ(KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
  InputTranslator input;
  engine::InputEvents out;
  EXPECT_TRUE(input.Translate(KeyEvent(SDL_KEYDOWN, SDLK_r), kSpace, out));
  // The repeat flag alone makes this call return false; the same key was accepted one line
  // earlier. An unmapped key is refused likewise, so only the press and the release of R reach the
  // list.
  EXPECT_FALSE(input.Translate(KeyEvent(SDL_KEYDOWN, SDLK_r, true), kSpace, out));
  EXPECT_FALSE(input.Translate(KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK), kSpace, out));
  EXPECT_TRUE(input.Translate(KeyEvent(SDL_KEYUP, SDLK_r), kSpace, out));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_TRUE(out[0].down);
  EXPECT_FALSE(out[1].down);
}

}  // namespace
}  // namespace app
