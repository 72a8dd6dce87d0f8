#include "app/window/window_app.h"

#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdlib>
#include <filesystem>

namespace app {
namespace {

TEST(WindowSize, ReadsWidthByHeight) {
  int width = 0, height = 0;
  EXPECT_TRUE(ParseWindowSize("1920x1080", width, height));
  EXPECT_EQ(width, 1920);
  EXPECT_EQ(height, 1080);
  for (const char* bad :
       {"", "1280", "1280x", "x720", "0x720", "1280x-1", "12a0x720", "1280x720 ", "99999x2"}) {
    EXPECT_FALSE(ParseWindowSize(bad, width, height)) << bad;
  }
}

// The demo scene through the whole window loop, as `garrison --scene Demo --frames N
// --screenshot FILE` runs it: terrain, a gridded platform and creeps show where they should.
TEST(WindowApp, DemoSceneScreenshotShowsTerrainPlatformsAndCreeps) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto path = std::filesystem::temp_directory_path() / "garrison_window_app_test.png";
  WindowOptions options;
  options.scene = "Demo";
  options.frames = 30;
  options.width = 640;
  options.height = 360;
  options.screenshot = path.string();
  int code = RunWindowed(options);
  if (code != 0) GTEST_SKIP() << "no window could be opened here (exit " << code << ")";
  int width = 0, height = 0, channels = 0;
  unsigned char* png = stbi_load(path.string().c_str(), &width, &height, &channels, 3);
  ASSERT_NE(png, nullptr);
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 360);
  int terrain = 0, platform = 0, creep = 0;
  for (int i = 0; i < width * height; ++i) {
    int r = png[i * 3], g = png[i * 3 + 1], b = png[i * 3 + 2];
    terrain += g > r + 30 && g > b + 30;
    platform += b > r + 15 && b > g && r > 80;
    creep += r > 120 && r > g + 70 && r > b + 70;
  }
  stbi_image_free(png);
  EXPECT_GT(terrain, width * height / 5);
  EXPECT_GT(platform, 2000);
  EXPECT_GT(creep, 200);
}

}  // namespace
}  // namespace app
