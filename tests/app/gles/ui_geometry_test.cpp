/*
 * Checks the font layout, the UTF-8 decoder and the interface's vertex building as plain data,
 * without the GL fixture. Layout tests measure the bounds of glyph quads against a text rectangle;
 * geometry tests build a frame and read vertices by index, relying on quads coming out in the
 * order they were added. Y runs upwards, so the first line of a text has the larger y.
 */
#include "app/gles/ui_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/sprite_library.h"

namespace app {
namespace {

// Starts inside out so the first glyph sets every edge; an empty range stays that way, with x0
// greater than x1.
struct Bounds {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

// Covers glyphs from first up to but not including last, which is cut to the list's size.
Bounds Of(const std::vector<GlyphQuad>& glyphs, std::size_t first = 0, std::size_t last = ~std::size_t{0}) {
  Bounds b;
  for (std::size_t i = first; i < std::min(last, glyphs.size()); ++i) {
    b.x0 = std::min(b.x0, glyphs[i].x0);
    b.y0 = std::min(b.y0, glyphs[i].y0);
    b.x1 = std::max(b.x1, glyphs[i].x1);
    b.y1 = std::max(b.y1, glyphs[i].y1);
  }
  return b;
}

// Without the font file the layout tests are skipped, not failed: a skip in SetUp keeps the test
// body from running.
class FontLayout : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!font_.Load(FontAtlas::kDefaultFont, error))
      GTEST_SKIP() << error << " (the fonts-dejavu-core package)";
  }
  FontAtlas font_;
};

TEST_F(FontLayout, TextWrapsAtWordsAndAlignsInsideItsRectangle) {
  engine::UiText style;
  style.size = 20;
  style.rect = {100, 100, 120, 200};
  std::vector<GlyphQuad> glyphs;
  font_.Layout("Wave cleared well done", style, glyphs);
  ASSERT_EQ(glyphs.size(), 19u);  // spaces draw nothing
  Bounds all = Of(glyphs);
  EXPECT_GE(all.x0, 100);
  EXPECT_LE(all.x1, 220);
  EXPECT_LE(all.y1, 300);
  // The rectangle's top is y 300; a single line of size 20 would not reach more than 30 below it,
  // so the text must have wrapped.
  EXPECT_GT(300 - all.y0, 1.5f * 20);  // more than one line, from the top down

  style.alignX = engine::TextAlignX::Right;
  style.alignY = engine::TextAlignY::Bottom;
  style.wrap = false;
  glyphs.clear();
  font_.Layout("Life 20", style, glyphs);
  Bounds right = Of(glyphs);
  EXPECT_NEAR(right.x1, 220, 3);
  EXPECT_GE(right.y0, 100 - 6);  // the descent may dip below the baseline's box
  EXPECT_LT(right.y1, 130);
  EXPECT_NEAR(font_.Measure("Life 20", 20), right.x1 - right.x0, 4);

  style.alignX = engine::TextAlignX::Center;
  style.alignY = engine::TextAlignY::Middle;
  glyphs.clear();
  font_.Layout("ab\ncd", style, glyphs);
  ASSERT_EQ(glyphs.size(), 4u);
  EXPECT_GT(Of(glyphs, 0, 2).y0, Of(glyphs, 2, 4).y1 - 2);  // the newline starts a lower line
  Bounds middle = Of(glyphs);
  EXPECT_NEAR((middle.x0 + middle.x1) / 2, 160, 3);
  EXPECT_NEAR((middle.y0 + middle.y1) / 2, 200, 8);
}

TEST(Utf8, DecodesAndMarksMalformedBytes) {
  std::vector<std::uint32_t> out;
  // One to four bytes per character. In hex, C3 A9 carries the bits 3 and 29, and C0 + 29 = E9.
  DecodeUtf8("A\xC3\xA9\xE2\x98\x85\xF0\x9F\x98\x80", out);
  EXPECT_EQ(out, (std::vector<std::uint32_t>{'A', 0xE9, 0x2605, 0x1F600}));
  // The earlier result is replaced, not added to. C3 needs a continuation byte but meets '(',
  // which survives as itself; the cut-off E2 98 gives one mark for each byte.
  DecodeUtf8("\xC3(\xE2\x98", out);
  EXPECT_EQ(out, (std::vector<std::uint32_t>{0xFFFD, '(', 0xFFFD, 0xFFFD}));
}

