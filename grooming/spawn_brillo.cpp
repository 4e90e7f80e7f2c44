#include "grooming/spawn_brillo.h"

#include "grooming/senales.h"

void SpawnBrillo::Describe(eng::TypeBuilder<SpawnBrillo>& t) {
  t.Field("brillo", &SpawnBrillo::brillo)
      .Field("spawn", &SpawnBrillo::spawn)
      .Handler("Brillar", &SpawnBrillo::Brillar)
      .Handler("TerminoBrillo", &SpawnBrillo::TerminoBrillo);
}

// The first subscription waits for Start, when the whole scene has been built: the progress
// strip then hears a step's completion before this shine can hand over (at once, when the scene
// has no shine), so the strip still marks the slot of the step that has just finished.
void SpawnBrillo::Start() { Suscribir(); }

void SpawnBrillo::OnEnable() {
  if (yaEmpezo_) Suscribir();
}

void SpawnBrillo::Suscribir() {
  yaEmpezo_ = true;
  auto brillar = [this] { Brillar(); };
  Listen(senales::PonerCremaBarba::TareaTerminada, brillar);
  Listen(senales::AfeitarMaquina::TareaTerminada, brillar);
  Listen(senales::UsarPinza::TareaTerminada, brillar);
  Listen(senales::UsarLataDePintura::TareaTerminada, brillar);
  Listen(senales::UsarLataLila::TareaTerminada, brillar);
  Listen(senales::UsarCuchilla::TareaTerminada, brillar);
  Listen(senales::MascaraBlendshape::TerminoTarea, brillar);
  Listen(senales::ProgresoCabelloJinx::tareaTerminada, brillar);
}

void SpawnBrillo::Brillar() {
  if (brillo && spawn) {
    Brillando.Raise(true);
    eng::Instantiate(brillo, transform()->position(), eng::Quat(1, 0, 0, 0));
    Invoke("TerminoBrillo", kSegundosBrillo);
  } else {
    TerminoUnaTarea.Raise();
  }
}

void SpawnBrillo::TerminoBrillo() {
  Brillando.Raise(false);
  TerminoUnaTarea.Raise();
}
