#pragma once
// The window's purchase dialog: a modal panel with the product's title, its price and Buy /
// Cancel. The store asks through it when it is set to ask the player; while it is open it takes
// the pointer and the keyboard, so a click on Buy never also lands on the shop behind it.

#include <bitset>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input_events.h"
#include "engine/render/render_frame.h"

namespace platform {
struct Product;
}

namespace app {

/// The dialog's rectangles for a surface size (pixels, origin bottom-left).
struct PurchaseDialogLayout {
  engine::ScreenRect panel, title, price, buy, cancel;
};

class PurchaseDialogBox {
 public:
  using Answer = std::function<void(bool buy)>;

  /// Queues a question; questions are shown one at a time, oldest first.
  void Ask(std::string title, std::string priceText, Answer answer);
  /// The store's dialog: asks about a product with its title (or id) and its first price.
  void Ask(const platform::Product& product, Answer answer);
  bool IsOpen() const { return !questions_.empty(); }
  /// The title and price on show ("" when closed).
  const std::string& Title() const;
  const std::string& PriceText() const;

  /// Takes one frame's events. While open, presses, moves and keys are kept from the game and
  /// only releases go on (so nothing the game holds stays stuck); closed, everything goes on.
  /// Buy answers a press and release on Buy, or Enter; Cancel one on Cancel, or Escape.
  void HandleInput(const engine::InputEvents& events, int width, int height, engine::InputEvents& passOn);
  /// Draws the dialog on top of everything (nothing while closed).
  void Fill(engine::RenderFrame& frame, int width, int height) const;

  /// Where the parts sit on a surface of this size.
  static PurchaseDialogLayout Layout(int width, int height);
  /// "$0.99" from the price text; without one, coins as "90 coins" and money as "0.99".
  static std::string PriceText(const platform::Product& product);

 private:
  struct Question {
    std::string title;
    std::string price;
    Answer answer;
  };
  enum class Button { None, Buy, Cancel };
  Button ButtonAt(engine::Vec2 position, int width, int height) const;
  // The button a pointer was pressed on, forgetting the press.
  Button TakePress(const engine::InputEvent& release);
  bool Pressed(Button button) const;
  void Reply(bool buy);

  bool Swallow(const engine::InputEvent& event);

  std::deque<Question> questions_;
  engine::Vec2 mouse_{0, 0};
  // The button each pointer went down on: the mouse, and fingers by their identity.
  Button mousePressed_ = Button::None;
  std::vector<std::pair<std::int64_t, Button>> fingerPressed_;
  // Presses the dialog took: their releases are kept from the game too, even after it closed.
  std::bitset<3> buttonsTaken_;
  std::bitset<static_cast<std::size_t>(engine::Key::Count)> keysTaken_;
  std::vector<std::int64_t> fingersTaken_;
};

}  // namespace app
