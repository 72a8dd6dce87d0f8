/*
 * Checks where interface rects end up on screen and what the draw list holds for them. Most tests
 * load a canvas tree from JSON and compare screen pixels, lower left corner and size, with numbers
 * worked out by hand from anchors, pivots, parents, layouts and the canvas scale. Others move
 * rects through their setters, change the screen size, compute the scale factor without a scene,
 * or read the draw list for order, opacity and text.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_fixture.h"
#include "engine/display/screen.h"
#include "engine/gui/gui_canvas.h"
#include "engine/gui/gui_draw.h"
#include "engine/gui/gui_rect.h"

namespace engine {
namespace {

class GuiLayoutTest : public SceneFixture {
 protected:
  // A wrong path is recorded as a failure but does not stop the test. The result is null then, and
  // also for an object without a GuiRect, so a caller that may go on must check it.
  GuiRect* Rect(const std::string& path) {
    SceneObject* o = SceneManager::ActiveScene()->FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->Get<GuiRect>() : nullptr;
  }
};

// Canvas units are half a pixel: a 640 x 360 design on a 1280 x 720 screen.
const char* kRects = R"({"objects": [
  {"name": "Canvas", "components": [{"class": "GuiCanvas"},
     {"class": "GuiScaler", "mode": "ScaleWithScreen", "referenceSize": [640, 360]}],
   "children": [
    {"name": "Corner", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                "position": [-10, -10], "size": [100, 50]}},
    {"name": "Stretch", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-20, -20]},
     "children": [
      {"name": "Inner", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                 "position": [5, 5], "size": [10, 10]}},
      {"name": "Plain", "children": [
        {"name": "TopBar", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 30]}}]}]},
    {"name": "Turned", "rect": {"size": [100, 20], "rotation": 90}},
    {"name": "Scaled", "rect": {"size": [100, 20], "scale": 0.5},
     "children": [{"name": "Child", "rect": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [0, 0.5],
                                             "size": [40, 40]}}]},
    {"name": "Row", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [200, 40]},
     "components": [{"class": "GuiRowLayout", "spacing": 10, "padding": {"left": 5, "right": 5}, "align": "Center"}],
     "children": [
      {"name": "A", "rect": {"size": [20, 10], "position": [999, 999]}},
      {"name": "Off", "active": false, "rect": {"size": [50, 10]}},
      {"name": "B", "rect": {"size": [40, 20]}}]},
    {"name": "Grid", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [100, 100]},
     "components": [{"class": "GuiGridLayout", "cellSize": [30, 20], "spacing": [5, 5],
                     "padding": {"left": 2, "top": 3}}],
     "children": [{"name": "G0", "rect": {}}, {"name": "G1", "rect": {}}, {"name": "G2", "rect": {}},
                  {"name": "G3", "rect": {}}]}
  ]}]})";

TEST_F(GuiLayoutTest, RectsResolveThroughAnchorsPivotsParentsAndTheScaler) {
  ASSERT_TRUE(LoadScene("Rects", kRects));
  struct Case {
    const char* path;
    Vec2 min, size;  // screen pixels
  };
  // Worked in canvas units, then doubled. Corner: the top right anchor (640, 360) less 10 is (630,
  // 350), less the size (100, 50) is (530, 300), so (1060, 600). Stretch: a negative size insets
  // the parent, 640 - 20 = 620 wide. Turned: the size is the box around the rotated rect, so 100 x
  // 20 becomes 20 x 100. Row/A: its own position of 999 is overridden by the layout, and the
  // inactive Off takes no space. Grid: a third column would need 30 * 3 + 5 * 2 = 100, over the 98
  // left; the first row's bottom is 360 - 3 - 20 = 337.
  const Case cases[] = {
      {"Canvas/Corner", {1060, 600}, {200, 100}},
      {"Canvas/Stretch", {20, 20}, {1240, 680}},
      {"Canvas/Stretch/Inner", {30, 30}, {20, 20}},
      {"Canvas/Stretch/Plain/TopBar",
       {20, 640},
       {1240, 60}},  // an object without a rect passes its parent's on
      {"Canvas/Turned", {620, 260}, {40, 200}},
      {"Canvas/Scaled", {590, 350}, {100, 20}},
      {"Canvas/Scaled/Child", {690, 340}, {40, 40}},  // the parent's scale reaches its children
      // Row: 20 + 10 + 40 = 70 wide, centred in 190 after padding: starts at 5 + 60.
      {"Canvas/Row/A", {130, 30}, {40, 20}},
      {"Canvas/Row/B", {190, 20}, {80, 40}},
      // Grid: two columns fit in 100 - 2; rows from the top.
      {"Canvas/Grid/G0", {4, 674}, {60, 40}},
      {"Canvas/Grid/G1", {74, 674}, {60, 40}},
      {"Canvas/Grid/G2", {4, 624}, {60, 40}},
  };
  for (const Case& c : cases) {
    GuiRect* rect = Rect(c.path);
    // Fatal, since the checks below dereference the rect; the trace then names the path in any
    // failure.
    ASSERT_NE(rect, nullptr);
    SCOPED_TRACE(c.path);
    EXPECT_NEAR(rect->ScreenMin().x, c.min.x, 1e-3);
    EXPECT_NEAR(rect->ScreenMin().y, c.min.y, 1e-3);
    EXPECT_NEAR(rect->ScreenSize().x, c.size.x, 1e-3);
    EXPECT_NEAR(rect->ScreenSize().y, c.size.y, 1e-3);
  }

  // The draw list walks the same placements as the queries.
  SceneManager::ActiveScene()->FindPath("Canvas/Stretch/Inner")->Add<GuiImage>();
  std::vector<GuiDrawItem> items;
  CollectInterfaceDrawList(items);
  // Inner is the one object in the scene with something to draw. Corner 0 is the lower left, the
  // same point as ScreenMin.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].corners[0], Vec2(30, 30));
  EXPECT_EQ(items[0].size, Vec2(20, 20));
}

TEST_F(GuiLayoutTest, SetScreenPositionPutsThePivotOnThePoint) {
  ASSERT_TRUE(LoadScene("Rects", kRects));
  GuiRect* inner = Rect("Canvas/Stretch/Inner");
  // The pivot is (0, 0), so the point given becomes the rect's lower left corner.
  inner->SetScreenPosition({100, 50});
  EXPECT_NEAR(inner->ScreenMin().x, 100, 1e-3);
  EXPECT_NEAR(inner->ScreenMin().y, 50, 1e-3);
  EXPECT_NEAR(inner->position.x, 40, 1e-3);  // (100 px / 2) - the parent's left edge at 10
  // Back to the loaded position, so the local position below starts from known numbers: 5 - 310 =
  // -305 and 5 - 170 = -165.
  inner->position = {5, 5};
  // From the stretched parent's pivot (its centre, 310 x 170 units from its corner).
  EXPECT_NEAR(inner->LocalPosition().x, -305, 1e-3);
  EXPECT_NEAR(inner->LocalPosition().y, -165, 1e-3);
  inner->SetLocalPosition({0, 0});
  EXPECT_NEAR(inner->ScreenCentre().x, 650, 1e-3);  // lower-left pivot on the parent's centre, 10 px of size
}

TEST_F(GuiLayoutTest, AScreenSizeChangeReflowsTheCanvas) {
  ASSERT_TRUE(LoadScene("Rects", kRects));
  // The rects are read straight after the change, with no frame run: 640 - 10 - 100 = 530, now at
  // one pixel per unit.
  Screen::SetSize(640, 360);  // factor 1 now
  EXPECT_NEAR(Rect("Canvas/Corner")->ScreenMin().x, 530, 1e-3);
  EXPECT_NEAR(Rect("Canvas/Corner")->ScreenSize().x, 100, 1e-3);
}

// Needs no fixture, as Factor depends just on the scaler's fields and the size passed in.
// ConstantPixels gives the scale whatever the screen. ScaleWithScreen blends the width and height
// ratios by powers: match 0 takes the width, 1 the height, and 0.5 the square root of their
// product. For 2560 x 360 that is sqrt(2 * 0.5) = 1, where a plain average would give 1.25.
TEST(GuiScalerFactor, ModesAndMatch) {
  struct Case {
    GuiScaleMode mode;
    float scale, match;
    Vec2 screen;
    float factor;
  };
  const Case cases[] = {
      {GuiScaleMode::ConstantPixels, 1, 0.5f, {2560, 1440}, 1},
      {GuiScaleMode::ConstantPixels, 1.5f, 0.5f, {800, 600}, 1.5f},
      {GuiScaleMode::ScaleWithScreen, 1, 0.5f, {2560, 1440}, 2},
      {GuiScaleMode::ScaleWithScreen, 1, 0, {2560, 720}, 2},
      {GuiScaleMode::ScaleWithScreen, 1, 1, {2560, 720}, 1},
      {GuiScaleMode::ScaleWithScreen, 1, 0.5f, {2560, 360}, 1},  // twice as wide, half as tall
      {GuiScaleMode::ScaleWithScreen, 1, 0.5f, {2560, 720}, 1.41421356f},
      {GuiScaleMode::ScaleWithScreen, 2, 0.5f, {640, 360}, 1},
  };
  for (const Case& c : cases) {
    GuiScaler scaler;
    scaler.mode = c.mode;
    scaler.scale = c.scale;
    scaler.match = c.match;
    scaler.referenceSize = {1280, 720};
    EXPECT_NEAR(scaler.Factor(c.screen.x, c.screen.y), c.factor, 1e-5) << c.screen.x << "x" << c.screen.y;
  }
}

TEST_F(GuiLayoutTest, ARectKeyMustBeAnObjectOfRectFields) {
  // The misspelt key is deliberate: a field that GuiRect does not know must fail the load, and the
  // log must give the scene file and the JSON path to the key.
  EXPECT_FALSE(LoadScene("Bad", R"({"objects": [{"name": "Canvas", "components": [{"class": "GuiCanvas"}],
    "children": [{"name": "X", "rect": {"sise": [1, 2]}}]}]})"));
  // Fatal, because back() needs at least one line.
  ASSERT_FALSE(log.lines.empty());
  EXPECT_NE(log.lines.back().text.find(
                "Bad.json: /objects/0/children/0/rect/sise: unknown field 'sise' of GuiRect"),
            std::string::npos)
      << log.lines.back().text;
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Front comes first in the JSON but has order 1, so it must be drawn after Back, which sets no
// order. Off is an inactive object and Quiet a disabled component; neither may reach the list,
// which leaves three items.
TEST_F(GuiLayoutTest, TheDrawListIsBackToFrontWithGroupOpacity) {
  ASSERT_TRUE(LoadScene("Draw", R"({"objects": [
    {"name": "Front", "components": [{"class": "GuiCanvas", "order": 1}],
     "children": [{"name": "Badge", "rect": {}, "components": [{"class": "GuiImage", "sprite": "icons/star"}]}]},
    {"name": "Back", "components": [{"class": "GuiCanvas"}, {"class": "GuiScaler", "scale": 2}],
     "children": [
      {"name": "Faded", "rect": {"rotation": 30}, "components": [{"class": "GuiGroup", "opacity": 0.5}],
       "children": [
        {"name": "Icon", "rect": {}, "components": [{"class": "GuiImage", "color": [1, 0, 0, 0.8], "fill": 0.25}]},
        {"name": "Label", "rect": {}, "components": [{"class": "GuiText", "text": "Gun", "size": 12,
                                                      "align": "UpperLeft"}]}]},
      {"name": "Off", "active": false, "rect": {}, "components": [{"class": "GuiImage"}]},
      {"name": "Quiet", "rect": {}, "components": [{"class": "GuiImage", "enabled": false}]}]}]})"));
  std::vector<GuiDrawItem> items;
  CollectInterfaceDrawList(items);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].object->Name(), "Icon");
  EXPECT_EQ(items[1].object->Name(), "Label");
  EXPECT_EQ(items[2].object->Name(), "Badge") << "the canvas of higher order draws last";
  // The image's own alpha times the group's opacity: 0.8 * 0.5 = 0.4. The label sets no colour and
  // ends at 0.5.
  EXPECT_FLOAT_EQ(items[0].color.a, 0.4f);
  EXPECT_FLOAT_EQ(items[0].fill, 0.25f);
  // The icon has no rotation of its own; the 30 degrees come from its parent Faded.
  EXPECT_NEAR(items[0].rotation, 30, 1e-4);
  // An empty rect is 100 units wide, and this canvas has a scale of 2.
  EXPECT_NEAR(items[0].size.x, 200, 1e-3) << "canvas units are two pixels";
  EXPECT_EQ(items[1].kind, GuiDrawItem::Kind::Text);
  EXPECT_EQ(items[1].text, "Gun");
  // Font size scales with the canvas as well: 12 * 2 = 24.
  EXPECT_FLOAT_EQ(items[1].fontSize, 24);
  EXPECT_FLOAT_EQ(items[1].color.a, 0.5f);
  EXPECT_EQ(items[1].align, GuiTextAlign::UpperLeft);
  EXPECT_EQ(items[2].sprite, "icons/star");
  // An empty rect also sits in the middle of its parent, here the canvas that fills the 1280 x 720
  // screen.
  EXPECT_EQ(items[2].centre, Vec2(640, 360));
}

}  // namespace
}  // namespace engine
