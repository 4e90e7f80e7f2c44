// What a sprite name looks like. The game has no image files yet, so sprites and icons are
// drawn from simple shapes and font glyphs: a name is matched by the words in it ("IconoDinero"
// contains "dinero": a gold coin with a "$"), and anything unknown is a soft rounded card in
// the element's colour.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/math.h"

namespace eng {

enum class SpriteShape { None, RoundRect, Circle, Ring, Pill };

struct SpriteLook {
  SpriteShape shape = SpriteShape::RoundRect;
  uint32_t glyph = 0;              // 0 = no symbol on top
  Color glyphColor{1, 1, 1, 1};    // multiplied by the element's alpha
  float glyphScale = 0.62f;        // symbol height relative to the shape
  bool tintShape = true;           // the element's colour tints the shape
  Color shapeColor{1, 1, 1, 1};    // used when the shape keeps its own colour
  bool banknote = false;           // a bill: green note with a paler centre
};

SpriteLook LookForSprite(std::string_view name);

}  // namespace eng
