#pragma once
// Opens a small hidden window with a GL context for renderer tests, offscreen when there is no
// display; tests skip with the reason when no context can be made.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/gles/gl_renderer.h"
#include "app/sdl/sdl_window.h"
#include "app/window/gl_process.h"

namespace app {

class GlFixture : public testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override {
    if (!KeepVideoLoaded()) GTEST_SKIP() << "no video system here: " << SDL_GetError();
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.hidden = true;
    std::string error;
    if (!window_.Open(settings, error)) GTEST_SKIP() << "no GL context here: " << error;
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->Initialise(FontAtlas::kDefaultFont, error))
      GTEST_SKIP() << "renderer set-up failed: " << error;
    int width = 0, height = 0;
    window_.DrawableSize(width, height);
    renderer_->SetDrawableSize(width, height);
  }
  void TearDown() override {
    renderer_.reset();
    window_.Close();
  }

  // Draws a frame and reads it back (top row first).
  void Render(const engine::RenderFrame& frame) {
    renderer_->Draw(frame);
    renderer_->ReadPixels(pixels_, width_, height_);
  }
  // The colour at a pixel with the origin bottom-left, y up, as the engine counts.
  engine::Color At(int x, int y) const {
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }

  SdlWindow window_;
  std::unique_ptr<GlRenderer> renderer_;
  std::vector<std::uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

}  // namespace app
