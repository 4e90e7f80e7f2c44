// Text for the renderer: DejaVu Sans glyphs as signed-distance fields in one atlas texture, so
// a single atlas draws crisp text at every size (a 24 px label and a 140 px price alike), and
// the layout of a text run into glyph quads (line breaks, word wrap, alignment, kerning).
//
// Glyphs are made on first use, the first time a text shows them; the rest of the printable
// ASCII set a few at a time after that (WarmUp), so that a new text seldom has to wait. The atlas image lives on the CPU; the renderer uploads the rows
// that changed (dirtyRows) before drawing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"

namespace eng {

class FontAtlas {
 public:
  static constexpr int kAtlasSize = 1024;
  static constexpr float kBasePixels = 40.0f;  // glyphs are rendered at this em size
  static constexpr int kPadding = 5;           // distance-field margin around each glyph

  // The system font path, or "" when none is found.
  static std::string FindFontFile();

  // Loads the font; false (with error()) when the file is missing or unreadable.
  bool Load(const std::string& path);
  bool loaded() const { return !fontData_.empty(); }
  const std::string& error() const { return error_; }

  // One glyph quad of a laid-out text: a rectangle in the text's units and its atlas corners.
  struct Quad {
    float x0, y0, x1, y1;  // y up
    float u0, v0, u1, v1;
  };
  // Lays `text` (UTF-8) out inside `rect` at `pixelSize` (an em size): lines split at '\n'
  // and, when `wrap`, between words that would overflow the width; a text that still does not
  // fit the box is made smaller until it does. Appends quads to `out`.
  void Layout(std::string_view text, const UiRect& rect, float pixelSize, TextAlignH h,
              TextAlignV v, bool wrap, std::vector<Quad>& out);
  // The lines `text` breaks into at `pixelSize` in a box `width` wide.
  std::vector<std::string_view> BreakLines(std::string_view text, float width, float pixelSize, bool wrap);
  float LineHeight(float pixelSize) const;
  // Width of one line of text at `pixelSize`.
  float MeasureLine(std::string_view text, float pixelSize);

  // The atlas (R8, kAtlasSize squared, row 0 at v = 0) and the rows written since the last
  // MarkUploaded.
  const std::vector<uint8_t>& pixels() const { return atlas_; }
  bool dirty() const { return dirtyY1_ > dirtyY0_; }
  int dirtyY0() const { return dirtyY0_; }
  int dirtyY1() const { return dirtyY1_; }
  void MarkUploaded() { dirtyY0_ = dirtyY1_ = 0; }

  // Exposed for tests: the glyph for a code point exists in the atlas after this.
  bool EnsureGlyph(uint32_t codepoint);
  // Makes up to `count` printable ASCII glyphs not made yet.
  void WarmUp(int count);

 private:
  struct Glyph {
    float advance = 0;       // at kBasePixels
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad offsets from the pen at kBasePixels, y up
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool hasBitmap = false;
    int index = 0;           // font glyph index (kerning)
  };
  const Glyph* GetGlyph(uint32_t cp);
  float Kern(int glyphA, int glyphB) const;

  std::vector<unsigned char> fontData_;
  std::vector<unsigned char> info_;  // stbtt_fontinfo storage
  float scale_ = 1, ascent_ = 0, descent_ = 0, lineGap_ = 0;
  std::unordered_map<uint32_t, Glyph> glyphs_;
  std::vector<uint8_t> atlas_;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  uint32_t warmed_ = 32;  // WarmUp has looked at the code points below this
  int dirtyY0_ = 0, dirtyY1_ = 0;
  std::string error_;
};

// Decodes the next UTF-8 code point of `s` at `i` (advancing it); bad bytes read as U+FFFD.
uint32_t NextCodepoint(std::string_view s, size_t& i);

}  // namespace eng
