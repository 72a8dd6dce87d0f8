#pragma once
// What the window build gives the platform packages: the purchase dialog the store asks
// through, the feedback window (a toast) and the music player. Installed in the open platform,
// taken out again when the window closes.

#include "app/screens/feedback_toast.h"
#include "app/screens/purchase_dialog_box.h"
#include "app/window/music_player.h"
#include "engine/input/input_events.h"
#include "engine/render/render_frame.h"

namespace platform {
class Platform;
}

namespace app {

class PlatformWindows {
 public:
  PlatformWindows() = default;
  ~PlatformWindows() { Uninstall(); }
  PlatformWindows(const PlatformWindows&) = delete;
  PlatformWindows& operator=(const PlatformWindows&) = delete;

  /// Becomes the platform's purchase dialog, feedback window and music player.
  void Install(platform::Platform& platform);
  /// Hands them back, if that platform is still the open one; stops the music.
  void Uninstall();

  /// One frame's events: the dialog takes what it needs, the rest goes on to the game.
  void HandleInput(const engine::InputEvents& events, int width, int height, engine::InputEvents& passOn) {
    dialog_.HandleInput(events, width, height, passOn);
  }
  /// Real seconds since the last frame: the toast fades and delayed music starts.
  void Update(double seconds);
  /// The toast, then the dialog over everything.
  void Fill(engine::RenderFrame& frame, int width, int height) const;

  PurchaseDialogBox& Dialog() { return dialog_; }
  FeedbackToast& Toast() { return toast_; }
  MusicPlayer& Player() { return music_; }

 private:
  platform::Platform* installed_ = nullptr;
  PurchaseDialogBox dialog_;
  FeedbackToast toast_;
  MusicPlayer music_;
};

}  // namespace app
