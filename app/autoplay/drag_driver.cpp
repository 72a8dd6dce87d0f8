#include "app/autoplay/drag_driver.h"

#include "engine/input/input.h"
#include "game/build/unit_tower.h"

namespace garrison::autoplay {

namespace {
// The bot's finger, told apart from any real one by an identity no device uses.
constexpr std::int64_t kBotFinger = 0x6172;
}  // namespace

void DragDriver::Begin(engine::Vec2 target, bool touch) {
  target_ = target;
  touch_ = touch;
  waited_ = 0;
  step_ = Step::Move;
}

void DragDriver::Queue(int kind, bool down) const {
  engine::InputEvent e;
  e.position = target_;
  if (touch_) {
    e.type = kind == 0 ? engine::InputEvent::Type::TouchMove
                       : (down ? engine::InputEvent::Type::TouchDown : engine::InputEvent::Type::TouchUp);
    e.touch = kBotFinger;
  } else if (kind == 0) {
    e.type = engine::InputEvent::Type::MouseMove;
  } else {
    e.type = engine::InputEvent::Type::MouseButton;
    e.button = 0;
    e.down = down;
  }
  engine::Input::Queue(e);
}

void DragDriver::Frame() {
  switch (step_) {
    case Step::Idle:
      return;
    case Step::Move:
      // A finger lands on the tile; the mouse glides there.
      Queue(touch_ ? 1 : 0, true);
      step_ = Step::WaitTaken;
      return;
    case Step::WaitTaken:
      // The preview follows the pointer once its drag has begun; a build menu that built at once
      // (no drag) never starts one.
      if (game::UnitTower::InDragNDrop()) {
        step_ = Step::Hover;
      } else if (++waited_ > kPatienceFrames) {
        if (touch_) Queue(1, false);
        step_ = Step::Idle;
      }
      return;
    case Step::Hover:
      Queue(0, true);
      step_ = touch_ ? Step::Release : Step::Press;
      return;
    case Step::Press:
      Queue(1, true);
      step_ = Step::Release;
      return;
    case Step::Release:
      Queue(1, false);
      waited_ = 0;
      step_ = Step::WaitDropped;
      return;
    case Step::WaitDropped:
      if (!game::UnitTower::InDragNDrop()) {
        step_ = Step::Idle;
      } else if (++waited_ > kPatienceFrames) {
        // The drop was not taken: give the preview back as a player would, with escape.
        engine::InputEvent key;
        key.type = engine::InputEvent::Type::Key;
        key.key = engine::Key::Escape;
        key.down = true;
        engine::Input::Queue(key);
        key.down = false;
        engine::Input::Queue(key);
        step_ = Step::Idle;
      }
      return;
  }
}

}  // namespace garrison::autoplay
