#include "grooming/cambiar_de_herramienta.h"

#include "flow/senales.h"
#include "grooming/senales.h"
#include "platform/camera.h"
#include "state/capas.h"
#include "state/claves.h"
#include "state/variables_estaticas.h"

void CambiarDeHerramienta::Describe(eng::TypeBuilder<CambiarDeHerramienta>& t) {
  t.Field("Herramientas", &CambiarDeHerramienta::Herramientas)
      .Field("_herramientaActual", &CambiarDeHerramienta::_herramientaActual)
      .Field("_seUsoLaMascara", &CambiarDeHerramienta::_seUsoLaMascara)
      .Handler("PrimerHerramienta", &CambiarDeHerramienta::PrimerHerramienta)
      .Handler("CambiarHerramienta", &CambiarDeHerramienta::CambiarHerramienta);
}

void CambiarDeHerramienta::OnEnable() {
  // Every finished step hands over through the shine, except the face-mask painting step,
  // whose peel follows at once.
  Listen(senales::SpawnBrillo::TerminoUnaTarea, [this] { CambiarHerramienta(); });
  Listen(senales::ProgresoMascara::tareaTerminada, [this] { CambiarHerramienta(); });
  Listen(senales::TutorialUNO::terminoTutoUno, [this] { PrimerHerramienta(); });
}

void CambiarDeHerramienta::Start() {
  // A player who has seen the tutorial gets the first tool at once: the tutorial panel finishes
  // as soon as it is created, which may be before this sequencer was listening.
  if (LeerInt(claves::tutochek) == 1) PrimerHerramienta();
}

void CambiarDeHerramienta::PrimerHerramienta() {
  if (!Herramientas.empty() && Herramientas[0]) Herramientas[0]->SetActive(true);
}

void CambiarDeHerramienta::CambiarHerramienta() {
  const bool eraPelado = _seUsoLaMascara;
  _herramientaActual += 1;
  if (eraPelado) {
    _herramientaActual += 1;
    _seUsoLaMascara = false;
  }
  VariablesEstaticas::herramientaActual = _herramientaActual;

  const int total = static_cast<int>(Herramientas.size());
  if (_herramientaActual < total) {
    eng::GameObject* paso = Herramientas[_herramientaActual].get();
    if (!paso) return;
    paso->SetActive(true);
    if (paso->layer == capas::kPelarMascara) {
      _seUsoLaMascara = true;
      _herramientaActual -= 1;  // the run-time index keeps the peel's own index
      VariablesEstaticas::SuUsoLaMasca = true;
    }
  } else if (_herramientaActual == total) {
    if (eng::Camera* cam = eng::Camera::main()) cam->fieldOfView = kCampoDeVisionFoto;
    UltimaTareaTerminada.Raise();
    VariablesEstaticas::herramientaActual = 0;
    VariablesEstaticas::pelosBlancos = 0;
  }
  // A larger index does nothing: the stage has already ended.
}
