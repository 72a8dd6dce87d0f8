// Level 01 as the window shows it on a real X server after a few seconds of the bot. The picture
// is taken in a child process under Xvfb; at the same frame the child writes down what it drew:
// each object's colours (from the scene's own materials and light) and where its surface falls on
// screen (through the main camera). The checks then look for those colours at those places, so
// they hold whatever the level ends up looking like.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/runner/run_hooks.h"
#include "app/window/window_app.h"
#include "engine/assets/assets.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/display/mesh_group.h"
#include "engine/display/model.h"
#include "engine/render/scene_renderer.h"
#include "game/grid/platform_td.h"
#include "game/waves/unit_creep.h"

#include "app/level/level_hooks.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::Json;

constexpr int kWidth = 1280, kHeight = 720;

struct Rgb {
  float r = 0, g = 0, b = 0;
};
Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
Rgb operator*(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }
Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
float Dot(Rgb a, Rgb b) { return a.r * b.r + a.g * b.g + a.b * b.b; }
Rgb ToRgb(engine::Color c) { return {c.r, c.g, c.b}; }
Json ToJson(Rgb c) { return Json::array({c.r, c.g, c.b}); }
Rgb RgbFrom(const Json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; }

// ---- The child: what the last frame drew, and where ----

// Points on a mesh's top surface (its centre for round meshes), in the mesh's own space.
std::vector<engine::Vec3> SurfacePoints(engine::MeshKind mesh, int across) {
  if (mesh != engine::MeshKind::Plane && mesh != engine::MeshKind::Cube) {
    return {{0, 0, 0}, {0.2f, 0, 0}, {-0.2f, 0, 0}, {0, 0, 0.2f}, {0, 0, -0.2f}, {0, 0.3f, 0}};
  }
  const float top = mesh == engine::MeshKind::Cube ? 0.5f : 0;
  std::vector<engine::Vec3> points;
  for (int i = 0; i < across; ++i) {
    for (int j = 0; j < across; ++j) {
      const float step = 0.9f / static_cast<float>(across - 1);
      points.push_back({-0.45f + step * static_cast<float>(i), top, -0.45f + step * static_cast<float>(j)});
    }
  }
  return points;
}

struct Drawn {
  std::string kind;  // terrain, platform, creep or other
  std::vector<Rgb> colours;
  std::vector<engine::Vec2> points;  // on screen
  float footprint = 0;               // square metres of its top, to find the terrain
};

void AddDrawn(std::vector<Drawn>& out, const engine::RenderCamera& camera, const engine::SceneObject& object,
              engine::MeshKind mesh, const engine::Mat4& world, engine::Color color,
              const std::vector<engine::Material>& materials) {
  Drawn drawn;
  if (object.GetInParent<game::UnitCreep>()) {
    drawn.kind = "creep";
  } else if (object.GetInParent<game::PlatformTD>()) {
    drawn.kind = "platform";
  } else {
    drawn.kind = "other";
  }
  if (materials.empty()) drawn.colours.push_back(ToRgb(color));
  for (const engine::Material& m : materials) drawn.colours.push_back(ToRgb(color * m.DrawColor()));
  for (engine::Vec3 local : SurfacePoints(mesh, drawn.kind == "creep" ? 0 : 12)) {
    const engine::Vec3 at = engine::Vec3(world * glm::vec4(local, 1));
    const engine::Vec3 screen = camera.WorldToScreen(at);
    if (screen.z <= camera.nearPlane || screen.x < 1 || screen.y < 1 || screen.x >= kWidth - 1 ||
        screen.y >= kHeight - 1) {
      continue;
    }
    drawn.points.push_back({screen.x, screen.y});
  }
  if (mesh == engine::MeshKind::Plane || mesh == engine::MeshKind::Cube) {
    drawn.footprint = glm::length(engine::Vec3(world[0])) * glm::length(engine::Vec3(world[2]));
  }
  out.push_back(std::move(drawn));
}

