/*
 * Turns browser callbacks on the canvas and the window into pointer, focus and redraw calls on one
 * WebPage. The callbacks receive the page as their user pointer, so it must stay at the same
 * address while they are registered. A position goes from client coordinates to canvas CSS pixels,
 * then through ToGame to game pixels, using the sizes UpdateSize last stored. Until Attach
 * supplies an input, pointer events are dropped.
 */
#include "backends/web/web_page.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/input_state.h"
#include "engine/world.h"

namespace eng {

namespace {

constexpr const char* kCanvas = "#canvas";

WebPage* Page(void* user) { return static_cast<WebPage*>(user); }

// Canvas-relative CSS pixels of a point given in the page's client coordinates.
void ClientToCanvas(double clientX, double clientY, double& x, double& y) {
  // The canvas rectangle is read anew for each event, so a moved canvas leaves no stale offset.
  x = clientX - EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().left; });
  y = clientY - EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().top; });
}

// The finger is claimed even when its press lands on a bar or is filtered; pressed_ then stays
// false in OnPointer, which keeps the release from the game.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  WebPage* page = Page(user);
  int& id = page->touchId();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list also holds fingers that did not change; without this test, lifting a second finger
    // would end the first one's touch.
    if (!t.isChanged) continue;
    double x, y;
    ClientToCanvas(t.clientX, t.clientY, x, y);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (id != -1) continue;  // a second finger: not the pointer
      id = t.identifier;
      page->OnPointer(0, x, y);
    } else if (t.identifier == id) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        page->OnPointer(1, x, y);
      } else {
        page->OnPointer(2, x, y);
        id = -1;
      }
    }
  }
  return EM_TRUE;  // no scroll, no zoom, no emulated mouse events
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  WebPage* page = Page(user);
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  if (page->touchId() != -1) return EM_TRUE;  // a finger is the pointer
  double x, y;
  ClientToCanvas(e->clientX, e->clientY, x, y);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    page->mouseDown() = true;
    page->OnPointer(0, x, y);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
    // Releases are heard on the whole window, so one whose press began outside the canvas arrives
    // here too and is left to the page.
    if (!page->mouseDown()) return EM_FALSE;
    page->mouseDown() = false;
    page->OnPointer(2, x, y);
  } else {
    page->OnPointer(1, x, y);
  }
  return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  Page(user)->OnFocus(!e->hidden);
  if (!e->hidden) Page(user)->RequestRedraw();
  return EM_FALSE;
}

EM_BOOL OnBlurOrFocus(int type, const EmscriptenFocusEvent*, void* user) {
  Page(user)->OnFocus(type == EMSCRIPTEN_EVENT_FOCUS);
  return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user) {
  // The new size is not read here; the next UpdateSize does that.
  Page(user)->RequestRedraw();
  return EM_FALSE;
}

}  // namespace

bool WebPage::Open() {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  // An opaque canvas, so alpha left in the framebuffer cannot let the page show through.
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_FALSE;
  attrs.antialias = EM_FALSE;  // the renderer smooths its own edges where it can afford to
  attrs.preserveDrawingBuffer = EM_TRUE;  // an idle screen is not drawn again
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(kCanvas, &attrs);
  if (ctx <= 0) {
    error_ = "this browser gives no WebGL2";
    return false;
  }
  emscripten_webgl_make_context_current(ctx);

  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
  // Moves and the release are heard on the whole window, so a drag may leave the canvas.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlurOrFocus);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlurOrFocus);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnResize);
  UpdateSize();
  return true;
}

void WebPage::Attach(InputState* input, World* world) {
  input_ = input;
  world_ = world;
  // UpdateSize skips a null input, so a newly attached one learns the current size here.
  if (input_) input_->SetScreenSize(viewport_.width, viewport_.height);
}

void WebPage::UpdateSize() {
  double w = 0, h = 0;
  emscripten_get_element_css_size(kCanvas, &w, &h);
  const double ratio = emscripten_get_device_pixel_ratio();
  // Rounded to whole pixels and never below 1: 412 CSS pixels at a ratio of 2.625 give 1081.5, so
  // 1082.
  const int pw = std::max(1, static_cast<int>(std::lround(w * ratio)));
  const int ph = std::max(1, static_cast<int>(std::lround(h * ratio)));
  // At least 1, because ToGame and GameToCss divide by these.
  cssW_ = std::max(1.0, w);
  cssH_ = std::max(1.0, h);
  // Setting a canvas's size clears it, even to the same values, so it is done only on a change and
  // followed by a redraw request.
  if (pw != drawableW_ || ph != drawableH_) {
    emscripten_set_canvas_element_size(kCanvas, pw, ph);
    drawableW_ = pw;
    drawableH_ = ph;
    viewport_ = FitViewport(pw, ph);
    redraw_ = true;
  }
  if (input_) input_->SetScreenSize(viewport_.width, viewport_.height);
}

bool WebPage::ToGame(double cssX, double cssY, Vec2& out) const {
  const double sx = drawableW_ / cssW_, sy = drawableH_ / cssH_;
  return DrawableToGame(Vec2(static_cast<float>(cssX * sx), static_cast<float>(cssY * sy)), drawableH_, viewport_,
                        out);
}

// Undoes ToGame without clamping. With a 900 x 1600 drawable shown at 450 x 800 and no bars, game
// (450, 400) is pixel (450, 1200) from the top left, so CSS (225, 600).
Vec2 WebPage::GameToCss(Vec2 game) const {
  const double sx = drawableW_ / cssW_, sy = drawableH_ / cssH_;
  const double px = viewport_.x + game.x, py = drawableH_ - (viewport_.y + game.y);
  return Vec2(static_cast<float>(px / sx), static_cast<float>(py / sy));
}

void WebPage::OnPointer(int phase, double cssX, double cssY) {
  if (!input_) return;
  Vec2 p;
  const bool inside = ToGame(cssX, cssY, p);
  if (phase == 0) {
    if (!inside) return;  // a press on a letterbox bar is not a touch of the game
    // A press the filter keeps leaves pressed_ false, so its release is held back too, though its
    // moves still reach the input.
    if (pressFilter && pressFilter(p)) return;
    pressed_ = true;
    input_->PointerDown(0, p);
  } else if (phase == 1) {
    // Moves pass with or without a press; on a bar, p is the nearest point of the picture.
    input_->PointerMove(p);
  } else if (pressed_) {
    pressed_ = false;
    input_->PointerUp(0, p);
  }
}

void WebPage::OnFocus(bool focused) {
  // Hiding a tab can raise both a visibility change and a blur; the world hears only the first.
  if (focused == focused_) return;
  focused_ = focused;
  if (world_) world_->SendApplicationFocus(focused);
}

}  // namespace eng
