// Where the game picture sits in the window.
//
// The game is authored for a portrait 9:16 phone screen (1080x1920 reference). In a window of
// any other shape the picture is letterboxed: the largest 9:16 rectangle that fits is centred
// and the bars around it are painted in the background colour. The game's "screen" is that
// rectangle: Screen::width()/height() are its size in window pixels, pointer positions are in
// its pixels with (0, 0) at its bottom-left corner, and the camera's aspect is always 9:16, so
// nothing the level author placed near an edge is ever cut off or stretched.
#pragma once

#include "platform/math.h"

namespace eng {

struct GameViewport {
  int x = 0, y = 0;          // bottom-left corner in the drawable (GL convention)
  int width = 1, height = 1;
};

// The largest rectangle of `aspect` (width / height) centred in a drawable of w x h pixels.
GameViewport FitViewport(int drawableWidth, int drawableHeight, float aspect = 9.0f / 16.0f);

// A point in drawable pixels with a top-left origin (as window events report it, already
// scaled from window points to pixels) mapped to game-screen pixels with a bottom-left origin.
// Returns false when the point lies outside the game picture (on a bar); `out` is then the
// nearest point of the picture, which is what a drag that wanders onto a bar should follow.
bool DrawableToGame(Vec2 topLeftPixels, int drawableHeight, const GameViewport& vp, Vec2& out);

}  // namespace eng
