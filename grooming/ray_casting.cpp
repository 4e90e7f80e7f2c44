/*
 * Casts a ray from the main camera through the pointer each frame, stretches the beam to the hit
 * and destroys the hit object on the frame of a press.
 */
#include "grooming/ray_casting.h"

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scenes.h"

void RayCasting::Describe(eng::TypeBuilder<RayCasting>& t) {
  t.Field("cam", &RayCasting::cam).Field("lineRend", &RayCasting::lineRend).Field("gunAim", &RayCasting::gunAim);
}

// Replaces any camera that was loaded into the field.
void RayCasting::Start() { cam = eng::Camera::main(); }

void RayCasting::Update() {
  if (!cam) return;
  eng::RaycastHit hit;
  if (eng::Physics::Raycast(cam->ScreenPointToRay(eng::Input::mousePosition()), hit, kAlcance)) {
    if (lineRend) {
      lineRend->SetEnabled(true);
      // Both end points are world positions; read as local ones, they would shift with this
      // object's transform.
      lineRend->useWorldSpace = true;
      lineRend->SetPositionCount(2);
      lineRend->SetPosition(0, gunAim ? gunAim->transform()->position() : transform()->position());
      lineRend->SetPosition(1, hit.point);
    }
    // Works without a line renderer too.
    if (eng::Input::GetMouseButtonDown(0)) eng::Destroy(hit.gameObject());
  } else if (lineRend) {
    lineRend->SetEnabled(false);
  }
}
