/*
 * Turns SDL events into the engine's input events, in drawable pixels with y up. Translate fills
 * in one event, drops what the game has no use for, notes the rest in held_ and appends it to the
 * caller's list. Because held_ sees each event that goes out this way, ReleaseAll can end whatever
 * is still down when the window loses focus or the app goes to the background.
 */
#include "app/sdl/sdl_input.h"

namespace app {

namespace {

// Scales window units to pixels, then flips y. With a 1280x720 window on a 2560x1440 surface,
// (100, 50) becomes (200, 1339). A window size of zero falls back to a scale of 1 instead of
// dividing by it.
engine::Vec2 MousePixels(int x, int y, const InputSpace& space) {
  float sx = space.windowWidth > 0 ? static_cast<float>(space.drawableWidth) / space.windowWidth : 1;
  float sy = space.windowHeight > 0 ? static_cast<float>(space.drawableHeight) / space.windowHeight : 1;
  return {x * sx, space.drawableHeight - 1 - y * sy};
}

// Mixes the touch device into the finger's number, so finger 2 on devices 1 and 3 stays two
// fingers. Down, move and up must all use this same value to be matched. The shift is done
// unsigned because the device id is a signed type.
std::int64_t FingerIdentity(SDL_TouchID touch, SDL_FingerID finger) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(touch) << 24) ^
                                   static_cast<std::uint64_t>(finger));
}

}  // namespace

engine::Key KeyFromSdl(SDL_Keycode key) {
  using engine::Key;
  // The three range mappings rely on Key listing its letters, digits and F1 to F12 in unbroken
  // order, as SDL does: SDLK_c lands on Key::A + 2.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;  // the phone's back key
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RCTRL:
      return Key::RightControl;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    default:
      return Key::None;
  }
}

void InputTranslator::ReleaseAll(engine::InputEvents& out) { held_.ReleaseAll(out); }

bool InputTranslator::Translate(const SDL_Event& event, const InputSpace& space, engine::InputEvents& out) {
  using Type = engine::InputEvent::Type;
  engine::InputEvent e;
  switch (event.type) {
    case SDL_WINDOWEVENT:
      // A release made while another window has the focus may not arrive here, so held input is
      // ended now.
      if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      ReleaseAll(out);
      return true;
    case SDL_APP_WILLENTERBACKGROUND:
      ReleaseAll(out);
      return true;
    case SDL_MOUSEMOTION:
      // SDL also reports touches as mouse events under this id. The finger cases below handle the
      // touch itself, so letting these through would count it twice.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      e.type = Type::MouseMove;
      e.position = MousePixels(event.motion.x, event.motion.y, space);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) return false;
      e.type = Type::MouseButton;
      e.position = MousePixels(event.button.x, event.button.y, space);
      e.down = event.type == SDL_MOUSEBUTTONDOWN;
      switch (event.button.button) {
        case SDL_BUTTON_LEFT:
          e.button = 0;
          break;
        case SDL_BUTTON_RIGHT:
          e.button = 1;
          break;
        case SDL_BUTTON_MIDDLE:
          e.button = 2;
          break;
        default:
          return false;
      }
      break;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
      e.type = Type::MouseWheel;
      // Prefers the fractional amount and falls back to whole steps when it is zero. A purely
      // sideways scroll leaves zero in both and is dropped below.
      float amount = event.wheel.preciseY != 0 ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
      e.wheel = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -amount : amount;
      if (e.wheel == 0) return false;
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.repeat) return false;  // held keys are the snapshot's business
      e.type = Type::Key;
      e.key = KeyFromSdl(event.key.keysym.sym);
      e.down = event.type == SDL_KEYDOWN;
      if (e.key == engine::Key::None) return false;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      e.type = event.type == SDL_FINGERDOWN ? Type::TouchDown
               : event.type == SDL_FINGERUP ? Type::TouchUp
                                            : Type::TouchMove;
      e.touch = FingerIdentity(event.tfinger.touchId, event.tfinger.fingerId);
      // SDL gives fingers as fractions of the window from the top left: (0.5, 0.25) on 1280x720
      // becomes (640, 540).
      e.position = {event.tfinger.x * space.drawableWidth, (1 - event.tfinger.y) * space.drawableHeight};
      break;
    default:
      return false;
  }
  // Has to run before Note, so that held_ records the event in the form the game receives and
  // later releases match it.
  if (mouseAsFinger_ && !held_.MouseAsFinger(e)) return false;
  held_.Note(e);
  out.push_back(e);
  return true;
}

}  // namespace app
