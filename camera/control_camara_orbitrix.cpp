/*
 * Passes the camera and the stored pointer position to ArrastreOrbita::Paso each frame, and moves
 * the rig only when that returns true, turning it by the degrees written to grados.
 */
#include "camera/control_camara_orbitrix.h"

void ControlCamaraOrbitrix::Describe(eng::TypeBuilder<ControlCamaraOrbitrix>& t) {
  t.Field("cam", &ControlCamaraOrbitrix::cam)
      .Field("target", &ControlCamaraOrbitrix::target)
      .Field("distanceToTarget", &ControlCamaraOrbitrix::distanceToTarget)
      .Field("previousPosition", &ControlCamaraOrbitrix::previousPosition)
      .Field("vcam", &ControlCamaraOrbitrix::vcam);
}

void ControlCamaraOrbitrix::Awake() {
  if (!cam) cam = eng::Camera::main();
}

void ControlCamaraOrbitrix::Update() {
  if (!cam || !target || !vcam) return;
  float grados = 0;
  if (!ArrastreOrbita::Paso(*cam, previousPosition, grados)) return;
  eng::Transform* v = vcam->transform();
  v->SetPosition(target->transform()->position());
  // Turning about the world's vertical axis leaves the virtual camera's tilt unchanged.
  v->Rotate(eng::Vec3(0, grados, 0), eng::Space::World);
  // Self space makes the offset follow the camera's own axes.
  cam->transform()->Translate(eng::Vec3(0, ArrastreOrbita::kAltura, -distanceToTarget), eng::Space::Self);
}
