#pragma once
// The bot's hand in drag-and-drop building: once the build menu has handed a tower preview to the
// pointer, it moves the pointer over the chosen tile and lets go there, through the same input
// queue the window's mouse and fingers feed, one step per frame.

#include "engine/math/types.h"

namespace garrison::autoplay {

/// Drags one preview onto a screen point.
class DragDriver {
 public:
  /// Frames to wait for the preview to be taken up, and then to be dropped, before giving up.
  static constexpr int kPatienceFrames = 30;

  /// Starts a drag to the screen point; with touch the finger goes down there instead of the mouse.
  void Begin(engine::Vec2 target, bool touch);
  /// Queues this frame's input; call once per frame while Busy.
  void Frame();
  bool Busy() const { return step_ != Step::Idle; }

 private:
  enum class Step { Idle, Move, WaitTaken, Hover, Press, Release, WaitDropped };
  void Queue(int kind, bool down) const;

  Step step_ = Step::Idle;
  engine::Vec2 target_{0, 0};
  bool touch_ = false;
  int waited_ = 0;
};

}  // namespace garrison::autoplay
