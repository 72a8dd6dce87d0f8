#pragma once
// The feedback window of the window build: a short text near the bottom of the screen that
// fades out after a few seconds ("Purchase restored", "Not enough coins").

#include <string>

#include "engine/render/render_frame.h"

namespace app {

class FeedbackToast {
 public:
  /// Seconds a text stays, the last of them fading.
  static constexpr double kShowSeconds = 3.0;
  static constexpr double kFadeSeconds = 0.6;

  /// Shows a text for `seconds`, replacing the one on show; a long text gets a taller box.
  void Show(std::string text, double seconds = kShowSeconds);
  /// Moves the toast on by real seconds (it keeps counting while the game is paused).
  void Update(double seconds);
  bool Visible() const { return left_ > 0; }
  const std::string& Text() const { return text_; }
  /// 1 while showing, falling to 0 over the fade.
  float Opacity() const;
  /// Draws the toast (nothing once it has gone).
  void Fill(engine::RenderFrame& frame, int width, int height) const;

 private:
  std::string text_;
  double left_ = 0;
};

}  // namespace app
