// The window's purchase dialog answering the store, driven by scripted input events as the
// window would hand them over, with the game's own input snapshot behind it.
#include "app/screens/purchase_dialog_box.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/screens/platform_windows.h"
#include "engine/harness/test_world.h"
#include "engine/input/input.h"
#include "platform/platform.h"

namespace app {
namespace {

using Type = engine::InputEvent::Type;
constexpr int kWidth = 1280, kHeight = 720;

engine::Vec2 Centre(const engine::ScreenRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

engine::InputEvent Move(engine::Vec2 at) {
  engine::InputEvent e;
  e.type = Type::MouseMove;
  e.position = at;
  return e;
}
engine::InputEvent Button(bool down) {
  engine::InputEvent e;
  e.type = Type::MouseButton;
  e.button = 0;
  e.down = down;
  return e;
}
engine::InputEvent KeyEvent(engine::Key key, bool down) {
  engine::InputEvent e;
  e.type = Type::Key;
  e.key = key;
  e.down = down;
  return e;
}
engine::InputEvent Finger(Type type, engine::Vec2 at) {
  engine::InputEvent e;
  e.type = type;
  e.touch = 7;
  e.position = at;
  return e;
}
engine::InputEvents Click(engine::Vec2 at) { return {Move(at), Button(true), Button(false)}; }

// A world with the platform open in memory, the store asking the player, and the window's
// dialog installed; each frame's events go through the dialog into the engine's input queue.
class PurchaseDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Platform& opened = platform::Platform::OpenInMemory(GARRISON_SOURCE_ASSETS);
    windows.Install(opened);
    Store().SetProviderMode(platform::StoreProviderMode::Ask);
    Store().Subscribe([this](const platform::PurchaseEvent& e) { events.push_back(e); });
  }
  void TearDown() override { windows.Uninstall(); }
  platform::Purchases& Store() { return platform::Platform::Get().Purchasing(); }

  // One frame: the dialog takes its share of the events, the game gets the rest.
  void Frame(const engine::InputEvents& input = {}) {
    passedOn.clear();
    windows.HandleInput(input, kWidth, kHeight, passedOn);
    engine::Input::Queue(passedOn);
    world.Frames(1, 1.0 / 60);
  }

