/*
 * Turns a sprite name into a drawable look by lower-casing it and trying a fixed table of word
 * lists from top to bottom. The first rule with a word found anywhere in the name supplies a copy
 * of its prebuilt look. Names that are empty or match nothing get a plain rounded rectangle tinted
 * by the element's colour.
 */
#include "backends/gl/sprite_looks.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace eng {

namespace {

struct Rule {
  const char* words;  // '|'-separated words, matched anywhere in the lower-cased name
  SpriteLook look;
};

SpriteLook Shape(SpriteShape s, uint32_t glyph = 0) {
  SpriteLook l;
  l.shape = s;
  l.glyph = glyph;
  return l;
}
SpriteLook Symbol(uint32_t glyph, Color c = {1, 1, 1, 1}) {
  SpriteLook l;
  l.shape = SpriteShape::None;
  l.glyph = glyph;
  l.glyphColor = c;
  // With no shape behind it, the glyph takes nearly the full height instead of the default 0.62.
  l.glyphScale = 0.95f;
  return l;
}
SpriteLook Coin() {
  SpriteLook l = Shape(SpriteShape::Circle, '$');
  l.tintShape = false;
  l.shapeColor = {1.0f, 0.8f, 0.25f, 1};
  l.glyphColor = {0.6f, 0.38f, 0.05f, 1};
  return l;
}
SpriteLook Note() {
  SpriteLook l = Shape(SpriteShape::RoundRect);
  l.banknote = true;
  l.tintShape = false;
  l.shapeColor = {0.55f, 0.82f, 0.55f, 1};
  return l;
}

// Order decides when a name holds words from several rules: "MusicToggle" stops at the music row
// and gets a circle with 0x266B, not the pill further down.
const Rule kRules[] = {
    {"billete|bill", Note()},
    {"coin|moneda|dinero|money|cash|gema|gem", Coin()},
    {"star|estrella", Symbol(0x2605, {1.0f, 0.82f, 0.2f, 1})},
    {"heart|corazon", Symbol(0x2665, {1.0f, 0.42f, 0.5f, 1})},
    {"check|tick|listo", Shape(SpriteShape::Circle, 0x2713)},
    {"lock|candado|bloque", Shape(SpriteShape::RoundRect, 0x2716)},
    {"key|llave", Shape(SpriteShape::Circle, 0x26B7)},
    {"music|musica", Shape(SpriteShape::Circle, 0x266B)},
    {"sound|sonido|audio", Shape(SpriteShape::Circle, 0x266A)},
    {"video|play|anuncio|reward", Shape(SpriteShape::RoundRect, 0x25B6)},
    {"gear|settings|config|ajuste", Shape(SpriteShape::Circle, 0x2699)},
    {"close|cerrar", Shape(SpriteShape::Circle, 0x2715)},
    {"arrow|flecha|next|siguiente", Shape(SpriteShape::Circle, 0x279C)},
    {"hand|mano|finger|dedo", Symbol(0x261D, {1.0f, 0.93f, 0.85f, 1})},
    {"tijera|scissor|corte", Shape(SpriteShape::Circle, 0x2702)},
    {"gift|regalo|cofre|chest|caja", Shape(SpriteShape::RoundRect, 0x2756)},
    {"ring|anillo|aro", Shape(SpriteShape::Ring)},
    {"circle|circulo|round|radial|progress|dot|punto|knob|handle", Shape(SpriteShape::Circle)},
    {"pill|toggle|switch", Shape(SpriteShape::Pill)},
};

bool HasWord(const std::string& name, const char* words) {
  std::string_view w(words);
  while (!w.empty()) {
    const size_t bar = w.find('|');
    const std::string_view one = w.substr(0, bar);
    // An empty word, as in "a||b", is skipped because find would report it in every name.
    if (!one.empty() && name.find(one) != std::string::npos) return true;
    if (bar == std::string_view::npos) break;
    w.remove_prefix(bar + 1);
  }
  return false;
}

}  // namespace

SpriteLook LookForSprite(std::string_view name) {
  if (name.empty()) return Shape(SpriteShape::RoundRect);
  std::string lower(name);
  // std::tolower needs a value that fits unsigned char; a plain char may be negative for non-ASCII
  // bytes.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const Rule& r : kRules)
    if (HasWord(lower, r.words)) return r.look;
  return Shape(SpriteShape::RoundRect);
}

}  // namespace eng
