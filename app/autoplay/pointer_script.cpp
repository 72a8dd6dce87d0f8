#include "app/autoplay/pointer_script.h"

#include <memory>

#include "engine/input/input.h"

namespace garrison::autoplay {

namespace {
// The bot's finger, told apart from any real one by an identity no device uses.
constexpr std::int64_t kBotFinger = 0x6174;
}  // namespace

PointerScript& PointerScript::Add(Step step) {
  // A finished script starts afresh.
  if (!Busy()) {
    steps_.clear();
    next_ = 0;
    waited_ = 0;
  }
  steps_.push_back(std::move(step));
  return *this;
}

PointerScript& PointerScript::AddTap(Where where, bool optional) {
  // The point is looked for when the press comes; the release lifts where it pressed (a button
  // that hides itself when pressed is still let go of).
  auto at = std::make_shared<std::optional<engine::Vec2>>();
  Add({Kind::Press, [where, at] { return *at = where(); }, {}, {}, 0, optional});
  return Add({Kind::Release, [at] { return *at; }, {}, {}, 0, optional});
}

PointerScript& PointerScript::Tap(Where where) { return AddTap(std::move(where), false); }

PointerScript& PointerScript::TapIfThere(Where where) { return AddTap(std::move(where), true); }

PointerScript& PointerScript::Press(Where where) { return Add({Kind::Press, std::move(where), {}, {}, 0}); }

PointerScript& PointerScript::MoveTo(Where where) { return Add({Kind::Move, std::move(where), {}, {}, 0}); }

PointerScript& PointerScript::Release(Where where) {
  return Add({Kind::Release, std::move(where), {}, {}, 0});
}

PointerScript& PointerScript::WaitFor(std::function<bool()> done, int patience) {
  return Add({Kind::Wait, {}, std::move(done), {}, patience});
}

PointerScript& PointerScript::WaitFrames(int frames) {
  auto left = std::make_shared<int>(frames);
  return WaitFor([left] { return (*left)-- <= 0; }, frames + 1);
}

PointerScript& PointerScript::Then(std::function<void()> action) {
  return Add({Kind::Action, {}, {}, std::move(action), 0});
}

void PointerScript::Clear() {
  steps_.clear();
  next_ = 0;
  waited_ = 0;
}

void PointerScript::GiveUp() {
  // A finger never stays down on the screen.
  if (fingerDown_) Queue(Kind::Release, fingerAt_);
  Clear();
  if (giveUp_) giveUp_();
}

void PointerScript::Queue(Kind kind, engine::Vec2 at) {
  engine::InputEvent e;
  e.position = at;
  if (touch_) {
    e.touch = kBotFinger;
    e.type = kind == Kind::Press     ? engine::InputEvent::Type::TouchDown
             : kind == Kind::Release ? engine::InputEvent::Type::TouchUp
                                     : engine::InputEvent::Type::TouchMove;
    if (kind == Kind::Move && !fingerDown_) return;  // a finger in the air touches nothing
    fingerDown_ = kind == Kind::Press || (fingerDown_ && kind == Kind::Move);
    fingerAt_ = at;
    engine::Input::Queue(e);
    return;
  }
  // The mouse is over the point before its button changes.
  e.type = engine::InputEvent::Type::MouseMove;
  engine::Input::Queue(e);
  if (kind == Kind::Move) return;
  e.type = engine::InputEvent::Type::MouseButton;
  e.button = 0;
  e.down = kind == Kind::Press;
  engine::Input::Queue(e);
}

void PointerScript::Frame() {
  while (Busy()) {
    Step& step = steps_[next_];
    switch (step.kind) {
      case Kind::Press:
      case Kind::Move:
      case Kind::Release: {
        std::optional<engine::Vec2> at = step.where ? step.where() : std::nullopt;
        if (!at && step.optional) {
          ++next_;
          continue;
        }
        if (!at) {
          GiveUp();
          return;
        }
        Queue(step.kind, *at);
        ++next_;
        return;  // one pointer change a frame
      }
      case Kind::Wait:
        if (step.done && step.done()) {
          ++next_;
          waited_ = 0;
          continue;
        }
        if (++waited_ > step.patience) GiveUp();
        return;
      case Kind::Action: {
        std::function<void()> action = step.action;
        ++next_;
        if (action) action();
        continue;
      }
    }
  }
}

}  // namespace garrison::autoplay
