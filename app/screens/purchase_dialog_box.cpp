/*
 * Queues purchase questions, shows the front one as a modal dialog and passes the player's choice
 * to that question's callback. HandleInput lets Swallow decide whether an event belongs to the
 * dialog or goes on to the game, then pairs presses with releases and calls Reply. Drawing and
 * hit-testing share Layout, so the buttons respond where they are drawn. Pressed buttons are
 * forgotten with each reply, while the record of taken keys, mouse buttons and fingers outlives
 * the dialog until their releases arrive.
 */
#include "app/screens/purchase_dialog_box.h"

#include <algorithm>
#include <cstdio>

#include "platform/catalogue.h"

namespace app {

namespace {

// The left and lower edges belong to the rectangle and the other two do not, so rectangles that
// touch share no point.
bool Inside(const engine::ScreenRect& r, engine::Vec2 p) {
  return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

// Title and PriceText return references, so the empty result has to be an object that outlives the
// call.
const std::string kNothing;

void AddLabel(engine::RenderFrame& frame, const engine::ScreenRect& rect, const std::string& text, float size,
              engine::Color color) {
  engine::UiText style;
  style.rect = rect;
  style.size = size;
  style.color = color;
  style.alignX = engine::TextAlignX::Center;
  style.alignY = engine::TextAlignY::Middle;
  style.wrap = true;
  frame.AddText(text, style);
}

void AddBox(engine::RenderFrame& frame, const engine::ScreenRect& rect, engine::Color color) {
  engine::UiQuad quad;
  quad.rect = rect;
  quad.color = color;
  frame.AddQuad(quad);
}

}  // namespace

void PurchaseDialogBox::Ask(std::string title, std::string priceText, Answer answer) {
  // A new question waits at the back; the one on show is not disturbed.
  questions_.push_back({std::move(title), std::move(priceText), std::move(answer)});
}

void PurchaseDialogBox::Ask(const platform::Product& product, Answer answer) {
  Ask(product.title.empty() ? product.id : product.title, PriceText(product), std::move(answer));
}

const std::string& PurchaseDialogBox::Title() const { return IsOpen() ? questions_.front().title : kNothing; }

const std::string& PurchaseDialogBox::PriceText() const {
  return IsOpen() ? questions_.front().price : kNothing;
}

std::string PurchaseDialogBox::PriceText(const platform::Product& product) {
  if (product.prices.empty()) return "";
  // Only the first price is shown, and its ready-made text wins over the amount.
  const platform::PriceEntry& price = product.prices.front();
  if (!price.text.empty()) return price.text;
  char text[48];
  if (price.type != 0) {
    std::snprintf(text, sizeof(text), "%d coins", price.amount);
  } else {
    // Type 0 amounts are in hundredths: 499 becomes "4.99" and 5 becomes "0.05".
    std::snprintf(text, sizeof(text), "%d.%02d", price.amount / 100, price.amount % 100);
  }
  return text;
}

// At 1280 by 720 the scale is 1 and the panel is 520 by 280 at (380, 220). The inner width is 472,
// so each button is (472 - 24) / 2 = 224 wide, with Cancel at x 404 and Buy at x 652. As y grows
// upward, the title is above the price and the buttons are at the bottom.
PurchaseDialogLayout PurchaseDialogBox::Layout(int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float scale = std::clamp(std::min(w, h) / 720.0f, 0.5f, 3.0f);
  PurchaseDialogLayout layout;
  const float panelWidth = std::min(w * 0.9f, 520 * scale), panelHeight = std::min(h * 0.9f, 280 * scale);
  layout.panel = {(w - panelWidth) / 2, (h - panelHeight) / 2, panelWidth, panelHeight};
  const float margin = 24 * scale;
  const float inner = panelWidth - 2 * margin;
  const engine::ScreenRect& p = layout.panel;
  layout.title = {p.x + margin, p.y + panelHeight * 0.62f, inner, panelHeight * 0.3f};
  layout.price = {p.x + margin, p.y + panelHeight * 0.42f, inner, panelHeight * 0.18f};
  const float buttonWidth = (inner - margin) / 2, buttonHeight = panelHeight * 0.25f;
  layout.cancel = {p.x + margin, p.y + margin, buttonWidth, buttonHeight};
  layout.buy = {p.x + margin * 2 + buttonWidth, p.y + margin, buttonWidth, buttonHeight};
  return layout;
}

PurchaseDialogBox::Button PurchaseDialogBox::ButtonAt(engine::Vec2 position, int width, int height) const {
  const PurchaseDialogLayout layout = Layout(width, height);
  if (Inside(layout.buy, position)) return Button::Buy;
  if (Inside(layout.cancel, position)) return Button::Cancel;
  return Button::None;
}

PurchaseDialogBox::Button PurchaseDialogBox::TakePress(const engine::InputEvent& release) {
  Button pressed = Button::None;
  if (release.type == engine::InputEvent::Type::MouseButton) {
    // The swap reads the press and clears it in one step, so one press serves one release.
    std::swap(pressed, mousePressed_);
    return pressed;
  }
  auto it = std::find_if(fingerPressed_.begin(), fingerPressed_.end(),
                         [&](const auto& f) { return f.first == release.touch; });
  // A finger has no entry if a reply cleared the list while it was still down; its release then
  // counts for no button.
  if (it == fingerPressed_.end()) return pressed;
  pressed = it->second;
  fingerPressed_.erase(it);
  return pressed;
}

bool PurchaseDialogBox::Pressed(Button button) const {
  if (mousePressed_ == button) return true;
  return std::any_of(fingerPressed_.begin(), fingerPressed_.end(),
                     [&](const auto& f) { return f.second == button; });
}

void PurchaseDialogBox::Reply(bool buy) {
  if (!IsOpen()) return;
  // The answer may ask again: the question leaves the queue before anyone hears it.
  Answer answer = std::move(questions_.front().answer);
  questions_.pop_front();
  // Presses made for this question must not count for the next one in the queue, which needs a
  // press of its own.
  mousePressed_ = Button::None;
  fingerPressed_.clear();
  // Calling an empty std::function would throw. The call comes last, when the dialog's state is
  // already settled for a new Ask.
  if (answer) answer(buy);
}

// Returns true when the game must not see the event. A press is taken if the dialog is open, and a
// release follows its own press: a button pressed in the game before the dialog opened is still
// released in the game, and one taken by the dialog stays hidden even if the dialog has closed
// since.
bool PurchaseDialogBox::Swallow(const engine::InputEvent& e) {
  using Type = engine::InputEvent::Type;
  const bool open = IsOpen();
  switch (e.type) {
    case Type::MouseButton: {
      // Only buttons 0 to 2 are tracked; for others, press and release alike depend on whether the
      // dialog is open now.
      if (e.button < 0 || e.button >= 3) return open;
      if (e.down) {
        if (open) buttonsTaken_.set(static_cast<std::size_t>(e.button));
        return open;
      }
      const bool taken = buttonsTaken_.test(static_cast<std::size_t>(e.button));
      buttonsTaken_.reset(static_cast<std::size_t>(e.button));
      return taken;
    }
    case Type::Key: {
      const auto k = static_cast<std::size_t>(e.key);
      if (k >= keysTaken_.size()) return open;
      if (e.down) {
        if (open) keysTaken_.set(k);
        return open;
      }
      const bool taken = keysTaken_.test(k);
      keysTaken_.reset(k);
      return taken;
    }
    case Type::TouchDown:
      if (open) fingersTaken_.push_back(e.touch);
      return open;
    case Type::TouchUp:
    case Type::TouchCancel: {
      auto it = std::find(fingersTaken_.begin(), fingersTaken_.end(), e.touch);
      // This finger went down in the game, so its end goes there too, even with the dialog open.
      if (it == fingersTaken_.end()) return false;
      fingersTaken_.erase(it);
      return true;
    }
    case Type::TouchMove:
      return open || std::find(fingersTaken_.begin(), fingersTaken_.end(), e.touch) != fingersTaken_.end();
    case Type::MouseMove:
    case Type::MouseWheel:
      return open;
  }
  return open;
}

void PurchaseDialogBox::HandleInput(const engine::InputEvents& events, int width, int height,
                                    engine::InputEvents& passOn) {
  using Type = engine::InputEvent::Type;
  for (const engine::InputEvent& e : events) {
    // The position is kept even while the dialog is closed, because mouse clicks are tested
    // against it and the pointer may already be resting where a button appears.
    if (e.type == Type::MouseMove) mouse_ = e.position;
    const bool open = IsOpen();
    if (!Swallow(e)) {
      passOn.push_back(e);
      continue;
    }
    // Taken while closed, this is the release or movement of something pressed earlier: it is
    // dropped without acting.
    if (!open) continue;
    const bool press = (e.type == Type::MouseButton && e.button == 0 && e.down) || e.type == Type::TouchDown;
    const bool release = (e.type == Type::MouseButton && e.button == 0 && !e.down) || e.type == Type::TouchUp;
    const engine::Vec2 at = e.type == Type::MouseButton ? mouse_ : e.position;
    if (press) {
      if (e.type == Type::TouchDown) {
        // A touch outside both buttons is stored as None, and a release with None never answers.
        fingerPressed_.emplace_back(e.touch, ButtonAt(at, width, height));
      } else {
        mousePressed_ = ButtonAt(at, width, height);
      }
    } else if (release) {
      // A button answers when it is both pressed and released: sliding off it takes the press back.
      const Button released = ButtonAt(at, width, height);
      const Button pressed = TakePress(e);
      // Pressing Buy and letting go over Cancel gives two different buttons, so the question stays
      // open.
      if (released != Button::None && released == pressed) Reply(released == Button::Buy);
    } else if (e.type == Type::TouchCancel) {
      // A cancelled touch forgets its press without answering.
      TakePress(e);
    } else if (e.type == Type::Key && e.down && e.key == engine::Key::Enter) {
      Reply(true);
    } else if (e.type == Type::Key && e.down && e.key == engine::Key::Escape) {
      Reply(false);
    }
  }
}

void PurchaseDialogBox::Fill(engine::RenderFrame& frame, int width, int height) const {
  if (!IsOpen()) return;
  const PurchaseDialogLayout layout = Layout(width, height);
  const float scale = std::clamp(static_cast<float>(std::min(width, height)) / 720.0f, 0.5f, 3.0f);
  // The dimmed screen says the game behind waits for an answer.
  AddBox(frame, {0, 0, static_cast<float>(width), static_cast<float>(height)}, {0, 0, 0, 0.5f});
  AddBox(frame, layout.panel, {0.13f, 0.15f, 0.2f, 0.97f});
  const Question& q = questions_.front();
  AddLabel(frame, layout.title, q.title, 30 * scale, {1, 1, 1, 1});
  AddLabel(frame, layout.price, q.price, 24 * scale, {1, 0.86f, 0.4f, 1});
  // A held button is brightened in one colour channel: Buy's green goes from 0.55 to 0.67,
  // Cancel's red from 0.35 to 0.47.
  const float lift = 0.12f;
  const bool buyDown = Pressed(Button::Buy), cancelDown = Pressed(Button::Cancel);
  AddBox(frame, layout.cancel, {0.35f + (cancelDown ? lift : 0), 0.36f, 0.4f, 1});
  AddBox(frame, layout.buy, {0.16f, 0.55f + (buyDown ? lift : 0), 0.24f, 1});
  AddLabel(frame, layout.cancel, "Cancel", 24 * scale, {1, 1, 1, 1});
  AddLabel(frame, layout.buy, "Buy", 24 * scale, {1, 1, 1, 1});
}

}  // namespace app
