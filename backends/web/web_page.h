// The game in a browser page: a WebGL2 context on the page's canvas, and the page's events
// as the game's input.
//
// - The canvas fills the page; its drawing buffer follows its size on screen times the
//   device's pixel ratio, and the game's 9:16 picture is letterboxed inside it.
// - Touch is the pointer: the first finger down is the touch until it is lifted; any other
//   finger is ignored. A mouse works the same way on a desktop browser. Every touch and
//   mouse event on the canvas is taken (the page neither scrolls nor zooms under a drag).
// - The page hidden or the window blurred is the game losing the focus (as leaving the app
//   is on a phone), shown or focused again gaining it.
#pragma once

#include <functional>
#include <string>

#include "backends/sdl/viewport.h"

namespace eng {

class World;
class InputState;

class WebPage {
 public:
  // Creates the WebGL2 context on "#canvas" and starts listening. False with error() set when
  // the browser gives no WebGL2.
  bool Open();
  // Where input and focus changes go (either may be null).
  void Attach(InputState* input, World* world);

  // Follows the canvas's size on screen; call once a frame before drawing.
  void UpdateSize();
  int drawableWidth() const { return drawableW_; }
  int drawableHeight() const { return drawableH_; }
  const GameViewport& viewport() const { return viewport_; }
  // The picture must be drawn again (resized, shown again) though the game's did not change.
  bool TakeRedrawRequest() {
    const bool r = redraw_;
    redraw_ = false;
    return r;
  }
  const std::string& error() const { return error_; }
  // A point of the game screen (pixels, bottom-left origin) in the canvas's CSS pixels
  // (top-left origin), as a page script would touch it.
  Vec2 GameToCss(Vec2 game) const;

  // Sees every press first (game-screen position); returning true keeps it from the game
  // (the rewarded-video stand-in takes its own touches).
  std::function<bool(Vec2)> pressFilter;

  // For the page's event handlers.
  void OnPointer(int phase, double cssX, double cssY);  // 0 down, 1 move, 2 up
  void OnFocus(bool focused);
  void RequestRedraw() { redraw_ = true; }
  int& touchId() { return touchId_; }
  bool& mouseDown() { return mouseDown_; }

 private:
  bool ToGame(double cssX, double cssY, Vec2& out) const;

  InputState* input_ = nullptr;
  World* world_ = nullptr;
  int drawableW_ = 1, drawableH_ = 1;
  double cssW_ = 1, cssH_ = 1;
  GameViewport viewport_;
  bool redraw_ = true;
  bool focused_ = true;
  bool pressed_ = false;
  int touchId_ = -1;      // the finger that is the pointer, -1 when none
  bool mouseDown_ = false;
  std::string error_;
};

}  // namespace eng
