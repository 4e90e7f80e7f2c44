#include "backends/gl/font_atlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace eng {

uint32_t NextCodepoint(std::string_view s, size_t& i) {
  const auto c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

std::string FontAtlas::FindFontFile() {
  const char* candidates[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/TTF/DejaVuSans.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans.ttf",
  };
  for (const char* p : candidates)
    if (std::ifstream(p).good()) return p;
  return "";
}

bool FontAtlas::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error_ = "font not found at " + path + " (install fonts-dejavu-core)";
    return false;
  }
  fontData_.assign(std::istreambuf_iterator<char>(in), {});
  info_.resize(sizeof(stbtt_fontinfo));
  auto* info = reinterpret_cast<stbtt_fontinfo*>(info_.data());
  if (fontData_.empty() || !stbtt_InitFont(info, fontData_.data(), stbtt_GetFontOffsetForIndex(fontData_.data(), 0))) {
    error_ = "could not read the font " + path;
    fontData_.clear();
    return false;
  }
  // Sizes are em sizes, as text sizes usually are (a 48 px text has 48 px between em lines).
  scale_ = stbtt_ScaleForMappingEmToPixels(info, kBasePixels);
  int a, d, g;
  stbtt_GetFontVMetrics(info, &a, &d, &g);
  ascent_ = a * scale_;
  descent_ = d * scale_;
  lineGap_ = g * scale_;
  atlas_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  glyphs_.clear();
  penX_ = penY_ = 1;
  rowHeight_ = 0;
  warmed_ = 32;
  // Glyphs are made when first shown (each takes about a millisecond): making the whole
  // printable set here would hold up the first frame by a tenth of a second. WarmUp makes the
  // rest a few at a time afterwards.
  return true;
}

void FontAtlas::WarmUp(int count) {
  if (!loaded()) return;
  for (; warmed_ < 127 && count > 0; ++warmed_)
    if (!glyphs_.count(warmed_)) {
      GetGlyph(warmed_);
      --count;
    }
}

bool FontAtlas::EnsureGlyph(uint32_t cp) { return GetGlyph(cp) != nullptr; }

const FontAtlas::Glyph* FontAtlas::GetGlyph(uint32_t cp) {
  if (!loaded()) return nullptr;
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return &it->second;
  auto* info = reinterpret_cast<stbtt_fontinfo*>(info_.data());
  const int index = stbtt_FindGlyphIndex(info, static_cast<int>(cp));
  if (index == 0 && cp != 0xFFFD && cp != '?') {
    // Not in the font: show a question mark rather than nothing.
    const Glyph* q = GetGlyph('?');
    if (!q) return nullptr;
    return &glyphs_.emplace(cp, *q).first->second;
  }
  Glyph g;
  g.index = index;
  int adv, lsb;
  stbtt_GetGlyphHMetrics(info, index, &adv, &lsb);
  g.advance = adv * scale_;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  const float distScale = 128.0f / kPadding;
  unsigned char* sdf = stbtt_GetGlyphSDF(info, scale_, index, kPadding, 128, distScale, &w, &h, &xoff, &yoff);
  if (sdf && w > 0 && h > 0) {
    if (penX_ + w + 1 > kAtlasSize) {
      penX_ = 1;
      penY_ += rowHeight_ + 1;
      rowHeight_ = 0;
    }
    if (penY_ + h + 1 > kAtlasSize) {
      // The atlas is full (thousands of distinct characters): start over with what is needed.
      stbtt_FreeSDF(sdf, nullptr);
      std::fill(atlas_.begin(), atlas_.end(), 0);
      glyphs_.clear();
      penX_ = penY_ = 1;
      rowHeight_ = 0;
      dirtyY0_ = 0;
      dirtyY1_ = kAtlasSize;
      return GetGlyph(cp);
    }
    // Atlas row 0 is v = 0 and the bitmap's first row is the glyph's top: store it flipped so
    // the atlas reads upright with y up.
    for (int y = 0; y < h; ++y)
      std::memcpy(&atlas_[static_cast<size_t>(penY_ + (h - 1 - y)) * kAtlasSize + penX_], sdf + y * w, w);
    stbtt_FreeSDF(sdf, nullptr);
    g.hasBitmap = true;
    g.x0 = static_cast<float>(xoff);
    g.x1 = static_cast<float>(xoff + w);
    g.y1 = static_cast<float>(-yoff);      // top above the baseline
    g.y0 = static_cast<float>(-yoff - h);  // bottom
    g.u0 = static_cast<float>(penX_) / kAtlasSize;
    g.u1 = static_cast<float>(penX_ + w) / kAtlasSize;
    g.v0 = static_cast<float>(penY_) / kAtlasSize;
    g.v1 = static_cast<float>(penY_ + h) / kAtlasSize;
    if (dirtyY1_ <= dirtyY0_) {
      dirtyY0_ = penY_;
      dirtyY1_ = penY_ + h;
    } else {
      dirtyY0_ = std::min(dirtyY0_, penY_);
      dirtyY1_ = std::max(dirtyY1_, penY_ + h);
    }
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
  } else if (sdf) {
    stbtt_FreeSDF(sdf, nullptr);
  }
  return &glyphs_.emplace(cp, g).first->second;
}

