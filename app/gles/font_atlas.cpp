/*
 * Turns UTF-8 text into positioned quads that sample one shared coverage atlas. Layout and Measure
 * both get a per-size entry from SizeFor, decode the text, and fetch each glyph through GlyphOf,
 * which packs a missing one into the pixels and raises the revision. Load has to succeed first;
 * until then SizeFor returns null, Measure gives 0 and Layout adds nothing.
 */
#include "app/gles/font_atlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace app {

namespace {

// The characters packed at each size: Latin-1, Latin Extended-A and a few symbols the interface uses.
struct Range {
  std::uint32_t first;
  int count;
};
// The order fixes each character's slot: IndexOf counts through these ranges, and its '?' fallback
// relies on the first one starting at 32. Here {32, 95} covers 32 to 126, and all seven add up to
// 326 slots.
constexpr Range kRanges[] = {{32, 95},    {160, 96},   {256, 128}, {0x2022, 1},
                             {0x2026, 1}, {0x2190, 4}, {0x2605, 1}};
constexpr int kRangeCount = static_cast<int>(std::size(kRanges));

constexpr int TotalChars() {
  int total = 0;
  for (const Range& range : kRanges) total += range.count;
  return total;
}

}  // namespace

struct FontAtlas::PackState {
  stbtt_pack_context context{};
  stbtt_fontinfo info{};
  // True between a successful stbtt_PackBegin and its stbtt_PackEnd, the only time the context may
  // be packed into or ended.
  bool open = false;
};

// The metrics and glyph table of one pixel size. The two vectors run in parallel, indexed by
// IndexOf, and keep their length once SizeFor has made them, so pointers into chars stay valid.
struct FontAtlas::Size {
  int pixels = 0;
  float ascent = 0, descent = 0, lineGap = 0;  // pixels, descent negative
  std::vector<stbtt_packedchar> chars;
  std::vector<std::uint8_t> packed;  // per character: its glyph is in the atlas
};

// The lead byte gives the number of continuation bytes, and each of those adds six bits. For C3
// A9, extra is 1, the lead leaves 3, and (3 << 6) | 0x29 gives U+00E9.
void DecodeUtf8(std::string_view text, std::vector<std::uint32_t>& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    int extra = byte < 0x80 ? 0 : (byte >> 5) == 6 ? 1 : (byte >> 4) == 14 ? 2 : (byte >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the text counts as malformed, which also keeps the loop
    // below from reading past it.
    bool valid = extra >= 0 && i + extra < text.size();
    std::uint32_t codepoint = valid ? (extra == 0 ? byte : byte & (0x3Fu >> extra)) : 0;
    for (int k = 1; valid && k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      codepoint = (codepoint << 6) | (next & 0x3F);
    }
    if (!valid) {
      out.push_back(0xFFFD);
      // Steps over one byte only, so a valid character right after a broken lead byte is still
      // decoded.
      ++i;
      continue;
    }
    out.push_back(codepoint);
    i += extra + 1;
  }
}

FontAtlas::FontAtlas()
    : pixels_(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0), pack_(new PackState) {}

FontAtlas::~FontAtlas() {
  if (pack_->open) stbtt_PackEnd(&pack_->context);
}

bool FontAtlas::Load(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot be read";
    return false;
  }
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (data.empty() ||
      !stbtt_InitFont(&pack_->info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    error = path + ": is not a TrueType font";
    return false;
  }
  fontData_ = std::move(data);
  // The font info points into the data, which just moved: initialise it again.
  stbtt_InitFont(&pack_->info, fontData_.data(), stbtt_GetFontOffsetForIndex(fontData_.data(), 0));
  // Metrics and glyphs of the previous font must not outlive it, so the sizes go before the packer
  // is opened afresh.
  sizes_.clear();
  StartOver();
  return pack_->open;
}

