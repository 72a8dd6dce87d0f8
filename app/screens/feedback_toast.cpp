/*
 * Keeps one text with a countdown and draws it as a dark box with centred, wrapped text. Show sets
 * the countdown and Update runs it down; visibility and opacity both follow from the time left, so
 * nothing needs clearing at the end.
 */
#include "app/screens/feedback_toast.h"

#include <algorithm>
#include <cmath>

namespace app {

void FeedbackToast::Show(std::string text, double seconds) {
  text_ = std::move(text);
  left_ = seconds;
}

// A negative step counts as zero, so it cannot lengthen the stay.
void FeedbackToast::Update(double seconds) { left_ = std::max(0.0, left_ - std::max(0.0, seconds)); }

float FeedbackToast::Opacity() const {
  return static_cast<float>(std::clamp(left_ / kFadeSeconds, 0.0, 1.0));
}

void FeedbackToast::Fill(engine::RenderFrame& frame, int width, int height) const {
  if (!Visible()) return;
  const float scale = std::clamp(static_cast<float>(std::min(width, height)) / 720.0f, 0.5f, 3.0f);
  const float w = std::min(static_cast<float>(width) * 0.9f, 640 * scale);
  // About half a text size per character: enough lines for the text to wrap into.
  const float size = 22 * scale;
  // At scale 1 the box is 640 wide, so (640 - 24) / 11 gives 56 characters a line; 100 characters
  // need 2 lines and a height of 77.2. The floor of 1 keeps the division valid in a tiny window.
  const float perLine = std::max(1.0f, (w - 24 * scale) / (0.5f * size));
  const float lines = std::ceil(static_cast<float>(text_.size()) / perLine);
  const float h = std::max(54 * scale, lines * 1.3f * size + 20 * scale);
  const float alpha = Opacity();
  engine::UiQuad back;
  back.rect = {(static_cast<float>(width) - w) / 2, static_cast<float>(height) * 0.12f, w, h};
  back.color = {0.08f, 0.08f, 0.1f, 0.85f * alpha};
  frame.AddQuad(back);
  engine::UiText style;
  style.rect = {back.rect.x + 12 * scale, back.rect.y, w - 24 * scale, h};
  style.size = size;
  style.color = {1, 1, 1, alpha};
  style.alignX = engine::TextAlignX::Center;
  style.alignY = engine::TextAlignY::Middle;
  style.wrap = true;
  frame.AddText(text_, style);
}

}  // namespace app
