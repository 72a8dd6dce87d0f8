#pragma once
// Text from a TrueType font: glyphs rasterised with stb_truetype into one atlas at the pixel size
// each text is drawn at, a glyph at a time as texts first show it, and laid out (wrapped and
// aligned) in screen pixels.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/render_frame.h"

namespace app {

/// One laid-out glyph: its screen rectangle (y up) and atlas coordinates.
struct GlyphQuad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
};

class FontAtlas {
 public:
  static constexpr int kAtlasSize = 1024;
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  /// Reads a font file; false with `error` set when it cannot.
  bool Load(const std::string& path, std::string& error);
  bool Loaded() const { return !fontData_.empty(); }

  /// Lays out `text` in `style`'s rectangle and appends its glyphs to `out`.
  void Layout(std::string_view text, const engine::UiText& style, std::vector<GlyphQuad>& out);
  /// The width of one line of text at a pixel size.
  float Measure(std::string_view text, float size);

  /// The atlas's coverage bytes (one per texel, row 0 first), kAtlasSize square.
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  /// Grows whenever glyphs are added, so the texture is uploaded again.
  std::uint64_t Revision() const { return revision_; }

 private:
  struct Size;
  Size* SizeFor(float size);
  /// The glyph of a character at a size, packed into the atlas now if it is not there yet.
  const void* GlyphOf(Size& size, std::uint32_t codepoint);
  static int IndexOf(std::uint32_t codepoint);
  /// Empties the atlas; every size packs its glyphs again as they are drawn.
  void StartOver();

  std::vector<std::uint8_t> fontData_;
  std::vector<std::uint8_t> pixels_;
  struct PackState;
  std::unique_ptr<PackState> pack_;
  std::map<int, std::unique_ptr<Size>> sizes_;
  std::uint64_t revision_ = 0;
  // Reused while laying out, so a warm frame allocates nothing.
  std::vector<std::uint32_t> codepoints_;
  std::vector<std::size_t> lineStarts_;
  std::vector<float> lineWidths_;
};

/// Decodes UTF-8; malformed bytes read as U+FFFD.
void DecodeUtf8(std::string_view text, std::vector<std::uint32_t>& out);

}  // namespace app