TEST(UiGeometry, QuadsBatchByTextureInDrawOrderAndFillsCutTheirShape) {
  engine::RenderFrame frame;
  engine::UiQuad quad;
  quad.rect = {0, 0, 100, 50};
  frame.AddQuad(quad);
  quad.fillMethod = engine::FillMethod::Horizontal;
  quad.fill = 0.25f;
  frame.AddQuad(quad);
  quad.fillMethod = engine::FillMethod::Radial360;
  quad.fill = 0.5f;  // the right half: from the top, clockwise to the bottom
  frame.AddQuad(quad);
  quad.fill = 0;
  frame.AddQuad(quad);  // nothing at all
  quad.fillMethod = engine::FillMethod::None;
  // About the corner at the origin, (100, 0) turns to (0, 100) and (0, 50) to (-50, 0).
  quad.rotation = 90;
  quad.pivot = {0, 0};
  frame.AddQuad(quad);
  UiGeometry geometry;
  geometry.Build(frame, nullptr);
  ASSERT_EQ(geometry.Batches().size(), 1u);  // all plain colour: one draw
  const auto& v = geometry.Vertices();
  // The plain quad and the quarter fill take two triangles each; the half clock takes three round
  // the centre, by way of the two right corners; the zero fill adds none; the turned quad adds
  // two.
  ASSERT_EQ(v.size(), 6u + 6u + 3u * 3u + 6u);
  float fillRight = 0;
  for (int i = 6; i < 12; ++i) fillRight = std::max(fillRight, v[i].x);
  EXPECT_FLOAT_EQ(fillRight, 25);
  for (int i = 12; i < 21; ++i) EXPECT_GE(v[i].x, 50 - 1e-4f) << i;  // only the right half
  for (int i = 21; i < 27; ++i) {
    EXPECT_LE(v[i].x, 1e-4f);  // turned a quarter about the origin: now left of it
    EXPECT_GE(v[i].y, -1e-4f);
  }
}

TEST(UiGeometry, NineSliceCornersShowTheSameTexelsAtAnyInterfaceScale) {
  engine::Image image;
  image.width = image.height = 48;
  image.rgba.assign(48 * 48 * 4, 255);
  const int sprite = engine::SpriteLibrary::Add("test/slices", image);
  for (float scale : {1.0f, 1.5f, 2.0f}) {
    engine::RenderFrame frame;
    engine::UiQuad quad;
    quad.rect = {0, 0, 300 * scale, 100 * scale};
    quad.sprite = sprite;
    quad.sliceLeft = quad.sliceRight = quad.sliceTop = quad.sliceBottom = 16 * scale;  // 16 canvas units
    quad.sliceScale = scale;
    frame.AddQuad(quad);
    UiGeometry geometry;
    geometry.Build(frame, nullptr);
    const auto& v = geometry.Vertices();
    ASSERT_EQ(v.size(), 9u * 6u);
    // The bottom-left corner: 16 canvas units on screen, and always 16 of the sprite's 48 texels.
    float cornerX = 0, cornerU = 0;
    for (int i = 0; i < 6; ++i) {
      cornerX = std::max(cornerX, v[i].x);
      cornerU = std::max(cornerU, v[i].u);
    }
    // At scale 1.5 the corner is 24 wide on screen, and 24 / 1.5 = 16 texels, so u is 16/48;
    // without sliceScale it would be 24/48.
    EXPECT_FLOAT_EQ(cornerX, 16 * scale) << scale;
    EXPECT_FLOAT_EQ(cornerU, 16.0f / 48) << scale;
  }
}

TEST_F(FontLayout, EachSizeIsRasterisedForItselfAndOnlyTheGlyphsShownArePacked) {
  engine::RenderFrame frame;
  engine::UiText style;
  style.rect = {0, 0, 400, 100};
  std::vector<GlyphQuad> glyphs;
  style.size = 16;
  font_.Layout("8", style, glyphs);
  const float small = glyphs.at(0).y1 - glyphs.at(0).y0;
  glyphs.clear();
  style.size = 32;
  font_.Layout("8", style, glyphs);
  const float large = glyphs.at(0).y1 - glyphs.at(0).y0;
  EXPECT_NEAR(large / small, 2, 0.2) << "drawn at its own size, not a scaled bitmap";
  // Many sizes of a few glyphs fit together (a zooming number takes a new size every frame).
  const std::uint64_t before = font_.Revision();
  // 112 sizes of two glyphs each must all find room.
  for (int size = 8; size < 120; ++size) {
    glyphs.clear();
    style.size = static_cast<float>(size);
    font_.Layout("12", style, glyphs);
    ASSERT_EQ(glyphs.size(), 2u) << size;
  }
  EXPECT_GT(font_.Revision(), before);
  glyphs.clear();
  style.size = 16;
  // The size 16 '8' was laid out at the start, so it must also have outlived all the sizes packed
  // since.
  const std::uint64_t warm = font_.Revision();
  font_.Layout("8", style, glyphs);
  EXPECT_EQ(font_.Revision(), warm) << "a glyph already packed is not packed again";
}

}  // namespace
}  // namespace app