void FontAtlas::StartOver() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  if (pack_->open) stbtt_PackEnd(&pack_->context);
  // Stride 0 means tightly packed rows. The padding of 1 keeps a texel between glyphs, so linear
  // filtering does not pick up a neighbour.
  pack_->open = stbtt_PackBegin(&pack_->context, pixels_.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr) != 0;
  // Flags have to be cleared together with the pixels, or GlyphOf would hand out coordinates of
  // erased glyphs. The entries themselves stay, so a Size pointer held by a running Layout remains
  // valid.
  for (auto& [pixels, size] : sizes_) std::fill(size->packed.begin(), size->packed.end(), 0);
  ++revision_;
}

// Rounds and clamps the request, then finds or builds its entry: 17.6 uses 18, 2 uses 4 and 500
// uses 160. The pointer stays good until Load clears the sizes, since the map owns each entry on
// the heap.
FontAtlas::Size* FontAtlas::SizeFor(float size) {
  if (!Loaded() || !pack_->open) return nullptr;
  // Each pixel size is drawn from its own glyphs, rasterised for that size: text stays sharp
  // whatever the interface's scale.
  int pixels = std::clamp(static_cast<int>(std::lround(size)), 4, 160);
  if (auto it = sizes_.find(pixels); it != sizes_.end()) return it->second.get();
  auto entry = std::make_unique<Size>();
  entry->pixels = pixels;
  entry->chars.resize(TotalChars());
  entry->packed.assign(TotalChars(), 0);
  float scale = stbtt_ScaleForPixelHeight(&pack_->info, static_cast<float>(pixels));
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&pack_->info, &ascent, &descent, &lineGap);
  entry->ascent = ascent * scale;
  entry->descent = descent * scale;
  entry->lineGap = lineGap * scale;
  Size* result = entry.get();
  sizes_.emplace(pixels, std::move(entry));
  return result;
}

// Maps a character to its slot by adding up the ranges before its own: U+0100 gets 95 + 96 + 0 =
// 191. Characters outside the ranges share the slot of '?', 31.
int FontAtlas::IndexOf(std::uint32_t codepoint) {
  int offset = 0;
  for (const Range& range : kRanges) {
    if (codepoint >= range.first && codepoint < range.first + range.count)
      return offset + static_cast<int>(codepoint - range.first);
    offset += range.count;
  }
  return '?' - 32;
}

const void* FontAtlas::GlyphOf(Size& size, std::uint32_t codepoint) {
  const int index = IndexOf(codepoint);
  if (!size.packed[index]) {
    // Glyphs go into the atlas the first time a size shows them; a full atlas starts over and
    // takes again what the next texts ask for.
    int first = static_cast<int>(codepoint);
    // Unlisted characters share the '?' slot, so '?' must be what gets rasterised there, not the
    // character asked for.
    if (index == '?' - 32) first = '?';
    auto pack = [&] {
      return pack_->open &&
             stbtt_PackFontRange(&pack_->context, fontData_.data(), 0, static_cast<float>(size.pixels), first,
                                 1, &size.chars[index]) != 0;
    };
    if (!pack()) {
      StartOver();
      // A glyph that fails even in an empty atlas becomes a zeroed entry with no advance and no
      // area. It is still marked as packed, so it is not tried again until the next StartOver.
      if (!pack()) size.chars[index] = {};
    }
    size.packed[index] = 1;
    ++revision_;
  }
  return &size.chars[index];
}

// Adds up advances as far as the first newline. This also packs glyphs not seen before, so
// measuring can change the atlas and its revision.
float FontAtlas::Measure(std::string_view text, float size) {
  Size* entry = SizeFor(size);
  if (!entry) return 0;
  DecodeUtf8(text, codepoints_);
  float width = 0;
  for (std::uint32_t codepoint : codepoints_) {
    if (codepoint == '\n') break;
    width += static_cast<const stbtt_packedchar*>(GlyphOf(*entry, codepoint))->xadvance;
  }
  return width;
}

