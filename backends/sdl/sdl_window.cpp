#include "backends/sdl/sdl_window.h"

#include <SDL2/SDL.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/input_state.h"
#include "engine/world.h"

namespace eng {

namespace {

bool NoDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  return (!x || !*x) && (!wl || !*wl);
}

// Starts SDL video. With no display (or when asked) the offscreen driver is used: it makes GL
// contexts through EGL, so the game still renders and takes screenshots.
bool StartVideo(bool offscreen, std::string& error) {
  if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  else if (NoDisplay() && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  error = SDL_GetError();
  return false;
}

void StopVideo() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace

SdlWindow::~SdlWindow() { Close(); }

void FitPortraitWindow(int usableWidth, int usableHeight, int frame, int& width, int& height) {
  const int h = std::max(240, usableHeight - frame);
  const int w = std::max(135, usableWidth - frame / 2);
  height = std::min(h, w * 16 / 9);
  width = height * 9 / 16;
}

bool SdlWindow::CreateWithContext(const WindowConfig& c, bool gles) {
  SDL_GL_ResetAttributes();
  if (gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= c.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  int width = c.width, height = c.height;
  SDL_Rect usable;
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool realDisplay = driver && std::string_view(driver) != "offscreen";
  if (c.fitDisplay && !c.hidden && realDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
    FitPortraitWindow(usable.w, usable.h, 48, width, height);  // 48: room for the title bar
  window_ = SDL_CreateWindow(c.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             flags);
  if (!window_) {
    error_ = SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error_ = SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  gles_ = gles;
  return true;
}

bool SdlWindow::Open(const WindowConfig& c) {
  Close();
  error_.clear();
  bool offscreen = c.forceOffscreen;
  if (!StartVideo(offscreen, error_)) {
    // A display that is named but cannot be reached: draw offscreen rather than fail.
    if (offscreen || !StartVideo(true, error_)) {
      error_ = "could not start SDL video: " + error_;
      return false;
    }
    offscreen = true;
  }
  ownsVideo_ = true;
  videoDriver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";

  // ES 3.0 first (what phones and browsers have), desktop GL 3.3 core only if ES is refused.
  // The game draws into its own framebuffer (see GlRenderer), so the window's needs no
  // depth or multisampling of its own.
  const bool tries[] = {!c.desktopGl, c.desktopGl};
  bool made = false;
  for (bool gles : tries)
    if (CreateWithContext(c, gles)) {
      made = true;
      break;
    }
  if (!made && videoDriver_ != "offscreen") {
    // The display's driver gives no GL at all (SDL_VIDEODRIVER=dummy, say): try offscreen.
    StopVideo();
    if (StartVideo(true, error_)) {
      videoDriver_ = "offscreen";
      for (bool gles : tries)
        if (CreateWithContext(c, gles)) {
          made = true;
          break;
        }
    }
  }
  if (!made) {
    error_ = "could not create an OpenGL ES 3.0 or OpenGL 3.3 context: " + error_;
    StopVideo();
    ownsVideo_ = false;
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  vsyncActive_ = false;
  // Under Xvfb and offscreen the swap interval cannot be set; that is not an error.
  if (c.vsync) vsyncActive_ = SDL_GL_SetSwapInterval(1) == 0;
  else SDL_GL_SetSwapInterval(0);
  const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  glVersion_ = v ? v : "";
  quit_ = false;
  redraw_ = true;
  focused_ = true;
  cursorShown_ = -1;
  pressed_[0] = pressed_[1] = false;
  UpdateSize(nullptr);
  return true;
}

void SdlWindow::Close() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
  if (ownsVideo_) StopVideo();
  ownsVideo_ = false;
}

void SdlWindow::UpdateSize(InputState* input) {
  if (!window_) return;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
  // A minimised window keeps the game's last screen: a 0 x 0 screen would lay the interface
  // out at nothing.
  if (w < 8 || h < 8) return;
  drawableW_ = w;
  drawableH_ = h;
  viewport_ = FitViewport(drawableW_, drawableH_);
  if (input) input->SetScreenSize(viewport_.width, viewport_.height);
}

void SdlWindow::Resize(int width, int height) {
  if (!window_) return;
  SDL_SetWindowSize(window_, width, height);
  UpdateSize(nullptr);
}

bool SdlWindow::WindowPointToGame(int x, int y, Vec2& out) const {
  int ww = 1, wh = 1;
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  // Window points to drawable pixels (they differ on high-density screens).
  const float sx = ww > 0 ? static_cast<float>(drawableW_) / static_cast<float>(ww) : 1.f;
  const float sy = wh > 0 ? static_cast<float>(drawableH_) / static_cast<float>(wh) : 1.f;
  // Pixel centres, so a click on the top-left pixel is (0.5, 0.5).
  return DrawableToGame(Vec2((x + 0.5f) * sx, (y + 0.5f) * sy), drawableH_, viewport_, out);
}

void SdlWindow::HandleEvent(const SDL_Event& e, InputState* input, World* world) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          quit_ = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          UpdateSize(input);
          redraw_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          redraw_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (focused_) break;  // already told
          focused_ = true;
          if (world) world->SendApplicationFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (!focused_) break;
          focused_ = false;
          if (world) world->SendApplicationFocus(false);
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : -1;
      if (b < 0 || !input) break;
      Vec2 p;
      const bool inside = WindowPointToGame(e.button.x, e.button.y, p);
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        // A press on a letterbox bar is not a touch of the game.
        if (!inside) break;
        if (pressFilter && pressFilter(b, p)) break;
        pressed_[b] = true;
        input->PointerDown(b, p);
      } else if (pressed_[b]) {
        pressed_[b] = false;
        input->PointerUp(b, p);
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      if (!input) break;
      Vec2 p;
      WindowPointToGame(e.motion.x, e.motion.y, p);
      input->PointerMove(p);
      break;
    }
    default:
      break;
  }
}

bool SdlWindow::PumpEvents(InputState* input, World* world) {
  if (!window_) return false;
  if (input) {
    UpdateSize(nullptr);
    input->SetScreenSize(viewport_.width, viewport_.height);
    // The game hides the system cursor while a tool follows the pointer.
    const int shown = input->cursorVisible ? 1 : 0;
    if (shown != cursorShown_) {
      SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
      cursorShown_ = shown;
    }
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e, input, world);
  return !quit_;
}

void SdlWindow::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace eng
