/*
 * Turns pointer presses into tool movement: Update runs Tomar, Soltar and the drag in that order,
 * with onTap, mZCoord and mOffset carrying the grab from one frame to the next. Derived tools join
 * in through the hooks, which run inside this sequence. MovimientoCamara is the common end,
 * reached from the return tween and, for rows with a delay, from OnDisable.
 */
#include "grooming/manija_herramienta.h"

#include "grooming/posicion_herramienta.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/tween.h"

eng::Camera* ManijaHerramienta::Camara() {
  // Taken when the step starts; asked again if the camera rig was not there yet.
  if (!mainCam) mainCam = eng::Camera::main();
  return mainCam.get();
}

eng::Vec3 ManijaHerramienta::GetMouseAsWorldPoint() const {
  const eng::Vec2 p = eng::Input::mousePosition();
  eng::Camera* cam = mainCam.get();
  // Without a camera the tool's own position comes back, so Tomar gets a zero offset and the drag
  // leaves the tool where it is.
  if (!cam) return transform()->position();
  return cam->ScreenToWorldPoint(eng::Vec3(p.x, fila_.factorVertical * p.y, mZCoord));
}

void ManijaHerramienta::Awake() {
  transform()->SetLocalPosition(fila_.reposo);
  iniPos = fila_.reposo;
  mainCam = eng::Camera::main();
}

void ManijaHerramienta::Update() {
  if (eng::Input::GetMouseButtonDown(0)) Tomar();
  if (eng::Input::GetMouseButtonUp(0)) Soltar();
  if (onTap) transform()->SetPosition(GetMouseAsWorldPoint() + mOffset);
  if (fila_.publicaPosicion) {
    if (eng::Camera* cam = Camara()) PublicarPosicionHerramienta(cam->WorldToScreenPoint(transform()->position()));
  }
}

void ManijaHerramienta::Tomar() {
  AlTomar();
  if (fila_.giroAlTomar) {
    Tweens().RotateLocal(gameObject(), *fila_.giroAlTomar, kSegundosGiroAlTomar)
        .OnComplete([this] { AlTerminarGiro(); });
  }
  // Depth first: GetMouseAsWorldPoint projects at mZCoord, so an offset measured with the previous
  // grab's depth would make the tool jump.
  if (eng::Camera* cam = Camara()) mZCoord = cam->WorldToScreenPoint(transform()->position()).z;
  mOffset = transform()->position() - GetMouseAsWorldPoint();
  moviendo_.Raise(true);
  onTap = true;
}

void ManijaHerramienta::Soltar() {
  onTap = false;
  AlSoltar();
  if (fila_.giroAlSoltar) Tweens().RotateLocal(gameObject(), *fila_.giroAlSoltar, kSegundosVuelta);
  Tweens().MoveLocal(gameObject(), iniPos, kSegundosVuelta)
      .Ease(eng::Ease::Linear)
      .OnComplete([this] { MovimientoCamara(); });
}

void ManijaHerramienta::MovimientoCamara() {
  if (fila_.avisaAlVolver) moviendo_.Raise(false);
  AlVolver();
}

void ManijaHerramienta::OnDisable() {
  // Runs even though the object is inactive: the camera is freed once the finished tool is gone.
  if (fila_.esperaAlTerminar) Invoke("MovimientoCamara", *fila_.esperaAlTerminar);
}
