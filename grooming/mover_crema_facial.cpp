/*
 * Gives the shared handle its fixed pose, turn and wait values, and plays the mask sound between
 * grab and release. Awake announces the applicator through OnCremaPuesta, and the end signal of
 * ProgresoMascara switches the whole object off.
 */
#include "grooming/mover_crema_facial.h"

#include "platform/camera.h"
#include "presentation/sound_fx.h"

const FilaManija& MoverCremaFacial::Fila() {
  // Built on first use and kept for the whole run, so the reference given to the base constructor
  // stays valid.
  static const FilaManija fila{
      .reposo = {0.02f, -0.08f, 0.35f},
      .giroAlTomar = eng::Vec3(-90, 0, 0),
      .giroAlSoltar = eng::Vec3(0, 180, 0),
      .avisaAlVolver = true,
      .esperaAlTerminar = 0.5f,
      .publicaPosicion = false,
  };
  return fila;
}

MoverCremaFacial::MoverCremaFacial() : ManijaHerramienta(Fila(), MoviendoHerraminta) {}

void MoverCremaFacial::Describe(eng::TypeBuilder<MoverCremaFacial>& t) {
  DescribirManija(t);
  t.Handler("Apagar", &MoverCremaFacial::Apagar);
}

void MoverCremaFacial::Awake() {
  ManijaHerramienta::Awake();
  OnCremaPuesta.Raise();
}

void MoverCremaFacial::OnEnable() {
  Listen(senales::ProgresoMascara::tareaTerminada, [this] { Apagar(); });
}

void MoverCremaFacial::Apagar() { gameObject()->SetActive(false); }

void MoverCremaFacial::AlTomar() {
  if (SoundFX* s = SoundFX::Instance()) s->PlayMascara();
}

void MoverCremaFacial::AlSoltar() {
  if (SoundFX* s = SoundFX::Instance()) s->StopMascara();
}
