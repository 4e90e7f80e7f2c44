// Links in rich text: the tags, the drawn text, and the character under a screen point laid
// out the way the renderer lays a text element out (lines at '\n', a text too big for its box
// made smaller until it fits, then aligned in the box).
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_module.h"
#include "platform/ui.h"

namespace eng {

namespace {

// Turns rich text with link tags into the string that is drawn and a list of link ranges, and
// finds which character lies under a screen point. One tag walker feeds both the plain text and
// the ranges, so the offsets from RichTextLinks and TextCharacterAt index the same plain string.
// The hit test takes the element's box from the UI module's layout, undoes its rotation, repeats
// the shrinking to fit, then measures along the line. Widths and heights come from one shared set
// of measures, with an estimate for whichever is not installed.
TextMeasures& Measures() {
  static TextMeasures m;
  return m;
}

// Needs i < s.size(). Bytes of the form 10xxxxxx continue a UTF-8 character, so they are skipped;
// the result is at least i + 1, which keeps the callers' loops moving even on malformed text.
size_t NextCharEnd(std::string_view s, size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

// The interface font's proportions, for runs with no renderer.
float Width(std::string_view line, float px) {
  if (Measures().lineWidth) return Measures().lineWidth(line, px);
  float n = 0;
  // Counts characters, not bytes: "né" is three bytes but two characters, so at 10 px it is 12 px
  // wide.
  for (size_t i = 0; i < line.size(); i = NextCharEnd(line, i)) n += 1;
  return n * 0.6f * px;
}
float LineHeight(float px) { return Measures().lineHeight ? Measures().lineHeight(px) : 1.164f * px; }

constexpr std::string_view kOpen = "<link=";
constexpr std::string_view kClose = "</link>";

// Walks the rich text: calls `plain` with each drawn piece and `link` at each link start/end.
template <class Plain, class Start, class End>
void Walk(std::string_view s, Plain plain, Start start, End end) {
  size_t i = 0;
  while (i < s.size()) {
    // An opening tag with no '>' after it is not a tag: it falls through and is drawn as text.
    if (s.compare(i, kOpen.size(), kOpen) == 0) {
      const size_t close = s.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view id = s.substr(i + kOpen.size(), close - i - kOpen.size());
        // The quotes go only when both ends match; the length test keeps a lone quote from being
        // taken for a pair.
        if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'') && id.back() == id.front())
          id = id.substr(1, id.size() - 2);
        start(id);
        i = close + 1;
        continue;
      }
    }
    if (s.compare(i, kClose.size(), kClose) == 0) {
      end();
      i += kClose.size();
      continue;
    }
    // The search starts one past i, so a '<' that opens no link tag is drawn and the walk still
    // advances. "a<b>c" comes out as "a" and "<b>c": other tags stay in the text.
    const size_t next = std::min(s.find('<', i + 1), s.size());
    plain(s.substr(i, next - i));
    i = next;
  }
}

}  // namespace

void SetTextMeasures(TextMeasures m) { Measures() = std::move(m); }

std::string RichTextPlain(std::string_view rich) {
  std::string out;
  Walk(rich, [&](std::string_view p) { out += p; }, [](std::string_view) {}, [] {});
  return out;
}

// Ranges are byte offsets into the plain text with the end left out: "ab<link=x>cd</link>" gives
// id x from 2 to 4.
std::vector<TextLink> RichTextLinks(std::string_view rich) {
  std::vector<TextLink> links;
  int at = 0;
  bool open = false;
  Walk(
      rich, [&](std::string_view p) { at += static_cast<int>(p.size()); },
      [&](std::string_view id) {
        // Links do not nest: a new opening tag ends the one before it. A closing tag with none
        // open is ignored, and a link left open runs to the end of the text.
        if (open) links.back().end = at;
        links.push_back({std::string(id), at, at});
        open = true;
      },
      [&] {
        if (open) links.back().end = at;
        open = false;
      });
  if (open) links.back().end = at;
  return links;
}

