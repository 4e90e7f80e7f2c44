// The game window: an SDL2 window with an OpenGL ES 3.0 context (desktop GL 3.3 core when ES
// is refused), portrait 540x960 by default and resizable. Works on a desktop, under Xvfb, and
// with no display at all through SDL's offscreen video driver (EGL).
//
// Window events become the game's input: the left mouse button is the primary touch, the right
// one the secondary button (positions in game-screen pixels, bottom-left origin, see
// viewport.h); focus changes become application focus changes; closing the window asks the
// run loop to quit.
#pragma once

#include <functional>
#include <string>

#include "backends/sdl/viewport.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

class World;
class InputState;

struct WindowConfig {
  std::string title = "Trimvale";
  int width = 540;
  int height = 960;
  bool hidden = false;         // no window on screen (tests, screenshots)
  bool forceOffscreen = false; // use SDL's offscreen driver even when a display exists
  bool vsync = true;
  bool desktopGl = false;      // ask for desktop GL 3.3 core first (drivers with a poor ES)
  // Open portrait at the largest 9:16 size that fits the display's usable area (width and
  // height are then only the size where no display can tell).
  bool fitDisplay = false;
};

// The largest 9:16 window (its inside) that fits a usable area of w x h, leaving `frame`
// pixels for the window's title bar and borders; at least a quarter of 540 x 960.
void FitPortraitWindow(int usableWidth, int usableHeight, int frame, int& width, int& height);

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window and its GL context and makes it current. On failure returns false and
  // error() says why in one line.
  bool Open(const WindowConfig& config);
  void Close();
  bool isOpen() const { return context_ != nullptr; }

  // Handles every pending window event: pointer changes go to `input` (may be null), focus
  // changes to `world` (may be null). Returns false once the window has been closed.
  bool PumpEvents(InputState* input, World* world);
  void Swap();
  // Resizes the window (and the drawable) as a user dragging its border would.
  void Resize(int width, int height);

  // Drawable size in pixels and the game picture inside it.
  int drawableWidth() const { return drawableW_; }
  int drawableHeight() const { return drawableH_; }
  const GameViewport& viewport() const { return viewport_; }

  // The window has the input focus (as far as its events have said; true at start).
  bool hasFocus() const { return focused_; }

  bool isGles() const { return gles_; }
  bool vsyncActive() const { return vsyncActive_; }
  const std::string& glVersion() const { return glVersion_; }
  const std::string& videoDriver() const { return videoDriver_; }
  const std::string& error() const { return error_; }

  // The window's picture was lost or changed shape (exposed, resized, restored) since the last
  // call: it must be drawn again even if the game's picture did not change.
  bool TakeRedrawRequest() {
    const bool r = redraw_;
    redraw_ = false;
    return r;
  }

  // Maps a window point (SDL mouse coordinates) to game-screen pixels; false on a bar.
  bool WindowPointToGame(int x, int y, Vec2& out) const;

  // Sees every press first (button, game-screen position); returning true keeps it from the
  // game (an overlay over the game takes its own touches). Releases of presses the game got
  // always reach it.
  std::function<bool(int button, Vec2 position)> pressFilter;

  // Applies one SDL event (exposed so tests can feed synthetic events).
  void HandleEvent(const SDL_Event& e, InputState* input, World* world);

 private:
  bool CreateWithContext(const WindowConfig& config, bool gles);
  void UpdateSize(InputState* input);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool ownsVideo_ = false;
  bool gles_ = true;
  bool vsyncActive_ = false;
  bool quit_ = false;
  bool redraw_ = true;
  bool focused_ = true;
  int cursorShown_ = -1;  // what SDL was last told (-1 = not yet)
  bool pressed_[2] = {false, false};  // a press began inside the picture and is still held
  int drawableW_ = 0, drawableH_ = 0;
  GameViewport viewport_;
  std::string glVersion_, videoDriver_, error_;
};

}  // namespace eng
