#include "app/window/window_app.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/window/gl_process.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Counts of pixels by the colours the game's scenes use.
struct ColourCounts {
  int terrain = 0;   // grass green
  int platform = 0;  // blue-grey grid tiles
  int creep = 0;     // creep red
  int width = 0, height = 0;
};

bool ReadCounts(const fs::path& png, ColourCounts& counts, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
  int channels = 0;
  stbi_set_flip_vertically_on_load(0);
  unsigned char* pixels = stbi_load(png.string().c_str(), &counts.width, &counts.height, &channels, 3);
  if (!pixels) return false;
  if (x1 < 0) x1 = counts.width;
  if (y1 < 0) y1 = counts.height;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const unsigned char* p = &pixels[(y * counts.width + x) * 3];
      int r = p[0], g = p[1], b = p[2];
      counts.terrain += g > r + 30 && g > b + 30;
      counts.platform += b > r + 15 && b > g && r > 80;
      counts.creep += r > 120 && r > g + 70 && r > b + 70;
    }
  }
  stbi_image_free(pixels);
  return true;
}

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

// The showcase scene through the whole window loop, as `garrison --scene Showcase --frames N
// --screenshot FILE` runs it.
TEST(WindowApp, ShowcaseSceneScreenshotShowsTerrainPlatformsAndCreeps) {
  if (!KeepVideoLoaded()) GTEST_SKIP() << "no video system here: " << SDL_GetError();
  fs::path path = fs::temp_directory_path() / ("garrison_showcase_" + std::to_string(getpid()) + ".png");
  WindowOptions options;
  options.scene = "Showcase";
  options.frames = 30;
  options.width = 640;
  options.height = 360;
  options.screenshot = path.string();
  if (RunWindowed(options) != 0) GTEST_SKIP() << "no GL window could be opened here";
  ColourCounts counts;
  ASSERT_TRUE(ReadCounts(path, counts));
  fs::remove(path);
  ASSERT_EQ(counts.width, 640);
  ASSERT_EQ(counts.height, 360);
  EXPECT_GT(counts.terrain, 640 * 360 / 5);
  EXPECT_GT(counts.platform, 2000);
  EXPECT_GT(counts.creep, 200);
}

// A scene file with the display components: the world runs it, the scene renderer fills the
// frame and the picture shows each object where its camera puts it.
TEST(WindowApp, SceneFileDrawsThroughTheMainCamera) {
  if (!KeepVideoLoaded()) GTEST_SKIP() << "no video system here: " << SDL_GetError();
  fs::path scene = fs::temp_directory_path() / ("Window Test " + std::to_string(getpid()) + ".json");
  std::ofstream(scene) << R"({"objects": [
    {"name": "Camera", "position": [0, 20, 0], "rotation": [90, 0, 0],
     "components": [{"class": "Camera", "main": true, "fieldOfView": 40, "clearColor": [0, 0, 0, 1]}]},
    {"name": "Sun", "rotation": [90, 0, 0], "components": [{"class": "Light"}]},
    {"name": "Terrain", "scale": [40, 1, 40],
     "components": [{"class": "Model", "mesh": "Plane", "color": [0.3, 0.6, 0.2, 1]}]},
    {"name": "Platform", "position": [-4, 0.5, 0], "scale": [4, 1, 4],
     "components": [{"class": "Model", "materials": [{"texture": "Grid", "textureScale": [2, 2],
                                                      "color": [0.55, 0.62, 0.8, 1]}]}]},
    {"name": "Creep", "position": [4, 0.5, 0], "scale": [2, 2, 2],
     "components": [{"class": "Model", "mesh": "Sphere", "color": [0.9, 0.15, 0.1, 1]}]}
  ]})";
  fs::path path = fs::temp_directory_path() / ("garrison_scene_" + std::to_string(getpid()) + ".png");
  WindowOptions options;
  options.sceneFile = scene.string();
  options.frames = 3;
  options.width = 400;
  options.height = 300;
  options.screenshot = path.string();
  int code = RunWindowed(options);
  fs::remove(scene);
  if (code != 0) GTEST_SKIP() << "no GL window could be opened here";
  // Looking straight down with +Z up the screen, about 22 pixels to a metre: the platform spans
  // x 70..157 left of centre, the creep is a disc of radius 22 around (287, 150).
  ColourCounts left, right, corner;
  ASSERT_TRUE(ReadCounts(path, left, 80, 115, 150, 185));
  ASSERT_TRUE(ReadCounts(path, right, 275, 138, 299, 162));
  ASSERT_TRUE(ReadCounts(path, corner, 0, 0, 40, 40));
  fs::remove(path);
  EXPECT_GT(left.platform, 70 * 70 / 2);
  EXPECT_GT(right.creep, 24 * 24 * 3 / 4);
  EXPECT_EQ(corner.terrain, 40 * 40);
}

// Pixels bright enough to be text on the dark scene below.
int BrightPixels(const fs::path& png) {
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(png.string().c_str(), &width, &height, &channels, 3);
  if (!pixels) return -1;
  int bright = 0;
  for (int i = 0; i < width * height; ++i) bright += pixels[i * 3] > 200 && pixels[i * 3 + 1] > 200;
  stbi_image_free(pixels);
  return bright;
}

// When the saves cannot be used the player is told, once, on screen: the message shows at the
// start and is gone a little later.
TEST(WindowApp, AStoreProblemAtStartIsShownToThePlayerOnce) {
  if (!KeepVideoLoaded()) GTEST_SKIP() << "no video system here: " << SDL_GetError();
  const std::string tag = std::to_string(getpid());
  fs::path scene = fs::temp_directory_path() / ("Dark Test " + tag + ".json");
  std::ofstream(scene) << R"({"objects": [{"name": "Camera", "components": [
      {"class": "Camera", "main": true, "clearColor": [0, 0, 0, 1]}]}]})";
  fs::path blocker = fs::temp_directory_path() / ("garrison_not_a_dir_" + tag);
  std::ofstream(blocker) << "x";
  fs::path good = fs::temp_directory_path() / ("garrison_window_data_" + tag);
  auto bright = [&](const fs::path& dataDir, int frames) {
    fs::path path = fs::temp_directory_path() / ("garrison_store_" + tag + ".png");
    WindowOptions options;
    options.sceneFile = scene.string();
    options.frames = frames;
    options.width = 480;
    options.height = 270;
    options.levelOverlay = false;
    options.screenshot = path.string();
    options.dataDir = dataDir.string();
    if (RunWindowed(options) != 0) return -2;
    const int count = BrightPixels(path);
    fs::remove(path);
    return count;
  };
  const int broken = bright(blocker / "garrison", 3);
  if (broken == -2) GTEST_SKIP() << "no GL window could be opened here";
  const int later = bright(blocker / "garrison", 700);  // past the message's ten seconds
  const int fine = bright(good, 3);
  fs::remove(scene);
  fs::remove(blocker);
  fs::remove_all(good);
  EXPECT_GT(broken, 300) << "the message's text";
  EXPECT_EQ(later, 0);
  EXPECT_EQ(fine, 0);
}

}  // namespace
}  // namespace app
