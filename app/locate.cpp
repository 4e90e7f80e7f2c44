#include "app/scenario.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace app {

namespace {

// The nearest canvas at or above the object, or null for a scene object.
eng::Canvas* CanvasAbove(eng::GameObject* obj) {
  for (eng::Transform* t = obj->transform(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<eng::Canvas>()) return c;
  return nullptr;
}

}  // namespace

// A screen-space UI element is where the layout puts it (its centre), or nowhere when it is not
// shown. Everything else, world-space panels included, is where the main camera sees its
// position, as long as that lies in front of the camera and inside the screen.
std::optional<eng::Vec2> LocateOnScreen(eng::GameObject* obj) {
  if (!obj || !obj->activeInHierarchy()) return std::nullopt;
  eng::Canvas* canvas = CanvasAbove(obj);
  if (canvas && canvas->renderMode == eng::CanvasRenderMode::ScreenSpaceOverlay) {
    eng::ScreenRect r;
    if (!eng::ScreenRectOf(obj, r)) return std::nullopt;
    return r.center();
  }
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return std::nullopt;
  const eng::Vec3 s = cam->WorldToScreenPoint(obj->transform()->position());
  if (s.z <= 0) return std::nullopt;
  if (s.x < 0 || s.y < 0 || s.x > eng::Screen::width() || s.y > eng::Screen::height()) return std::nullopt;
  return eng::Vec2(s.x, s.y);
}

}  // namespace app