float FontAtlas::Kern(int a, int b) const {
  if (a <= 0 || b <= 0) return 0;
  auto* info = reinterpret_cast<const stbtt_fontinfo*>(info_.data());
  return stbtt_GetGlyphKernAdvance(info, a, b) * scale_;
}

float FontAtlas::MeasureLine(std::string_view text, float px) {
  float w = 0;
  int prev = 0;  // glyph index, not a pointer: a full atlas restarts the glyph table
  for (size_t i = 0; i < text.size();) {
    const Glyph* g = GetGlyph(NextCodepoint(text, i));
    if (!g) continue;
    w += g->advance + Kern(prev, g->index);
    prev = g->index;
  }
  return w * px / kBasePixels;
}

std::vector<std::string_view> FontAtlas::BreakLines(std::string_view text, float width, float px, bool wrap) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!wrap || width <= 0 || MeasureLine(para, px) <= width) {
      lines.push_back(para);
    } else {
      // Greedy word wrap; a single word wider than the box stays whole.
      size_t ls = 0, lastSpace = std::string_view::npos;
      for (size_t i = 0; i <= para.size(); ++i) {
        if (i == para.size() || para[i] == ' ') {
          if (MeasureLine(para.substr(ls, i - ls), px) > width && lastSpace != std::string_view::npos && lastSpace > ls) {
            lines.push_back(para.substr(ls, lastSpace - ls));
            ls = lastSpace + 1;
          }
          lastSpace = i;
        }
      }
      lines.push_back(para.substr(ls));
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

float FontAtlas::LineHeight(float px) const { return (ascent_ - descent_ + lineGap_) * px / kBasePixels; }

void FontAtlas::Layout(std::string_view text, const UiRect& rect, float px, TextAlignH h,
                       TextAlignV v, bool wrap, std::vector<Quad>& out) {
  if (!loaded() || px <= 0) return;
  // 1. Break into lines; a text too big for its box is made smaller until it fits (a long
  // name on a small button stays inside the button).
  // A line only a little too wide is made a little smaller rather than broken in two.
  if (wrap && rect.w > 0) {
    float widest = 0;
    for (std::string_view l : BreakLines(text, rect.w, px, false)) widest = std::max(widest, MeasureLine(l, px));
    if (widest * 0.8f <= rect.w) wrap = false;
  }
  std::vector<std::string_view> lines = BreakLines(text, rect.w, px, wrap);
  for (int tries = 0; tries < 8 && rect.w > 0 && rect.h > 0; ++tries) {
    float widest = 0;
    for (std::string_view l : lines) widest = std::max(widest, MeasureLine(l, px));
    const float tall = LineHeight(px) * static_cast<float>(lines.size()) - lineGap_ * px / kBasePixels;
    // Line spacing may spill a little past a tight box; width may not.
    const float fit = std::min(rect.w / std::max(widest, 1e-3f), rect.h * 1.25f / std::max(tall, 1e-3f));
    if (fit >= 0.999f) break;
    px *= std::max(0.5f, fit * 0.98f);
    lines = BreakLines(text, rect.w, px, wrap);
  }
  const float k = px / kBasePixels;
  // 2. Place them.
  const float lineH = (ascent_ - descent_ + lineGap_) * k;
  const float blockH = lineH * static_cast<float>(lines.size()) - lineGap_ * k;
  float top;
  switch (v) {
    case TextAlignV::Top: top = rect.y + rect.h; break;
    case TextAlignV::Bottom: top = rect.y + blockH; break;
    default: top = rect.y + rect.h * 0.5f + blockH * 0.5f; break;
  }
  float baseline = top - ascent_ * k;
  for (std::string_view line : lines) {
    const float w = MeasureLine(line, px);
    float x = h == TextAlignH::Left ? rect.x : h == TextAlignH::Right ? rect.x + rect.w - w : rect.x + (rect.w - w) * 0.5f;
    int prev = 0;  // glyph index, not a pointer: a full atlas restarts the glyph table
    for (size_t i = 0; i < line.size();) {
      const Glyph* g = GetGlyph(NextCodepoint(line, i));
      if (!g) continue;
      x += Kern(prev, g->index) * k;
      if (g->hasBitmap)
        out.push_back({x + g->x0 * k, baseline + g->y0 * k, x + g->x1 * k, baseline + g->y1 * k, g->u0, g->v0, g->u1, g->v1});
      x += g->advance * k;
      prev = g->index;
    }
    baseline -= lineH;
  }
}

}  // namespace eng
