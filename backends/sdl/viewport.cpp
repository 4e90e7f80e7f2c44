/*
 * Letterbox arithmetic: one function picks the centred picture for a drawable, the other maps
 * top-left pixel points into it.
 */
#include "backends/sdl/viewport.h"

#include <algorithm>
#include <cmath>

namespace eng {

GameViewport FitViewport(int dw, int dh, float aspect) {
  dw = std::max(dw, 1);
  dh = std::max(dh, 1);
  GameViewport vp;
  // Too wide, so the height rules: 1920 x 1080 gives 607.5, rounded to 608 wide, with x = 656.
  if (static_cast<float>(dw) / static_cast<float>(dh) > aspect) {
    vp.height = dh;
    vp.width = std::max(1, static_cast<int>(std::lround(dh * aspect)));
  } else {
    vp.width = dw;
    vp.height = std::max(1, static_cast<int>(std::lround(dw / aspect)));
  }
  vp.x = (dw - vp.width) / 2;
  vp.y = (dh - vp.height) / 2;
  return vp;
}

bool DrawableToGame(Vec2 p, int drawableHeight, const GameViewport& vp, Vec2& out) {
  const float gx = p.x - static_cast<float>(vp.x);
  const float gy = (static_cast<float>(drawableHeight) - p.y) - static_cast<float>(vp.y);
  const float w = static_cast<float>(vp.width), h = static_cast<float>(vp.height);
  // Tested before clamping: gx equal to w is outside, yet out may hold w.
  const bool inside = gx >= 0 && gy >= 0 && gx < w && gy < h;
  out = Vec2(std::clamp(gx, 0.0f, w), std::clamp(gy, 0.0f, h));
  return inside;
}

}  // namespace eng
