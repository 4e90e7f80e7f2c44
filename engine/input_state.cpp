#include "engine/input_state.h"

#include "platform/input.h"

namespace eng {

void InputState::PointerDown(int button, Vec2 pos) { pending_.push_back({Change::Down, button, pos}); }
void InputState::PointerMove(Vec2 pos) { pending_.push_back({Change::Move, 0, pos}); }
void InputState::PointerUp(int button, Vec2 pos) { pending_.push_back({Change::Up, button, pos}); }

void InputState::RunStage(FrameStage s) {
  if (s != FrameStage::Input) return;
  for (int b = 0; b < 2; ++b) down_[b] = up_[b] = false;
  // A press shows for one frame before its release does, so every poller sees the tap.
  size_t used = 0;
  for (; used < pending_.size(); ++used) {
    const Change& c = pending_[used];
    const int b = c.button < 0 || c.button > 1 ? 0 : c.button;
    pos_ = c.pos;
    if (c.kind == Change::Down) {
      if (up_[b]) break;  // a second press waits for the next frame
      down_[b] = true;
      held_[b] = true;
    } else if (c.kind == Change::Up) {
      if (!held_[b]) continue;
      if (down_[b]) break;  // pressed this very frame: the release shows next frame
      up_[b] = true;
      held_[b] = false;
      ++used;
      break;  // one release per frame, so a tap is seen as down then up
    }
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(used));
}

namespace {
InputState* State() {
  World* w = World::Current();
  return w ? w->GetModule<InputState>() : nullptr;
}
}  // namespace

bool Input::GetMouseButtonDown(int b) { auto* s = State(); return s && s->down(b); }
bool Input::GetMouseButton(int b) { auto* s = State(); return s && s->held(b); }
bool Input::GetMouseButtonUp(int b) { auto* s = State(); return s && s->up(b); }
Vec2 Input::mousePosition() { auto* s = State(); return s ? s->position() : Vec2(0); }
int Screen::width() { auto* s = State(); return s ? s->width() : 1080; }
int Screen::height() { auto* s = State(); return s ? s->height() : 1920; }
bool Cursor::visible() { auto* s = State(); return !s || s->cursorVisible; }
void Cursor::SetVisible(bool on) { if (auto* s = State()) s->cursorVisible = on; }

}  // namespace eng