  engine::TestWorld world;
  PlatformWindows windows;
  std::vector<platform::PurchaseEvent> events;
  engine::InputEvents passedOn;
  const PurchaseDialogLayout layout = PurchaseDialogBox::Layout(kWidth, kHeight);
};

TEST_F(PurchaseDialogTest, ShowsTheProductAndItsPriceUntilThePlayerAnswers) {
  Store().Purchase("coin_pack1");
  Frame();
  ASSERT_TRUE(windows.Dialog().IsOpen());
  EXPECT_EQ(windows.Dialog().Title(), "2000 Coins");
  EXPECT_EQ(windows.Dialog().PriceText(), "$0.99");
  engine::RenderFrame frame;
  windows.Fill(frame, kWidth, kHeight);
  std::string shown(frame.uiChars.begin(), frame.uiChars.end());
  for (const char* part : {"2000 Coins", "$0.99", "Buy", "Cancel"}) {
    EXPECT_NE(shown.find(part), std::string::npos) << part;
  }
  // The store waits as long as the player does.
  for (int i = 0; i < 30; ++i) Frame({Move({10, 10})});
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(windows.Dialog().IsOpen());
}

TEST_F(PurchaseDialogTest, EachWayOfAnsweringReachesTheStore) {
  struct Case {
    const char* name;
    engine::InputEvents input;
    bool bought;
  };
  const engine::Vec2 buy = Centre(layout.buy), cancel = Centre(layout.cancel);
  const std::vector<Case> cases = {
      {"click on Buy", Click(buy), true},
      {"click on Cancel", Click(cancel), false},
      {"Enter", {KeyEvent(engine::Key::Enter, true)}, true},
      {"Escape", {KeyEvent(engine::Key::Escape, true)}, false},
      {"tap on Buy", {Finger(Type::TouchDown, buy), Finger(Type::TouchUp, buy)}, true},
      {"tap on Cancel", {Finger(Type::TouchDown, cancel), Finger(Type::TouchUp, cancel)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    const int coins = Store().Balance();
    Store().Purchase("coin_pack1");
    Frame();
    ASSERT_TRUE(windows.Dialog().IsOpen());
    Frame(c.input);
    EXPECT_FALSE(windows.Dialog().IsOpen());
    Frame();  // the answer is delivered at the pump after it
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, c.bought ? platform::PurchaseEventKind::PurchaseSucceeded
                                       : platform::PurchaseEventKind::PurchaseFailed);
    EXPECT_EQ(events[0].reason, c.bought ? "" : "cancelled by the player");
    EXPECT_EQ(Store().Balance(), coins + (c.bought ? 2000 : 0));
  }
}

TEST_F(PurchaseDialogTest, APressTakenBackOrOutsideTheButtonsAnswersNothing) {
  Store().Purchase("coin_pack1");
  Frame();
  const engine::Vec2 buy = Centre(layout.buy), cancel = Centre(layout.cancel);
  Frame({Move(buy), Button(true), Move(cancel), Button(false)});  // slid off Buy
  Frame({Move(cancel), Button(true), Move(buy), Button(false)});  // slid off Cancel
  Frame(Click(Centre(layout.title)));
  Frame(Click({5, 5}));  // the dimmed game behind
  Frame({Finger(Type::TouchDown, buy), Finger(Type::TouchCancel, buy)});
  Frame();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(windows.Dialog().IsOpen());
}

TEST_F(PurchaseDialogTest, TheGameBehindTheDialogSeesNoPressesButLetsGoOfWhatItHeld) {
  // The player holds the right button and Space when the dialog opens.
  Frame({Move({100, 100}), {Type::MouseButton, {}, 1, true}, KeyEvent(engine::Key::Space, true)});
  ASSERT_TRUE(engine::Input::GetMouseButton(1));
  Store().Purchase("coin_pack1");
  Frame();
  ASSERT_TRUE(windows.Dialog().IsOpen());
  Frame({Move(Centre(layout.buy)), Button(true), KeyEvent(engine::Key::A, true),
         Finger(Type::TouchDown, {50, 50})});
  EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
  EXPECT_FALSE(engine::Input::GetKeyDown(engine::Key::A));
  EXPECT_EQ(engine::Input::TouchCount(), 0);
  EXPECT_EQ(engine::Input::MousePosition(), (engine::Vec2{100, 100}));
  // Releases of what the game held still reach it, so nothing stays stuck.
  Frame({{Type::MouseButton, {}, 1, false}, KeyEvent(engine::Key::Space, false)});
  EXPECT_TRUE(engine::Input::GetMouseButtonUp(1));
  EXPECT_TRUE(engine::Input::GetKeyUp(engine::Key::Space));
  // The release that answers, and the releases after it of presses the dialog took, stay with it.
  Frame({Button(false)});
  EXPECT_FALSE(windows.Dialog().IsOpen());
  EXPECT_FALSE(engine::Input::GetMouseButtonUp(0));
  Frame({KeyEvent(engine::Key::A, false), Finger(Type::TouchUp, {50, 50})});
  EXPECT_FALSE(engine::Input::GetKeyUp(engine::Key::A));
  EXPECT_EQ(engine::Input::TouchCount(), 0);
  // Closed, the game has every event again.
  Frame(Click({300, 300}));
  EXPECT_EQ(engine::Input::MousePosition(), (engine::Vec2{300, 300}));
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
}

TEST_F(PurchaseDialogTest, QuestionsAreAnsweredOneAtATimeInOrder) {
  Store().Purchase("coin_pack1");
  Store().Purchase("coin_pack2");
  Frame();
  EXPECT_EQ(windows.Dialog().Title(), "2000 Coins");
  Frame({KeyEvent(engine::Key::Escape, true)});
  ASSERT_TRUE(windows.Dialog().IsOpen());
  EXPECT_EQ(windows.Dialog().Title(), "5500 Coins");
  Frame({KeyEvent(engine::Key::Enter, true)});
  Frame();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].productId, "coin_pack1");
  EXPECT_EQ(events[0].kind, platform::PurchaseEventKind::PurchaseFailed);
  EXPECT_EQ(events[1].productId, "coin_pack2");
  EXPECT_EQ(events[1].kind, platform::PurchaseEventKind::PurchaseSucceeded);
}

TEST_F(PurchaseDialogTest, UninstalledTheStoreHasNoDialogToAsk) {
  windows.Uninstall();
  Store().Purchase("coin_pack1");
  Frame();
  EXPECT_FALSE(windows.Dialog().IsOpen());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].reason, "no purchase dialog to ask the player");
}

TEST(PurchaseDialogPrice, ThePriceTextOrTheAmountInItsCurrency) {
  struct Case {
    std::vector<platform::PriceEntry> prices;
    const char* shown;
  };
  const Case cases[] = {
      {{{0, 99, "$0.99"}}, "$0.99"}, {{{0, 1999, ""}}, "19.99"}, {{{1, 90, ""}}, "90 coins"}, {{}, ""}};
  for (const Case& c : cases) {
    platform::Product product;
    product.prices = c.prices;
    EXPECT_EQ(PurchaseDialogBox::PriceText(product), c.shown);
  }
}

// The buttons sit inside the panel and apart on any surface, so a tap answers one of them only.
TEST(PurchaseDialogLayout, ButtonsStayInsideThePanelAndApartAtAnySize) {
  for (auto [w, h] : {std::pair{1280, 720}, {640, 360}, {360, 640}, {3840, 2160}, {200, 150}}) {
    const PurchaseDialogLayout l = PurchaseDialogBox::Layout(w, h);
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    for (const engine::ScreenRect& r : {l.buy, l.cancel, l.title, l.price}) {
      EXPECT_GE(r.x, l.panel.x);
      EXPECT_GE(r.y, l.panel.y);
      EXPECT_LE(r.x + r.width, l.panel.x + l.panel.width + 0.01f);
      EXPECT_LE(r.y + r.height, l.panel.y + l.panel.height + 0.01f);
    }
    EXPECT_GE(l.panel.x, 0);
    EXPECT_LE(l.panel.x + l.panel.width, static_cast<float>(w));
    EXPECT_LE(l.cancel.x + l.cancel.width, l.buy.x);
    EXPECT_GT(l.buy.width, 20);
  }
}

}  // namespace
}  // namespace app