Json DescribeLastFrame() {
  engine::RenderFrame frame;
  engine::SceneRenderer::Fill(frame);  // the camera and light exactly as they were drawn
  std::vector<Drawn> drawn;
  for (const engine::Model* model : engine::Model::Active().Items()) {
    AddDrawn(drawn, frame.camera, model->Object(), model->mesh, model->GetTransform().LocalToWorld(),
             model->color, model->materials);
  }
  for (const engine::MeshGroup* group : engine::MeshGroup::Active().Items()) {
    const engine::Mat4 toWorld = group->GetTransform().LocalToWorld();
    for (const engine::MeshPart& part : group->parts) {
      AddDrawn(drawn, frame.camera, group->Object(), part.mesh, toWorld * part.Matrix(), group->color,
               group->materials);
    }
  }
  // The terrain is the widest piece of the level that is neither a platform nor a creep.
  auto widest = std::max_element(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) {
    return (a.kind == "other" ? a.footprint : -1) < (b.kind == "other" ? b.footprint : -1);
  });
  if (widest != drawn.end() && widest->kind == "other") widest->kind = "terrain";

  Json out;
  out["autoplay"] = static_cast<bool>(garrison::GameLevelHooks().startAutoplay);
  out["ambient"] = ToJson(ToRgb(frame.light.ambient));
  out["light"] = ToJson(ToRgb(frame.light.color) * frame.light.intensity);
  out["objects"] = Json::array();
  for (const Drawn& d : drawn) {
    Json o;
    o["kind"] = d.kind;
    o["colours"] = Json::array();
    for (Rgb c : d.colours) o["colours"].push_back(ToJson(c));
    o["points"] = Json::array();
    for (engine::Vec2 p : d.points) o["points"].push_back(Json::array({p.x, p.y}));
    out["objects"].push_back(o);
  }
  return out;
}

// Run only by the test below, inside xvfb-run: GARRISON_PICTURE_OUT names the files to write.
TEST(LevelPicture, DISABLED_DrawnUnderXvfb) {
  const char* out = std::getenv("GARRISON_PICTURE_OUT");
  const char* scene = std::getenv("GARRISON_PICTURE_SCENE");
  const char* frames = std::getenv("GARRISON_PICTURE_FRAMES");
  ASSERT_TRUE(out && scene && frames) << "run by LevelPicture.LevelOneAfterAFewSecondsOfTheBot";
  if (const char* assets = std::getenv("GARRISON_ASSETS")) engine::Assets::SetRoot(assets);
  WindowOptions options;
  options.level = garrison::GameLevelHooks();  // as garrison does at start-up
  options.scene = scene;
  options.autoplay = true;
  options.frames = std::atoi(frames);
  options.width = kWidth;
  options.height = kHeight;
  options.screenshot = std::string(out) + ".png";
  options.lastFrame = [&] { std::ofstream(std::string(out) + ".json") << DescribeLastFrame().dump(1); };
  ASSERT_EQ(RunWindowed(options), 0);
}

// ---- The parent: do the colours show where the objects are? ----

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  bool Load(const fs::path& png) {
    int channels = 0;
    stbi_set_flip_vertically_on_load(0);
    unsigned char* pixels = stbi_load(png.string().c_str(), &width, &height, &channels, 3);
    if (!pixels) return false;
    rgb.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 3);
    stbi_image_free(pixels);
    return true;
  }
  // Screen pixels count from the bottom; the file's rows from the top.
  Rgb At(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<std::size_t>(height - 1 - y) * width + x) * 3];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  }
};

// How far a pixel is from the nearest shade the renderer can give a colour: the colour lit by
// some share of the sun over the ambient light, darkened by at most the grid's lines.
float ShadeDistance(Rgb pixel, Rgb colour, Rgb ambient, Rgb light) {
  const Rgb a = colour * ambient, b = colour * light;
  const float bb = std::max(Dot(b, b), 1e-6f);
  float best = 1e9f;
  for (int i = 0; i <= 26; ++i) {
    const float u = 0.35f + 0.025f * static_cast<float>(i);  // texture darkening
    const float v = std::clamp(Dot(pixel - a * u, b) / bb, 0.0f, u);
    const Rgb miss = pixel - (a * u + b * v);
    best = std::min(best, std::sqrt(Dot(miss, miss)));
  }
  return best;
}

