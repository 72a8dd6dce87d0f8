/*
 * Walks a frame's interface items in order and turns them into one flat list of triangles, plus
 * batches saying which texture each stretch samples. An item that is drawn first picks its texture
 * with Use, then appends vertices, and last turns just the vertices it added about its pivot.
 * Triangle grows the last batch, so Use has to come before it. The buffers are members that a
 * build clears and refills, which keeps their memory from frame to frame.
 */
#include "app/gles/ui_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_library.h"

namespace app {

namespace {

constexpr float kPi = 3.14159265358979f;

UiVertex Vertex(float x, float y, float u, float v, const engine::Color& color) {
  return {x, y, u, v, color.r, color.g, color.b, color.a};
}

}  // namespace

void UiGeometry::Build(const engine::RenderFrame& frame, FontAtlas* font) {
  vertices_.clear();
  batches_.clear();
  for (const engine::UiItem& item : frame.ui) {
    if (item.kind == engine::UiItem::Kind::Quad) {
      AddQuad(frame.uiQuads[item.index]);
    } else if (font && font->Loaded()) {
      AddText(frame, frame.uiTexts[item.index], *font);
    }
  }
}

// Looks at the last batch alone, so items merge only with their neighbours: sprites A, B, A give
// three batches, because joining the two A runs would change what covers what. A batch that
// received no triangles is given the new texture instead of being left as an empty draw.
void UiGeometry::Use(UiTexture texture) {
  if (!batches_.empty() && batches_.back().texture == texture) return;
  if (!batches_.empty() && batches_.back().vertexCount == 0) {
    batches_.back().texture = texture;
    return;
  }
  batches_.push_back({texture, static_cast<std::uint32_t>(vertices_.size()), 0});
}

void UiGeometry::Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  vertices_.insert(vertices_.end(), {a, b, c});
  batches_.back().vertexCount += 3;
}

void UiGeometry::Rectangle(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                           const engine::Color& color) {
  // Drops empty or inverted rectangles, such as the column of a slice border of zero.
  if (x1 <= x0 || y1 <= y0) return;
  UiVertex a = Vertex(x0, y0, u0, v0, color), b = Vertex(x1, y0, u1, v0, color);
  UiVertex c = Vertex(x1, y1, u1, v1, color), d = Vertex(x0, y1, u0, v1, color);
  Triangle(a, b, c);
  Triangle(a, c, d);
}

// With y pointing up, positive degrees turn counter-clockwise: at 90, a corner 10 pixels right of
// the pivot ends 10 above it.
void UiGeometry::Rotate(std::size_t firstVertex, float degrees, engine::Vec2 pivot) {
  if (degrees == 0) return;
  float radians = degrees * kPi / 180;
  float cosine = std::cos(radians), sine = std::sin(radians);
  for (std::size_t i = firstVertex; i < vertices_.size(); ++i) {
    float dx = vertices_[i].x - pivot.x, dy = vertices_[i].y - pivot.y;
    vertices_[i].x = pivot.x + dx * cosine - dy * sine;
    vertices_[i].y = pivot.y + dx * sine + dy * cosine;
  }
}

