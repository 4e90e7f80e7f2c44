/*
 * Switches the drag script on and off as tools are used, and moves the camera between its starting
 * field of view and a close-up one. Awake records the starting pose and field, which the zoom
 * methods later restore, so it has to run before them. Signals that carry a bool all go to one
 * method, while the tweezers' signals drive the zoom.
 */
#include "camera/control_de_camara.h"

#include "camera/senales.h"
#include "grooming/senales.h"
#include "platform/tween.h"
#include "state/variables_estaticas.h"

void ControlDeCamara::Describe(eng::TypeBuilder<ControlDeCamara>& t) {
  t.Field("scriptMoviminetoDeCamara", &ControlDeCamara::scriptMoviminetoDeCamara)
      .Field("cam", &ControlDeCamara::cam)
      .Field("camaraZoom", &ControlDeCamara::camaraZoom)
      .Field("posicionInicial", &ControlDeCamara::posicionInicial)
      .Field("rotacionInicial", &ControlDeCamara::rotacionInicial)
      .Field("fovinicial", &ControlDeCamara::fovinicial)
      .Field("fov", &ControlDeCamara::fov)
      .Handler("PermitirMovimientoDeCamara", &ControlDeCamara::PermitirMovimientoDeCamara)
      .Handler("AcercarCamara", &ControlDeCamara::AcercarCamara)
      .Handler("AlejarCamara", &ControlDeCamara::AlejarCamara)
      .Handler("TweenZoomCamara", &ControlDeCamara::TweenZoomCamara)
      .Handler("Zoom", &ControlDeCamara::Zoom);
}

void ControlDeCamara::Awake() {
  // Both lookups assign unconditionally, so references set in the scene are replaced; the main
  // camera serves when this object has none.
  scriptMoviminetoDeCamara = gameObject()->GetComponent<MoviminetoDeCamara>();
  cam = gameObject()->GetComponent<eng::Camera>();
  if (!cam) cam = eng::Camera::main();
  if (cam) {
    posicionInicial = cam->transform()->position();
    rotacionInicial = cam->transform()->rotation();
    fovinicial = cam->fieldOfView;
  }
}

void ControlDeCamara::OnEnable() {
  auto permitir = [this](bool enUso) { PermitirMovimientoDeCamara(enUso); };
  // Every tool's handle, whichever tools the game has.
  for (senales::EventoHerramienta* moviendo : senales::Herramientas::Moviendo()) Listen(*moviendo, permitir);
  Listen(senales::SpawnBrillo::Brillando, permitir);
  // BotonCamara raises false when it is enabled, which allows dragging, and true when the flash
  // ends, which stops it for the post.
  Listen(senales::BotonCamara::CamaraOn, permitir);
  // The tweezers' step: the close-up, and back out when it is done.
  Listen(senales::UsarPinza::AcercarCamara, [this] { AcercarCamara(); });
  Listen(senales::UsarPinza::TareaTerminada, [this] { AlejarCamara(); });
}

void ControlDeCamara::PermitirMovimientoDeCamara(bool herramientaEnUso) {
  // The argument is inverted: true means something is in use, so the drag script goes off.
  if (scriptMoviminetoDeCamara) scriptMoviminetoDeCamara->SetEnabled(!herramientaEnUso);
}

void ControlDeCamara::AcercarCamara() {
  // With camaraZoom set the whole step is skipped, so the drag script stays as it was.
  if (camaraZoom) return;
  if (scriptMoviminetoDeCamara) scriptMoviminetoDeCamara->SetEnabled(false);
  // Tool 0 eases into the close-up from wherever the camera stands; with other tools the camera
  // jumps to the close-up at once.
  if (VariablesEstaticas::herramientaActual == 0) {
    TweenZoomCamara();
    return;
  }
  if (!cam) return;
  cam->fieldOfView = fov;
  // Dragging may have moved the camera, so the close-up is taken from the recorded starting pose.
  cam->transform()->SetPositionAndRotation(posicionInicial, rotacionInicial);
}

void ControlDeCamara::AlejarCamara() {
  // Restores the field of view at once, but not the drag script, which waits for a signal carrying
  // false.
  if (cam) cam->fieldOfView = fovinicial;
}

void ControlDeCamara::TweenZoomCamara() {
  if (!cam) return;
  // The starting field is read now, before the delay, not when the tween begins to move.
  Tweens().Value(gameObject(), cam->fieldOfView, fov, kSegundosZoom)
      .Delay(kEsperaZoom)
      .OnUpdate([this](float v) { Zoom(v); });
}

void ControlDeCamara::Zoom(float campo) {
  if (cam) cam->fieldOfView = campo;
}
