// The in-level interface as a player sees it on a real X server, at a desktop, a wide phone and a
// small phone screen size. A child process plays a short tour of Level 01 with pointer events
// (open the build menu on a tile and point at a type, build it, open its tower panel and point at
// the upgrade, a message, the health bars of a hurt creep, the pause banner) and at each stop saves
// the picture and writes down, from the canvas layout, where each panel, button, icon and text was
// drawn. The parent then looks at those places in the picture: a panel must show its dark face, a
// button its colour, an icon its picture and a text its letters, so a blank or unstyled panel
// fails wherever the layout puts it. It also holds the interface to its sizes: texts a phone can
// read, buttons a finger can hit, and a build menu that leaves the tapped tile in view.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/autoplay/interface_hands.h"
#include "app/autoplay/pointer_script.h"
#include "app/level/level_hooks.h"
#include "app/window/window_app.h"
#include "app/window/xvfb_child.h"
#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/display/camera.h"
#include "engine/gui/gui_draw.h"
#include "engine/gui/gui_group.h"
#include "engine/gui/gui_rect.h"
#include "game/build/build_manager.h"
#include "game/build/unit_tower.h"
#include "game/core/garn.h"
#include "game/ui/ui_build_button.h"
#include "game/ui/ui_hud.h"
#include "game/ui/ui_tower_view.h"
#include "game/waves/unit_creep.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::Json;
using engine::SceneObject;
using engine::Vec2;
using garrison::autoplay::InterfaceHands;
using garrison::autoplay::PointerScript;

// ---- The child: the tour ----

// A tile of Level 01's southern pad, low on the screen, where a bar along the bottom would cover it.
const engine::Vec3 kSouthTile{0.75f, 0.05f, -6.25f};
constexpr int kMaxFrames = 600;

std::optional<Vec2> ScreenOf(engine::Vec3 world) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return std::nullopt;
  const engine::Vec3 s = camera->WorldToScreenPoint(world);
  return Vec2{s.x, s.y};
}

SceneObject* Find(const std::string& path) { return engine::SceneManager::ActiveScene()->FindPath(path); }

bool Shown(SceneObject* object) { return object && engine::GuiGroup::OpacityAt(*object) > 0.99f; }