void UiGeometry::AddQuad(const engine::UiQuad& quad) {
  const engine::ScreenRect& r = quad.rect;
  // Returns before Use, so an invisible quad cannot split a batch.
  if (r.width <= 0 || r.height <= 0 || quad.color.a <= 0) return;
  const engine::Image* image = engine::SpriteLibrary::Get(quad.sprite);
  // Without a usable image the quad is still drawn, as a plain coloured rectangle, and its slice
  // borders are ignored.
  bool textured = image && image->width > 0 && image->height > 0;
  Use(textured ? UiTexture{UiTexture::Kind::Sprite, quad.sprite} : UiTexture{});
  const std::size_t first = vertices_.size();
  const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
  const float fill = std::clamp(quad.fill, 0.0f, 1.0f);
  const bool sliced =
      textured && (quad.sliceLeft > 0 || quad.sliceRight > 0 || quad.sliceBottom > 0 || quad.sliceTop > 0);

  // Tested before the fill methods, so a sliced quad is drawn whole whatever its fill.
  if (sliced) {
    // Corners keep their texel size unless the rectangle is too small for them.
    float sx = std::min(1.0f, r.width / std::max(quad.sliceLeft + quad.sliceRight, 1e-6f));
    // Borders of 30 and 30 in a height of 40 shrink by 40/60 to about 20 each. The tiny minimum
    // avoids dividing by zero when both are 0.
    float sy = std::min(1.0f, r.height / std::max(quad.sliceBottom + quad.sliceTop, 1e-6f));
    const float xs[] = {x0, x0 + quad.sliceLeft * sx, x1 - quad.sliceRight * sx, x1};
    const float ys[] = {y0, y0 + quad.sliceBottom * sy, y1 - quad.sliceTop * sy, y1};
    const float texels = std::max(quad.sliceScale, 1e-6f);
    const float width = static_cast<float>(image->width) * texels,
                height = static_cast<float>(image->height) * texels;
    // Uses the unshrunk borders, so a squeezed corner still shows its whole part of the picture. A
    // 64 texel image at scale 0.5 counts as 32 wide, and a border of 8 then ends at u = 0.25.
    const float us[] = {0, quad.sliceLeft / width, 1 - quad.sliceRight / width, 1};
    const float vs[] = {0, quad.sliceBottom / height, 1 - quad.sliceTop / height, 1};
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        Rectangle(xs[column], ys[row], xs[column + 1], ys[row + 1], us[column], vs[row], us[column + 1],
                  vs[row + 1], quad.color);
      }
    }
  } else if (quad.fillMethod == engine::FillMethod::Horizontal && fill < 1) {
    // Position and texture are cut by the same fraction, so the picture is uncovered, not
    // squashed: a fill of 0.25 on 200 pixels draws 50 and samples up to u = 0.25.
    Rectangle(x0, y0, x0 + r.width * fill, y1, 0, 0, fill, 1, quad.color);
  } else if (quad.fillMethod == engine::FillMethod::Vertical && fill < 1) {
    Rectangle(x0, y0, x1, y0 + r.height * fill, 0, 0, 1, fill, quad.color);
  } else if (quad.fillMethod == engine::FillMethod::Radial360 && fill < 1) {
    if (fill > 0) {
      // Clockwise from the top: a fan from the centre to the edge, with the corners it passes.
      const float halfWidth = r.width / 2, halfHeight = r.height / 2;
      const float cx = x0 + halfWidth, cy = y0 + halfHeight;
      const float end = fill * 2 * kPi;
      // The angle from straight up to the top right corner; a 200 by 100 quad gives about 63
      // degrees.
      const float corner = std::atan2(halfWidth, halfHeight);
      // Room for the start, four corners and the end.
      float angles[6];
      int count = 0;
      angles[count++] = 0;
      // The corners come in rising order, which keeps the fan in order. A square at fill 0.5 ends
      // at 180 degrees, passes the corners at 45 and 135, and so gets three triangles.
      for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner}) {
        if (a < end) angles[count++] = a;
      }
      angles[count++] = end;
      auto edge = [&](float angle) {
        float dx = std::sin(angle), dy = std::cos(angle);
        // Distance along the ray to the first side it meets. A direction almost parallel to a side
        // gets a huge distance there, so the other side decides.
        float t = std::min(std::abs(dx) > 1e-6f ? halfWidth / std::abs(dx) : 1e30f,
                           std::abs(dy) > 1e-6f ? halfHeight / std::abs(dy) : 1e30f);
        float x = cx + dx * t, y = cy + dy * t;
        return Vertex(x, y, (x - x0) / r.width, (y - y0) / r.height, quad.color);
      };
      UiVertex centre = Vertex(cx, cy, 0.5f, 0.5f, quad.color);
      // The later angle goes first because the angles run clockwise; this gives the same
      // counter-clockwise winding as Rectangle.
      for (int i = 0; i + 1 < count; ++i) Triangle(centre, edge(angles[i + 1]), edge(angles[i]));
    }
  } else {
    Rectangle(x0, y0, x1, y1, 0, 0, 1, 1, quad.color);
  }
  Rotate(first, quad.rotation, quad.pivot);
}

void UiGeometry::AddText(const engine::RenderFrame& frame, const engine::UiText& text, FontAtlas& font) {
  if (text.charCount == 0 || text.color.a <= 0) return;
  glyphs_.clear();
  font.Layout(frame.TextOf(text), text, glyphs_);
  if (glyphs_.empty()) return;
  // The fixed -1 makes neighbouring texts compare equal and share a batch, even in different
  // colours, since colour is stored per vertex.
  Use(UiTexture{UiTexture::Kind::Font, -1});
  const std::size_t first = vertices_.size();
  for (const GlyphQuad& g : glyphs_) Rectangle(g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1, text.color);
  Rotate(first, text.rotation, text.pivot);
}

}  // namespace app
