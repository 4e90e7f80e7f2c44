/*
 * Shows the turning hint and decides when it goes. A first grab schedules MostrarPanel, which
 * records the orbit's heading; Update compares later headings with it and schedules ApagarPanel,
 * while a task signal calls ApagarPanel at once. pedido_ limits the grabs to one request,
 * _panelActivo marks the hint as up, and apagando_ marks its hiding as already scheduled.
 */
#include "camera/tutorial_giro.h"

#include <cmath>

#include "camera/camara_controller_v2.h"
#include "grooming/senales.h"
#include "platform/prefs.h"
#include "platform/tween.h"

void TutorialGiro::Describe(eng::TypeBuilder<TutorialGiro>& t) {
  t.Field("panelTutoGiro", &TutorialGiro::panelTutoGiro)
      .Field("mano", &TutorialGiro::mano)
      .Field("checkDeTutorial", &TutorialGiro::checkDeTutorial)
      .Field("gradosParaAprender", &TutorialGiro::gradosParaAprender)
      .Field("recorridoMano", &TutorialGiro::recorridoMano)
      .Field("_panelActivo", &TutorialGiro::_panelActivo)
      .Handler("MostrarPanel", &TutorialGiro::MostrarPanel)
      .Handler("ApagarPanel", &TutorialGiro::ApagarPanel);
}

bool TutorialGiro::Visto() const {
  return eng::PlayerPrefs::GetInt(checkDeTutorial, claves::tutochekgiro.defInt) != 0;
}

float TutorialGiro::Rumbo() const {
  CamaraControllerV2* orbita = CamaraControllerV2::Instance();
  eng::OrbitalBody* cuerpo = orbita ? orbita->GetOrbitalTransposer() : nullptr;
  // Without an orbit or its body the heading reads 0, so no turn is measured and the task signals
  // are left to hide the hint.
  return cuerpo ? cuerpo->headingBias : 0.0f;
}

void TutorialGiro::OnEnable() {
  // The first grab of any tool asks for the hint.
  for (senales::EventoHerramienta* moviendo : senales::Herramientas::Moviendo())
    Listen(*moviendo, [this](bool agarrada) {
      if (!agarrada || pedido_ || Visto()) return;
      // Set before the delay starts, so a second grab within those 1.2 s does not schedule the
      // hint twice.
      pedido_ = true;
      Invoke("MostrarPanel", kEsperaMostrar);
    });
  // A finished task or the photo: the hint has had its chance.
  Listen(senales::SpawnBrillo::Brillando, [this](bool brilla) {
    if (brilla && _panelActivo) ApagarPanel();
  });
  Listen(senales::CambiarDeHerramienta::UltimaTareaTerminada, [this] {
    if (_panelActivo) ApagarPanel();
  });
}

void TutorialGiro::MostrarPanel() {
  // MostrarPanel is also exposed as a handler, so it repeats the checks and does not rely on the
  // grab listener.
  if (Visto() || _panelActivo) return;
  if (panelTutoGiro) panelTutoGiro->SetActive(true);
  _panelActivo = true;
  apagando_ = false;
  rumboInicial_ = Rumbo();
  if (mano) {
    // The swing starts from the hand's present place: with x = 100 and a travel of 300 it goes to
    // 400 and back.
    const float x = mano->transform()->localPosition().x;
    Tweens().MoveLocalX(mano.get(), x + recorridoMano, 0.9f).Ease(eng::Ease::InOutQuad).PingPongForever();
  }
}

void TutorialGiro::Update() {
  if (!_panelActivo || apagando_) return;
  // Either direction counts: from 10 to -20 is a turn of 30, enough at the default threshold.
  if (std::abs(Rumbo() - rumboInicial_) >= gradosParaAprender) {
    apagando_ = true;
    Invoke("ApagarPanel", kEsperaApagar);
  }
}

void TutorialGiro::ApagarPanel() {
  // If a task signal hides the hint during the delay, the scheduled call arrives later and stops
  // here.
  if (!_panelActivo) return;
  _panelActivo = false;
  // The swing has no end of its own, so it must be cancelled.
  if (mano) eng::Tween::Cancel(mano.get());
  if (panelTutoGiro) panelTutoGiro->SetActive(false);
  eng::PlayerPrefs::SetInt(checkDeTutorial, 1);
}