void FontAtlas::Layout(std::string_view text, const engine::UiText& style, std::vector<GlyphQuad>& out) {
  Size* entry = SizeFor(style.size);
  if (!entry) return;
  DecodeUtf8(text, codepoints_);
  auto advance = [&](std::uint32_t codepoint) {
    return static_cast<const stbtt_packedchar*>(GlyphOf(*entry, codepoint))->xadvance;
  };
  // Break into lines: at newlines, and at the last space before a line outgrows the rectangle.
  lineStarts_.clear();
  lineWidths_.clear();
  const float maxWidth = style.wrap && style.rect.width > 0 ? style.rect.width : 1e30f;
  std::size_t start = 0;
  std::size_t lastSpace = std::string::npos;
  float width = 0;
  for (std::size_t i = 0; i < codepoints_.size(); ++i) {
    std::uint32_t codepoint = codepoints_[i];
    if (codepoint == '\n') {
      lineStarts_.push_back(start);
      lineWidths_.push_back(width);
      start = i + 1;
      width = 0;
      lastSpace = std::string::npos;
      continue;
    }
    float step = advance(codepoint);
    // With advances of 10 and a limit of 35, "aa bb" breaks at the first b, since 30 + 10 > 35:
    // the first line keeps width 20 and the next starts at index 3. A space never triggers a
    // break, and a word with no space before it on its line runs over the edge.
    if (codepoint != ' ' && width + step > maxWidth && lastSpace != std::string::npos) {
      float kept = 0;
      // The width is summed again without the breaking space, so centred and right-aligned lines
      // are not shifted by it.
      for (std::size_t k = start; k < lastSpace; ++k) kept += advance(codepoints_[k]);
      lineStarts_.push_back(start);
      lineWidths_.push_back(kept);
      start = lastSpace + 1;
      width = 0;
      for (std::size_t k = start; k < i; ++k) width += advance(codepoints_[k]);
      lastSpace = std::string::npos;
    }
    if (codepoint == ' ') lastSpace = i;
    width += step;
  }
  // The last line is always added, even for empty text, so lineCount is at least 1 and lineCount -
  // 1 below cannot wrap around.
  lineStarts_.push_back(start);
  lineWidths_.push_back(width);

  const std::size_t lineCount = lineStarts_.size();
  const float lineHeight = entry->ascent - entry->descent + entry->lineGap;
  // The gap counts between lines but not after the last. With ascent 15, descent -4 and gap 1,
  // three lines take 20 * 2 + 19 = 59 pixels.
  const float blockHeight = lineHeight * (lineCount - 1) + entry->ascent - entry->descent;
  const engine::ScreenRect& rect = style.rect;
  float blockTop = rect.y + rect.height;
  if (style.alignY == engine::TextAlignY::Middle) blockTop = rect.y + (rect.height + blockHeight) / 2;
  if (style.alignY == engine::TextAlignY::Bottom) blockTop = rect.y + blockHeight;
  for (std::size_t line = 0; line < lineCount; ++line) {
    std::size_t end = line + 1 < lineCount ? lineStarts_[line + 1] : codepoints_.size();
    float lineWidth = lineWidths_[line];
    float x = rect.x;
    if (style.alignX == engine::TextAlignX::Center) x = rect.x + (rect.width - lineWidth) / 2;
    if (style.alignX == engine::TextAlignX::Right) x = rect.x + rect.width - lineWidth;
    // Whole-pixel starts keep glyphs, rasterised for exactly this size, lined up with the screen's
    // pixels.
    x = std::round(x);
    float baseline = std::round(blockTop - entry->ascent - lineHeight * line);
    float penY = 0;
    for (std::size_t i = lineStarts_[line]; i < end; ++i) {
      std::uint32_t codepoint = codepoints_[i];
      if (codepoint == '\n') continue;
      auto* glyph = static_cast<const stbtt_packedchar*>(GlyphOf(*entry, codepoint));
      int index = static_cast<int>(glyph - entry->chars.data());
      stbtt_aligned_quad q;
      stbtt_GetPackedQuad(entry->chars.data(), kAtlasSize, kAtlasSize, index, &x, &penY, &q, 1);
      if (codepoint == ' ' || q.x1 <= q.x0) continue;
      // stb_truetype measures y downwards from the baseline while the screen here runs upwards, so
      // both y and v swap ends. With a baseline of 100, y0 of -12 and y1 of 3 become a quad from
      // 97 to 112.
      out.push_back({q.x0, baseline - q.y1, q.x1, baseline - q.y0, q.s0, q.t1, q.s1, q.t0});
    }
  }
}

}  // namespace app
