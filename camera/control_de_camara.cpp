#include "camera/control_de_camara.h"

#include "camera/boton_camara.h"
#include "grooming/manipular_afeitadora.h"
#include "grooming/manipular_cuchilla.h"
#include "grooming/manipular_pinsa.h"
#include "grooming/mover_crema_de_afeitar.h"
#include "grooming/mover_crema_facial.h"
#include "grooming/mover_lata_jinx.h"
#include "grooming/mover_latas_pintura.h"
#include "grooming/spawn_brillo.h"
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
  Listen(MoverCremaDeAfeitar::MoviendoHerraminta, permitir);
  Listen(ManipularAfeitadora::MoviendoHerraminta, permitir);
  Listen(ManipularPinsa::MoviendoHerraminta, permitir);
  Listen(MoverCremaFacial::MoviendoHerraminta, permitir);
  Listen(MoverLatasPintura::MoviendoHerraminta, permitir);
  Listen(ManipularCuchilla::MoviendoHerraminta, permitir);
  Listen(MoverLataJinx::MoviendoHerraminta, permitir);
  Listen(SpawnBrillo::Brillando, permitir);
  Listen(BotonCamara::CamaraOn, permitir);
  // The tweezers' own signals (held, zoom in, done) hook in here once that tool exists.
}

void ControlDeCamara::PermitirMovimientoDeCamara(bool herramientaEnUso) {
  if (scriptMoviminetoDeCamara) scriptMoviminetoDeCamara->SetEnabled(!herramientaEnUso);
}

void ControlDeCamara::AcercarCamara() {
  if (camaraZoom) return;
  if (scriptMoviminetoDeCamara) scriptMoviminetoDeCamara->SetEnabled(false);
  if (VariablesEstaticas::herramientaActual == 0) {
    TweenZoomCamara();
    return;
  }
  if (!cam) return;
  cam->fieldOfView = fov;
  cam->transform()->SetPositionAndRotation(posicionInicial, rotacionInicial);
}

void ControlDeCamara::AlejarCamara() {
  if (cam) cam->fieldOfView = fovinicial;
}

void ControlDeCamara::TweenZoomCamara() {
  if (!cam) return;
  eng::Tween::Value(gameObject(), cam->fieldOfView, fov, kSegundosZoom)
      .Delay(kEsperaZoom)
      .Owner(this)
      .OnUpdate([this](float v) { Zoom(v); });
}

void ControlDeCamara::Zoom(float campo) {
  if (cam) cam->fieldOfView = campo;
}
