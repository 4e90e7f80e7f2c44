/*
 * Carries one object at a time under the pointer, with selectedObject as the whole state: when it
 * is empty the next primary click casts a ray to pick something up, when it is set the next one
 * puts it down. Update handles the click first and then moves whatever is still held, so a pick-up
 * is lifted in the same frame and a put-down is not lifted again.
 */
#include "grooming/grabber.h"

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/physics.h"

void Grabber::Describe(eng::TypeBuilder<Grabber>& t) {
  t.Field("selectedObject", &Grabber::selectedObject)
      .Field("altura", &Grabber::altura)
      .Field("_posicionOriginal", &Grabber::_posicionOriginal)
      .Field("_posicionSeleccion", &Grabber::_posicionSeleccion);
}

void Grabber::Awake() {
  _posicionOriginal = transform()->position().y;
  // Computed once here, so altura has to be set before Awake; a later change does not move the
  // carrying height.
  _posicionSeleccion = _posicionOriginal + altura;
}

eng::Vec3 Grabber::PuntoDelPuntero() const {
  eng::Camera* cam = eng::Camera::main();
  if (!cam || !selectedObject) return eng::Vec3(0);
  const float z = cam->WorldToScreenPoint(selectedObject->transform()->position()).z;
  const eng::Vec2 p = eng::Input::mousePosition();
  return cam->ScreenToWorldPoint(eng::Vec3(p.x, p.y, z));
}

void Grabber::Update() {
  eng::Camera* cam = eng::Camera::main();
  if (eng::Input::GetMouseButtonDown(0) && cam) {
    if (!selectedObject) {
      const eng::Vec2 p = eng::Input::mousePosition();
      const eng::Vec3 cerca = cam->ScreenToWorldPoint(eng::Vec3(p.x, p.y, cam->nearClipPlane));
      const eng::Vec3 lejos = cam->ScreenToWorldPoint(eng::Vec3(p.x, p.y, cam->farClipPlane));
      eng::RaycastHit hit;
      if (eng::Physics::Raycast(eng::Ray(cerca, glm::normalize(lejos - cerca)), hit)) {
        if (!hit.gameObject()->CompareTag("drag")) return;
        selectedObject = hit.gameObject();
        eng::Cursor::SetVisible(false);
      }
    } else {
      // Needs selectedObject still set, since the carried object gives the depth; it is cleared
      // only afterwards.
      const eng::Vec3 p = PuntoDelPuntero();
      selectedObject->transform()->SetPosition(eng::Vec3(p.x, _posicionOriginal, p.z));
      selectedObject = nullptr;
      eng::Cursor::SetVisible(true);
    }
  }
  if (selectedObject) {
    const eng::Vec3 p = PuntoDelPuntero();
    selectedObject->transform()->SetPosition(eng::Vec3(p.x, _posicionSeleccion, p.z));
    if (eng::Input::GetMouseButtonDown(1)) selectedObject->transform()->Rotate(eng::Vec3(0, 90, 0), eng::Space::World);
  }
}