Json RectOf(const SceneObject& object) {
  std::optional<engine::GuiPlacement> p = engine::PlacementOf(object);
  Vec2 c[4];
  p->Corners(c);
  Vec2 lo = c[0], hi = c[0];
  for (Vec2 v : c) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  return Json::array({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
}

class Tour {
 public:
  explicit Tour(std::string out) : out_(std::move(out)) {}

  void Frame() {
    if (!planned_) Plan();
    script_.Frame();
  }

  void Drawn(const std::function<bool(const std::string&)>& save) {
    if (capture_.empty()) return;
    const std::string name = capture_;
    capture_.clear();
    Json shot;
    shot["name"] = name;
    shot["png"] = out_ + "_" + name + ".png";
    shot["elements"] = elements_;
    shot["texts"] = Texts();
    shot["tile"] = tile_ ? Json::array({tile_->x, tile_->y}) : Json();
    elements_ = Json::array();
    if (!save(shot["png"])) failed_ = true;
    shots_.push_back(shot);
    if (name == "paused") Finish();
  }

  void Finish() {
    Json out;
    out["shots"] = shots_;
    out["failed"] = failed_;
    std::ofstream(out_ + ".json") << out.dump(1);
    engine::Application::Quit();
  }

 private:
  // Each element to look at: what it must show and its place on screen now.
  void Element(const std::string& kind, SceneObject* object, engine::Color colour = {}) {
    if (!object || !object->ActiveInHierarchy()) {
      failed_ = true;
      std::fprintf(stderr, "tour: %s is not shown\n", object ? object->Path().c_str() : "(missing)");
      return;
    }
    Json e;
    e["kind"] = kind;
    e["path"] = object->Path();
    e["rect"] = RectOf(*object);
    e["colour"] = Json::array({colour.r, colour.g, colour.b});
    elements_.push_back(e);
  }
  void Button(SceneObject* object) {
    engine::GuiImage* image = object ? object->Get<engine::GuiImage>() : nullptr;
    Element("button", object, image ? image->color : engine::Color{});
  }
  void Text(SceneObject* object) {
    engine::GuiText* label = object ? object->Get<engine::GuiText>() : nullptr;
    Element("text", object, label ? label->color : engine::Color{});
  }

  // Every text drawn now, with its size in pixels: what a player has to read.
  static Json Texts() {
    std::vector<engine::GuiDrawItem> items;
    engine::CollectInterfaceDrawList(items);
    Json texts = Json::array();
    for (const engine::GuiDrawItem& item : items) {
      if (item.kind != engine::GuiDrawItem::Kind::Text || item.text.empty() || item.color.a < 0.5f) continue;
      texts.push_back(
          {{"text", std::string(item.text)}, {"pixels", item.fontSize}, {"path", item.object->Path()}});
    }
    return texts;
  }

  // The picture of the frame about to run; the tour holds still for it.
  void Capture(const std::string& name, std::function<void()> describe) {
    script_
        .Then([this, name, describe] {
          describe();
          capture_ = name;
        })
        .WaitFrames(1);
  }

  void Plan() {
    planned_ = true;
    script_.OnGiveUp([this] {
      std::fprintf(stderr, "tour: the interface did not answer after %zu shots\n", shots_.size());
      failed_ = true;
      Finish();
    });
    SceneObject* hud = Find("Canvas/HUD");
    script_.WaitFrames(12);
    Capture("hud", [this] {
      Element("panel", Find("Canvas/HUD/Status"));
      Text(Find("Canvas/HUD/Status/Life/Value"));
      Text(Find("Canvas/HUD/Status/Wave/Value"));
      Element("icon", Find("Canvas/HUD/Status/Life/Icon"));
      Element("icon", Find("Canvas/HUD/Status/Resources/Rsc"));
      Text(Find("Canvas/HUD/Status/Resources/Rsc/Text"));
      Button(Find("Canvas/HUD/ButtonSpawn"));
      Text(Find("Canvas/HUD/ButtonSpawn/Text"));
      Button(Find("Canvas/HUD/Buttons/ButtonMenu"));
      Element("icon", Find("Canvas/HUD/Buttons/ButtonMenu/Image"));
      Button(Find("Canvas/HUD/Buttons/ButtonFF"));
    });

    // The build menu on a low tile, pointing at the first type: the tooltip says what it is.
    game::UIBuildButton* menu = game::UIBuildButton::Instance();
    engine::Ref<SceneObject> first = menu->buttonList[0].rootObj;
    script_.Tap([this] { return tile_ = ScreenOf(kSouthTile); })
        .WaitFor([first] { return InterfaceHands::Reach(first.Get()) && Shown(first.Get()); }, 60)
        .MoveTo([first] { return InterfaceHands::Reach(first.Get()); })
        .WaitFor([] { return Shown(Find("Canvas/BuildMenu/Tooltip")); }, 30);
    Capture("build_menu", [this, menu] {
      for (const game::UIButton& button : menu->activeButtonList) {
        Element("slot", button.rootObj.Get());
        Element("icon", button.imgIcon ? &button.imgIcon->Object() : nullptr);
        Text(button.label ? &button.label->Object() : nullptr);
      }
      Element("panel", Find("Canvas/BuildMenu/Tooltip"));
      Text(Find("Canvas/BuildMenu/Tooltip/Name"));
      Text(Find("Canvas/BuildMenu/Tooltip/Desp"));
      Element("icon", Find("Canvas/BuildMenu/Tooltip/Costs/Rsc"));
    });

    // Build it, let it finish and open its panel, pointing at the upgrade.
    const int before = game::BuildManager::GetTowerCount();
    script_.Tap([first] { return InterfaceHands::Reach(first.Get()); })
        .WaitFor([before] { return game::BuildManager::GetTowerCount() > before; }, 30)
        .WaitFor([] { return Built() && !Built()->IsInConstruction(); }, 200)
        .Tap([] {
          return ScreenOf(Built()->GetTransform().Position() + engine::Vec3{0, 0.6f, 0});
        })
        .WaitFor([] { return game::UITowerView::IsOn() && Shown(Find("Canvas/TowerPanel")); }, 60)
        .MoveTo([] { return InterfaceHands::Reach(Find("Canvas/TowerPanel/Info/Upgrade1")); })
        .WaitFor([] { return Find("Canvas/TowerPanel/Info/CostPanel")->ActiveInHierarchy(); }, 30);
    Capture("tower_panel", [this] {
      Element("panel", Find("Canvas/TowerPanel/Info"));
      Text(Find("Canvas/TowerPanel/Info/Name"));
      Text(Find("Canvas/TowerPanel/Info/Stats"));
      Button(Find("Canvas/TowerPanel/Info/Upgrade1"));
      Text(Find("Canvas/TowerPanel/Info/Upgrade1/Text"));
      Button(Find("Canvas/TowerPanel/Info/Sell"));
      Button(Find("Canvas/TowerPanel/Info/Close"));
      Text(Find("Canvas/TowerPanel/Info/Sell/Text"));
      Element("panel", Find("Canvas/TowerPanel/Info/CostPanel"));
      Element("icon", Find("Canvas/TowerPanel/Info/CostPanel/Costs/Rsc"));
    });

    // Put the panel away and say something.
    script_.Tap([] { return InterfaceHands::Reach(Find("Canvas/TowerPanel/Info/Close")); })
        .WaitFor([] { return !game::UITowerView::IsOn(); }, 30)
        .Then([] { game::GARN::OnGameMessage("Insufficient Resource"); })
        .WaitFrames(4);
    Capture("message", [this] { Element("message", Find("Canvas/Messages")->Child(0)); });

    // Call the wave and hurt its first creep: its health bar and number show over it.
    script_.Tap([hud] { return InterfaceHands::Reach(hud->Get<game::UIHUD>()->butSpawn.rootObj.Get()); })
        .WaitFor([] { return FirstCreep() != nullptr; }, 200)
        .Then([] { FirstCreep()->DamageHP(FirstCreep()->HP / 2); })
        .WaitFrames(2);
    Capture("overlays", [this] { Element("bar", Find("Canvas/Overlays/HealthBars/HealthBar")); });

    script_.Tap([hud] { return InterfaceHands::Reach(hud->Get<game::UIHUD>()->butMenu.rootObj.Get()); })
        .WaitFor([] { return Shown(Find("Canvas/HUD/Paused")); }, 30);
    Capture("paused", [this] {
      Element("panel", Find("Canvas/HUD/Paused/Panel"));
      Text(Find("Canvas/HUD/Paused/Panel/Title"));
      Button(Find("Canvas/HUD/Paused/Panel/ButtonResume"));
      Text(Find("Canvas/HUD/Paused/Panel/ButtonResume/Text"));
    });
  }

  static game::UnitTower* Built() {
    for (game::UnitTower* t : engine::Scene::FindAll<game::UnitTower>())
      if (!t->IsSampleTower() && !t->destroyed) return t;
    return nullptr;
  }
  static game::UnitCreep* FirstCreep() {
    for (game::UnitCreep* c : engine::Scene::FindAll<game::UnitCreep>())
      if (!c->destroyed && c->HP > 1) return c;
    return nullptr;
  }

  std::string out_;
  PointerScript script_;
  bool planned_ = false;
  std::string capture_;
  std::optional<Vec2> tile_;
  Json elements_ = Json::array();
  Json shots_ = Json::array();
  bool failed_ = false;
};

// Run only by the tests below, inside xvfb-run: GARRISON_UI_OUT names the files to write.
TEST(InterfacePicture, DISABLED_TourUnderXvfb) {
  const char* out = std::getenv("GARRISON_UI_OUT");
  const char* size = std::getenv("GARRISON_UI_SIZE");
  ASSERT_TRUE(out && size) << "run by the InterfacePicture tests";
  if (const char* assets = std::getenv("GARRISON_ASSETS")) engine::Assets::SetRoot(assets);
  WindowOptions options;
  options.level = garrison::GameLevelHooks();
  options.scene = "Level 01";
  ASSERT_TRUE(ParseWindowSize(size, options.width, options.height));
  options.virtualClock = true;
  options.frameTime = 1.0 / 30;
  options.frames = kMaxFrames;
  Tour tour(out);
  options.input = [&](int, engine::InputEvents&) { tour.Frame(); };
  options.frameDrawn = [&](int frame, const std::function<bool(const std::string&)>& save) {
    tour.Drawn(save);
    if (frame == kMaxFrames) tour.Finish();
  };
  ASSERT_EQ(RunWindowed(options), 0);
}

// ---- The parent: what the pictures show where the layout says ----

struct Rgb {
  float r = 0, g = 0, b = 0;
  float Luminance() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  float Max() const { return std::max({r, g, b}); }
};

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  bool Load(const std::string& png) {
    int channels = 0;
    stbi_set_flip_vertically_on_load(0);
    unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 3);
    if (!pixels) return false;
    rgb.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 3);
    stbi_image_free(pixels);
    return true;
  }
  Rgb At(int x, int y) const {  // origin bottom-left, as the interface counts
    const unsigned char* p = &rgb[(static_cast<std::size_t>(height - 1 - y) * width + x) * 3];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  }
  // The pixels of a screen rectangle, shrunk by `inset` on each side (borders and round corners).
  std::vector<Rgb> In(const Json& rect, float inset) const {
    std::vector<Rgb> out;
    const int x0 = std::max(0, static_cast<int>(rect[0].get<float>() + inset));
    const int y0 = std::max(0, static_cast<int>(rect[1].get<float>() + inset));
    const int x1 = std::min(width, static_cast<int>(rect[0].get<float>() + rect[2].get<float>() - inset));
    const int y1 = std::min(height, static_cast<int>(rect[1].get<float>() + rect[3].get<float>() - inset));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) out.push_back(At(x, y));
    return out;
  }
};

