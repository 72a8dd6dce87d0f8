#pragma once
// A short run of pointer actions played one step a frame through the engine's input queue, as a
// player's mouse or finger would make them: presses and releases at screen points worked out when
// their step comes (so a button that has moved is pressed where it is now), waits for the game to
// answer, and what to do when it does or when it never does.
//
//   script.Tap(TilePoint).WaitFor(MenuOpen, 20).Tap(ButtonPoint).Then(CountBuilt);
//   script.OnGiveUp(CountRefused);
//   ... each frame: if (script.Busy()) script.Frame();

#include <functional>
#include <optional>
#include <vector>

#include "engine/math/types.h"

namespace garrison::autoplay {

class PointerScript {
 public:
  /// Where a step presses; nothing when the point cannot be reached now (the script gives up).
  using Where = std::function<std::optional<engine::Vec2>()>;

  /// With touch, the bot's own finger presses; otherwise the mouse (its left button).
  void SetTouch(bool touch) { touch_ = touch; }
  bool Touch() const { return touch_; }

  /// Press, then release the next frame, at the point found for the press.
  PointerScript& Tap(Where where);
  /// A tap where the point can be reached; skipped (without giving up) where it cannot.
  PointerScript& TapIfThere(Where where);
  PointerScript& Press(Where where);
  /// The mouse glides there (buttons as they are); a pressed finger slides there.
  PointerScript& MoveTo(Where where);
  PointerScript& Release(Where where);
  /// Waits until done() holds, at most `patience` frames.
  PointerScript& WaitFor(std::function<bool()> done, int patience);
  PointerScript& WaitFrames(int frames);
  /// Runs once all the steps before it are done.
  PointerScript& Then(std::function<void()> action);
  /// What to do if a point cannot be reached or a wait runs out; the rest of the script is dropped.
  void OnGiveUp(std::function<void()> action) { giveUp_ = std::move(action); }

  bool Busy() const { return next_ < steps_.size(); }
  /// Plays this frame's step (and any steps that take no time after it).
  void Frame();
  /// Drops what is left, without giving up.
  void Clear();

 private:
  enum class Kind { Press, Move, Release, Wait, Action };
  struct Step {
    Kind kind = Kind::Action;
    Where where;
    std::function<bool()> done;
    std::function<void()> action;
    int patience = 0;
    bool optional = false;  // an unreachable point skips the step instead of giving up
  };
  PointerScript& Add(Step step);
  PointerScript& AddTap(Where where, bool optional);
  void Queue(Kind kind, engine::Vec2 at);
  void GiveUp();

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  int waited_ = 0;
  bool touch_ = false;
  bool fingerDown_ = false;
  engine::Vec2 fingerAt_{0, 0};
  std::function<void()> giveUp_;
};

}  // namespace garrison::autoplay
