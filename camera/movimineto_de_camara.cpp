/*
 * Turns pointer movement into an orbit: Paso gives the degrees moved since the last frame, and
 * Update rebuilds the camera's place from the target with them. The last pointer position is kept
 * in the component and passed by reference, so it carries over between frames.
 */
#include "camera/movimineto_de_camara.h"

#include "platform/input.h"

bool ArrastreOrbita::Paso(const eng::Camera& cam, eng::Vec3& previousPosition, float& grados) {
  const eng::Vec2 puntero = eng::Input::mousePosition();
  const eng::Vec3 ahora = cam.ScreenToViewportPoint(eng::Vec3(puntero.x, puntero.y, 0));
  if (eng::Input::GetMouseButtonDown(0)) {
    // A press only sets the reference point; without this the first drag frame would turn by the
    // gap from the previous touch.
    previousPosition = ahora;
    return false;
  }
  if (!eng::Input::GetMouseButton(0)) return false;
  // Viewport units run from 0 to 1, so a move from 0.25 to 0.75 gives 0.5 * 180 = 90 degrees at
  // any resolution.
  grados = (ahora.x - previousPosition.x) * kGradosPorPantalla;
  previousPosition = ahora;
  return true;
}

void MoviminetoDeCamara::Describe(eng::TypeBuilder<MoviminetoDeCamara>& t) {
  t.Field("cam", &MoviminetoDeCamara::cam)
      .Field("target", &MoviminetoDeCamara::target)
      .Field("distanceToTarget", &MoviminetoDeCamara::distanceToTarget)
      .Field("previousPosition", &MoviminetoDeCamara::previousPosition);
}

void MoviminetoDeCamara::Awake() {
  if (!cam) cam = gameObject()->GetComponent<eng::Camera>();
}

void MoviminetoDeCamara::Update() {
  if (!cam || !target) return;
  float grados = 0;
  if (!ArrastreOrbita::Paso(*cam, previousPosition, grados)) return;
  eng::Transform* t = cam->transform();
  // The order matters: start at the target, turn, then back off along the camera's own axes, which
  // keeps the distance fixed.
  t->SetPosition(target->transform()->position());
  t->Rotate(eng::Vec3(0, grados, 0), eng::Space::World);
  t->Translate(eng::Vec3(0, ArrastreOrbita::kAltura, -distanceToTarget), eng::Space::Self);
}