int TextCharacterAt(Text* text, Vec2 screen) {
  UiModule* m = UiModule::Current();
  if (!m || !text || !text->isActiveAndEnabled()) return -1;
  // Layout rebuilds the node list that n points into, so no other layout may run while n is in
  // use.
  m->Layout();
  const UiNode* n = m->FindNode(text->gameObject());
  if (!n || n->worldSpace) return -1;
  // The box as the renderer takes it: unrotated about its centre.
  const float w = glm::length(n->corners[1] - n->corners[0]);
  const float h = glm::length(n->corners[3] - n->corners[0]);
  const Vec2 c = (n->corners[0] + n->corners[2]) * 0.5f;
  Vec2 p = screen - c;
  if (n->rotationDeg != 0) {
    // Turning the point by the opposite angle about the centre lets the rest work with an upright
    // box.
    const float a = -n->rotationDeg * 3.14159265f / 180.0f;
    p = Vec2(p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a));
  }
  p += c;
  const float rx = c.x - w * 0.5f, ry = c.y - h * 0.5f;

  const std::string plain = RichTextPlain(text->text);
  std::vector<std::pair<size_t, size_t>> lines;  // start, length
  // There is at least one line, even for empty text, so lines.size() - 1 below cannot wrap; "a\n"
  // gives two lines, the second empty.
  for (size_t i = 0;;) {
    const size_t nl = plain.find('\n', i);
    lines.push_back({i, (nl == std::string::npos ? plain.size() : nl) - i});
    if (nl == std::string::npos) break;
    i = nl + 1;
  }
  auto line = [&](size_t k) { return std::string_view(plain).substr(lines[k].first, lines[k].second); };
  float px = text->fontSize * n->scaleFactor * n->scale;
  if (px <= 0) return -1;
  for (int tries = 0; tries < 8 && w > 0 && h > 0; ++tries) {
    float widest = 0;
    for (size_t k = 0; k < lines.size(); ++k) widest = std::max(widest, Width(line(k), px));
    const float tall = LineHeight(px) * static_cast<float>(lines.size());
    const float fit = std::min(w / std::max(widest, 1e-3f), h * 1.25f / std::max(tall, 1e-3f));
    if (fit >= 0.999f) break;
    px *= std::max(0.5f, fit * 0.98f);
  }
  const float lineH = LineHeight(px);
  const float blockH = lineH * static_cast<float>(lines.size());
  const TextAnchor a = text->alignment;
  const bool top = a == TextAnchor::UpperLeft || a == TextAnchor::UpperCenter || a == TextAnchor::UpperRight;
  const bool bottom = a == TextAnchor::LowerLeft || a == TextAnchor::LowerCenter || a == TextAnchor::LowerRight;
  const bool left = a == TextAnchor::UpperLeft || a == TextAnchor::MiddleLeft || a == TextAnchor::LowerLeft;
  const bool right = a == TextAnchor::UpperRight || a == TextAnchor::MiddleRight || a == TextAnchor::LowerRight;
  // Screen y grows upward here, so the top of the block is its largest y and lines count down from
  // it.
  const float blockTop = top ? ry + h : bottom ? ry + blockH : ry + h * 0.5f + blockH * 0.5f;
  // Line k spans from its baseline's ascent above down to the next line's.
  const float fromTop = blockTop - p.y;
  if (fromTop < 0 || fromTop >= blockH) return -1;
  const size_t k = std::min(lines.size() - 1, static_cast<size_t>(fromTop / lineH));
  const std::string_view l = line(k);
  const float lw = Width(l, px);
  // Each line is aligned by its own width, not by that of the widest line.
  const float x0 = left ? rx : right ? rx + w - lw : rx + (w - lw) * 0.5f;
  if (p.x < x0 || p.x >= x0 + lw) return -1;
  for (size_t i = 0; i < l.size();) {
    const size_t e = NextCharEnd(l, i);
    // Measures the whole prefix instead of adding up single characters, so spacing between
    // neighbours counts as the installed measure has it. The first character whose right edge lies
    // beyond the point is the hit.
    if (p.x < x0 + Width(l.substr(0, e), px)) return static_cast<int>(lines[k].first + i);
    i = e;
  }
  return -1;
}

}  // namespace eng