class Classifier {
 public:
  Classifier(const Json& probe) : ambient_(RgbFrom(probe["ambient"])), light_(RgbFrom(probe["light"])) {
    for (const Json& o : probe["objects"]) {
      for (const Json& c : o["colours"]) colours_[o["kind"]].push_back(RgbFrom(c));
    }
  }
  // Whether the pixel is one of `kind`'s shades, and no nearer to another kind's.
  bool Is(const std::string& kind, Rgb pixel) const {
    if (Dot(pixel, pixel) < 0.01f) return false;  // too dark to tell
    auto mine = colours_.find(kind);
    if (mine == colours_.end()) return false;
    const float own = Distance(mine->second, pixel);
    if (own > kTolerance) return false;
    for (const auto& [other, colours] : colours_) {
      if (other != kind && other != "other" && Distance(colours, pixel) + 0.01f < own) return false;
    }
    return true;
  }

 private:
  static constexpr float kTolerance = 0.08f;
  float Distance(const std::vector<Rgb>& colours, Rgb pixel) const {
    float best = 1e9f;
    for (Rgb c : colours) best = std::min(best, ShadeDistance(pixel, c, ambient_, light_));
    return best;
  }
  Rgb ambient_, light_;
  std::map<std::string, std::vector<Rgb>> colours_;
};

// Per kind: objects, points on screen, points showing the kind's colour, objects showing it.
struct KindCounts {
  int objects = 0, points = 0, matched = 0, objectsSeen = 0;
};

std::map<std::string, KindCounts> CountMatches(const Json& probe, const Picture& picture) {
  const Classifier classifier(probe);
  std::map<std::string, KindCounts> counts;
  for (const Json& o : probe["objects"]) {
    const std::string kind = o["kind"];
    KindCounts& k = counts[kind];
    ++k.objects;
    bool seen = false;
    for (const Json& p : o["points"]) {
      const int x = static_cast<int>(p[0].get<float>()), y = static_cast<int>(p[1].get<float>());
      ++k.points;
      // A pixel's neighbours too: edges and the grid's lines fall between samples.
      bool hit = false;
      for (int dy = -1; dy <= 1 && !hit; ++dy) {
        for (int dx = -1; dx <= 1 && !hit; ++dx) {
          const int px = std::clamp(x + dx, 0, picture.width - 1),
                    py = std::clamp(y + dy, 0, picture.height - 1);
          hit = classifier.Is(kind, picture.At(px, py));
        }
      }
      k.matched += hit;
      seen |= hit;
    }
    k.objectsSeen += seen;
  }
  return counts;
}

// A picture of one flat colour, or nearly, is what a broken context or a missing camera gives.
bool LooksBlank(const Picture& picture, std::string& why) {
  std::map<int, int> shades;
  for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
    ++shades[(picture.rgb[i] >> 3) << 10 | (picture.rgb[i + 1] >> 3) << 5 | (picture.rgb[i + 2] >> 3)];
  }
  int most = 0;
  for (const auto& [shade, count] : shades) most = std::max(most, count);
  const double share = static_cast<double>(most) / (static_cast<double>(picture.rgb.size()) / 3);
  why = std::to_string(shades.size()) + " shades, the commonest on " + std::to_string(share * 100) + "%";
  return shades.size() < 16 || share > 0.9;
}

std::string Tail(const fs::path& log) {
  std::ifstream in(log);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text.size() > 3000 ? text.substr(text.size() - 3000) : text;
}

