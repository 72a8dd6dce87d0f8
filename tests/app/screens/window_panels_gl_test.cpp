// The window's own panels drawn by the real renderer: the purchase dialog dims the game behind
// it and its buttons show where a tap answers them; the overlay and the toast stay legible.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/screens/feedback_toast.h"
#include "app/screens/level_overlay.h"
#include "app/screens/purchase_dialog_box.h"
#include "app/window/gl_fixture.h"

namespace app {
namespace {

class WindowPanelsTest : public GlFixture {
 protected:
  // A bright game screen behind the panels.
  engine::RenderFrame Backdrop() {
    engine::RenderFrame frame;
    frame.hasCamera = false;
    engine::UiQuad game;
    game.rect = {0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)};
    game.color = {0.9f, 0.9f, 0.9f, 1};
    frame.AddQuad(game);
    return frame;
  }
  void Save(const char* name) {
    // GARRISON_PANEL_PICTURES=dir keeps the pictures for a person to look at.
    if (const char* dir = std::getenv("GARRISON_PANEL_PICTURES")) {
      std::string error;
      renderer_->SaveScreenshot(std::string(dir) + "/" + name + ".png", error);
    }
  }
};

TEST_F(WindowPanelsTest, TheDialogDimsTheGameAndItsButtonsAreWhereTheyAnswer) {
  engine::RenderFrame frame = Backdrop();
  PurchaseDialogBox dialog;
  dialog.Ask("2000 Coins", "$0.99", [](bool) {});
  dialog.Fill(frame, kWidth, kHeight);
  Render(frame);
  Save("dialog");
  const PurchaseDialogLayout l = PurchaseDialogBox::Layout(kWidth, kHeight);
  const engine::Color corner = At(2, 2);
  EXPECT_NEAR(corner.r, 0.45f, 0.05f) << "the game behind is dimmed";
  // Sample the buttons near a corner, clear of their labels.
  const engine::Color buy = At(static_cast<int>(l.buy.x + 4), static_cast<int>(l.buy.y + 3));
  const engine::Color cancel = At(static_cast<int>(l.cancel.x + 4), static_cast<int>(l.cancel.y + 3));
  EXPECT_GT(buy.g, buy.r + 0.2f) << "Buy is green";
  EXPECT_LT(std::abs(cancel.r - cancel.g), 0.1f) << "Cancel is grey";
  const engine::Color panel =
      At(static_cast<int>(l.panel.x + 3), static_cast<int>(l.panel.y + l.panel.height - 3));
  EXPECT_LT(panel.r, 0.2f) << "the panel is dark under light text";
  // Text shows as light pixels inside the title's rectangle.
  int light = 0;
  for (int y = static_cast<int>(l.title.y); y < static_cast<int>(l.title.y + l.title.height); ++y) {
    for (int x = static_cast<int>(l.title.x); x < static_cast<int>(l.title.x + l.title.width); ++x) {
      light += At(x, y).r > 0.7f;
    }
  }
  EXPECT_GT(light, 30);
}

TEST_F(WindowPanelsTest, OverlayAndToastDrawTheirTextsOnDarkStrips) {
  engine::RenderFrame frame = Backdrop();
  LevelStatus status;
  status.isLevel = true;
  status.life = 8;
  status.resources = {{"Gold", 120}};
  status.wave = 2;
  status.waveCount = 10;
  status.result = LevelStatus::Result::Won;
  AddLevelOverlay(frame, status, kWidth, kHeight);
  FeedbackToast toast;
  toast.Show("Not enough coins");
  toast.Fill(frame, kWidth, kHeight);
  Render(frame);
  Save("overlay");
  // The strip along the top-left, darker than the bright game, with light text in it.
  int dark = 0, light = 0;
  for (int x = 0; x < 150; ++x) {
    for (int y = kHeight - 22; y < kHeight; ++y) {
      const engine::Color c = At(x, y);
      dark += c.r < 0.5f;
      light += c.r > 0.8f;
    }
  }
  EXPECT_GT(dark, 150 * 22 / 2);
  EXPECT_GT(light, 20);
  // The banner across the middle is green for a win.
  const engine::Color banner = At(4, kHeight / 2);
  EXPECT_GT(banner.g, banner.r + 0.05f);
}

}  // namespace
}  // namespace app