template <class F>
float Share(const std::vector<Rgb>& pixels, F test) {
  if (pixels.empty()) return 0;
  return static_cast<float>(std::count_if(pixels.begin(), pixels.end(), test)) /
         static_cast<float>(pixels.size());
}

int Shades(const std::vector<Rgb>& pixels) {
  std::map<int, int> seen;
  for (const Rgb& p : pixels)
    ++seen[static_cast<int>(p.r * 15) << 8 | static_cast<int>(p.g * 15) << 4 | static_cast<int>(p.b * 15)];
  return static_cast<int>(seen.size());
}

// Whether an element shows what its kind must; `why` says what was seen.
bool LooksRight(const Picture& picture, const Json& element, std::string& why) {
  const std::string kind = element["kind"];
  const Json& rect = element["rect"];
  char text[160];
  if (kind == "panel" || kind == "slot" || kind == "message") {
    // The dark face of the game's panels, whatever lies behind them.
    const std::vector<Rgb> pixels = picture.In(rect, std::min(rect[3].get<float>() * 0.2f, 10.0f));
    const float dark = Share(pixels, [](Rgb p) { return p.Luminance() < 0.28f && p.b >= p.r - 0.02f; });
    std::snprintf(text, sizeof text, "%.0f%% dark", dark * 100);
    why = text;
    return dark >= (kind == "panel" ? 0.6f : 0.25f);
  }
  if (kind == "button") {
    // Its own colour, lit and shaded.
    const Rgb tint{element["colour"][0], element["colour"][1], element["colour"][2]};
    const float tintLength = std::sqrt(tint.r * tint.r + tint.g * tint.g + tint.b * tint.b);
    const std::vector<Rgb> pixels = picture.In(rect, rect[3].get<float>() * 0.15f);
    const float tinted = Share(pixels, [&](Rgb p) {
      const float length = std::sqrt(p.r * p.r + p.g * p.g + p.b * p.b);
      if (length < 0.15f) return false;
      return (p.r * tint.r + p.g * tint.g + p.b * tint.b) / (length * tintLength) > 0.97f;
    });
    std::snprintf(text, sizeof text, "%.0f%% in its colour", tinted * 100);
    why = text;
    return tinted >= 0.4f;
  }
  if (kind == "text") {
    // Letters: strokes in the text's colour, neither nothing nor a solid block.
    const Rgb ink{element["colour"][0], element["colour"][1], element["colour"][2]};
    const std::vector<Rgb> pixels = picture.In(rect, 0);
    const float inked = Share(pixels, [&](Rgb p) {
      return std::fabs(p.r - ink.r) + std::fabs(p.g - ink.g) + std::fabs(p.b - ink.b) < 0.3f;
    });
    std::snprintf(text, sizeof text, "%.1f%% in its ink", inked * 100);
    why = text;
    return inked * static_cast<float>(pixels.size()) >= 8 && inked > 0.004f && inked < 0.6f;
  }
  if (kind == "icon") {
    const std::vector<Rgb> pixels = picture.In(rect, 1);
    const int shades = Shades(pixels);
    const float light = Share(pixels, [](Rgb p) { return p.Max() > 0.3f; });
    std::snprintf(text, sizeof text, "%d shades, %.0f%% lit", shades, light * 100);
    why = text;
    return shades >= 8 && light > 0.05f;
  }
  if (kind == "bar") {
    const std::vector<Rgb> pixels = picture.In(rect, 1);
    const float green =
        Share(pixels, [](Rgb p) { return p.g > 0.5f && p.g > p.r + 0.2f && p.g > p.b + 0.2f; });
    std::snprintf(text, sizeof text, "%.0f%% green", green * 100);
    why = text;
    return green > 0.2f;
  }
  why = "unknown kind " + kind;
  return false;
}