// GARRISON_PICTURE_SCENE picks another level to look at (the test is written for Level 01).
TEST(LevelPicture, LevelOneAfterAFewSecondsOfTheBotShowsTerrainPlatformsAndCreeps) {
  const char* sceneEnv = std::getenv("GARRISON_PICTURE_SCENE");
  const std::string scene = sceneEnv ? sceneEnv : "Level 01";
  const char* assetsEnv = std::getenv("GARRISON_ASSETS");
  const fs::path assets = assetsEnv ? fs::path(assetsEnv) : fs::path(GARRISON_SOURCE_ASSETS);
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "xvfb-run is missing (scripts/bootstrap installs the xvfb package)";
  }
  if (!fs::exists(assets / "scenes" / (scene + ".json")))
    GTEST_SKIP() << scene << " is not in the assets yet";
  const fs::path self = fs::read_symlink("/proc/self/exe");
  const fs::path out = fs::temp_directory_path() / ("garrison_picture_" + std::to_string(getpid()));
  const fs::path png = out.string() + ".png", probe = out.string() + ".json", log = out.string() + ".log";
  // Six seconds at 60 frames a second; the driver's own allocations are not the game's leaks.
  const std::string command =
      "GARRISON_PICTURE_OUT='" + out.string() + "' GARRISON_PICTURE_SCENE='" + scene +
      "' GARRISON_PICTURE_FRAMES=360 GARRISON_ASSETS='" + assets.string() +
      "' ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' '" + self.string() +
      "' --gtest_also_run_disabled_tests --gtest_filter=LevelPicture.DISABLED_DrawnUnderXvfb"
      " >'" +
      log.string() + "' 2>&1";
  const int code = std::system(command.c_str());
  const std::string childLog = Tail(log);
  fs::remove(log);
  ASSERT_EQ(code, 0) << command << "\n" << childLog;
  std::ifstream probeFile(probe);
  const Json described = Json::parse(probeFile, nullptr, false);
  Picture picture;
  const bool loaded = picture.Load(png);
  fs::remove(probe);
  fs::remove(png);
  ASSERT_FALSE(described.is_discarded()) << childLog;
  ASSERT_TRUE(loaded) << childLog;
  if (!described["autoplay"].get<bool>()) GTEST_SKIP() << "the bot is not in this build yet";
  ASSERT_EQ(picture.width, kWidth);
  ASSERT_EQ(picture.height, kHeight);
  std::string why;
  ASSERT_FALSE(LooksBlank(picture, why)) << why;

  std::map<std::string, KindCounts> counts = CountMatches(described, picture);
  const KindCounts terrain = counts["terrain"], platform = counts["platform"], creep = counts["creep"];
  ASSERT_EQ(terrain.objects, 1) << "no terrain in " << scene;
  ASSERT_GT(terrain.points, 20) << "the terrain is out of view";
  // Paths, towers and the overlay cover some of it.
  EXPECT_GE(terrain.matched * 4, terrain.points) << terrain.matched << " of " << terrain.points;
  ASSERT_GT(platform.objects, 0) << "no platform in " << scene;
  EXPECT_GE(platform.matched, 3) << platform.matched << " of " << platform.points << " platform points";
  ASSERT_GT(creep.objects, 0) << "no creep in play after six seconds of the bot";
  EXPECT_GE(creep.objectsSeen, 1) << "none of " << creep.objects << " creeps shows in its colour";
}

TEST(LevelPicture, ShadeDistanceKnowsTheRenderersShadesOfAColour) {
  const Rgb ambient{0.38f, 0.40f, 0.46f}, light{1, 0.96f, 0.9f};
  const Rgb grass{0.3f, 0.6f, 0.2f}, creep{0.9f, 0.15f, 0.1f};
  // The shader's own formula at full sun, half sun, in shadow and under a grid line.
  for (float sun : {1.0f, 0.5f, 0.0f}) {
    for (float texture : {1.0f, 0.6f}) {
      const Rgb shade = grass * (ambient + light * sun) * texture;
      EXPECT_LT(ShadeDistance(shade, grass, ambient, light), 0.01f) << sun << " " << texture;
      // In deep shadow every colour darkens towards black; in any light they stay apart.
      if (sun > 0) {
        EXPECT_GT(ShadeDistance(shade, creep, ambient, light), 0.15f) << sun << " " << texture;
      }
    }
  }
  EXPECT_GT(ShadeDistance({1, 1, 1}, grass, ambient, light), 0.3f);
}

}  // namespace
}  // namespace app
