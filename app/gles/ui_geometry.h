#pragma once
// Turns the canvas items of a frame into textured triangles in screen pixels, batched by texture
// in draw order. Plain CPU work, so it is tested without a graphics context.

#include <cstdint>
#include <vector>

#include "app/gles/font_atlas.h"
#include "engine/render/render_frame.h"

namespace app {

/// One corner of an interface triangle.
struct UiVertex {
  float x, y;  // pixels, origin bottom-left
  float u, v;
  float r, g, b, a;
};

/// Which picture a run of triangles samples.
struct UiTexture {
  enum class Kind : std::uint8_t { White, Sprite, Font };
  Kind kind = Kind::White;
  int sprite = -1;
  friend bool operator==(const UiTexture&, const UiTexture&) = default;
};

/// Consecutive triangles that share a texture: one draw call.
struct UiBatch {
  UiTexture texture;
  std::uint32_t firstVertex = 0;
  std::uint32_t vertexCount = 0;
};

/// The interface geometry of one frame; reused from frame to frame.
class UiGeometry {
 public:
  /// Rebuilds the triangles for `frame`'s canvas items. `font` may be null (texts are skipped).
  void Build(const engine::RenderFrame& frame, FontAtlas* font);
  const std::vector<UiVertex>& Vertices() const { return vertices_; }
  const std::vector<UiBatch>& Batches() const { return batches_; }

 private:
  void AddQuad(const engine::UiQuad& quad);
  void AddText(const engine::RenderFrame& frame, const engine::UiText& text, FontAtlas& font);
  void Use(UiTexture texture);
  void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
  void Rectangle(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                 const engine::Color& color);
  void Rotate(std::size_t firstVertex, float degrees, engine::Vec2 pivot);

  std::vector<UiVertex> vertices_;
  std::vector<UiBatch> batches_;
  std::vector<GlyphQuad> glyphs_;
};

}  // namespace app