class InterfacePictures : public ::testing::TestWithParam<const char*> {};

TEST_P(InterfacePictures, EveryPanelShowsItsFaceItsTextsAndKeepsToItsSizes) {
  const std::string size = GetParam();
  int width = 0, height = 0;
  ASSERT_TRUE(ParseWindowSize(size, width, height));
  const char* assetsEnv = std::getenv("GARRISON_ASSETS");
  const fs::path assets = assetsEnv ? fs::path(assetsEnv) : fs::path(GARRISON_SOURCE_ASSETS);
  if (!XvfbThere()) GTEST_SKIP() << "xvfb-run is missing (scripts/bootstrap installs the xvfb package)";
  const fs::path out = fs::temp_directory_path() / ("garrison_ui_" + size + "_" + std::to_string(getpid()));
  const std::string screen =
      std::to_string(std::max(width, 1280) + 64) + "x" + std::to_string(std::max(height, 720) + 64);
  std::string command, childLog;
  const int code = RunChildUnderXvfb("GARRISON_UI_OUT='" + out.string() + "' GARRISON_UI_SIZE='" + size +
                                         "' GARRISON_ASSETS='" + assets.string() + "'",
                                     screen, "InterfacePicture.DISABLED_TourUnderXvfb", command, childLog);
  ASSERT_EQ(code, 0) << command << "\n" << childLog;
  std::ifstream file(out.string() + ".json");
  const Json tour = Json::parse(file, nullptr, false);
  fs::remove(out.string() + ".json");
  ASSERT_FALSE(tour.is_discarded()) << childLog;
  EXPECT_FALSE(tour["failed"].get<bool>()) << childLog;
  std::vector<std::string> taken;
  const bool phone = std::min(width, height) <= 600;  // the small phone: the tightest sizes
  for (const Json& shot : tour["shots"]) {
    const std::string name = shot["name"];
    taken.push_back(name);
    Picture picture;
    ASSERT_TRUE(picture.Load(shot["png"])) << name;
    if (!std::getenv("GARRISON_UI_KEEP")) fs::remove(shot["png"].get<std::string>());
    ASSERT_EQ(picture.width, width);
    for (const Json& element : shot["elements"]) {
      std::string why;
      EXPECT_TRUE(LooksRight(picture, element, why))
          << size << " " << name << ": " << element["path"] << " (" << element["kind"] << ") shows " << why;
      if (phone && (element["kind"] == "button" || element["kind"] == "slot")) {
        // A finger's width on a phone.
        const float least = std::min(element["rect"][2].get<float>(), element["rect"][3].get<float>());
        EXPECT_GE(least, 48) << size << " " << name << ": " << element["path"] << " is " << least
                             << " pixels";
      }
    }
    for (const Json& t : shot["texts"]) {
      EXPECT_GE(t["pixels"].get<float>(), 12)
          << size << " " << name << ": '" << t["text"] << "' at " << t["path"];
    }
    if (name == "build_menu") {
      // The tapped tile stays in view: no part of the menu lies over it.
      const Vec2 tile{shot["tile"][0], shot["tile"][1]};
      for (const Json& element : shot["elements"]) {
        const Json& r = element["rect"];
        const bool over = tile.x >= r[0].get<float>() && tile.x <= r[0].get<float>() + r[2].get<float>() &&
                          tile.y >= r[1].get<float>() && tile.y <= r[1].get<float>() + r[3].get<float>();
        EXPECT_FALSE(over) << size << ": " << element["path"] << " covers the tile being built on";
      }
    }
  }
  const std::vector<std::string> all = {"hud", "build_menu", "tower_panel", "message", "overlays", "paused"};
  EXPECT_EQ(taken, all) << childLog;
}

INSTANTIATE_TEST_SUITE_P(Screens, InterfacePictures, ::testing::Values("1280x720", "2340x1080", "800x480"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace app
