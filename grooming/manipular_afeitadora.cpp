/*
 * Switches the clipper on in two stages around the shared drag: the hitbox at the press, then the
 * sound and the collision flag of the AfeitarMaquina on the same object when the tilt ends.
 * AlSoltar turns all of them off before the return starts, and AlVolver resets the machine's
 * circle.
 */
#include "grooming/manipular_afeitadora.h"

#include "grooming/afeitar_maquina.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "presentation/sound_fx.h"
#include "state/variables_estaticas.h"

const FilaManija& ManipularAfeitadora::Fila() {
  static const FilaManija fila{
      .reposo = {0.02f, -0.08f, 0.35f},
      .giroAlTomar = eng::Vec3(90, 0, 0),
      .giroAlSoltar = eng::Vec3(0, 0, 0),
      .avisaAlVolver = true,
      .esperaAlTerminar = 1.0f,
      .publicaPosicion = true,
      .factorVertical = 1.5f,
  };
  return fila;
}

ManipularAfeitadora::ManipularAfeitadora() : ManijaHerramienta(Fila(), MoviendoHerraminta) {}

void ManipularAfeitadora::Describe(eng::TypeBuilder<ManipularAfeitadora>& t) {
  DescribirManija(t);
  t.Field("_hitboxCorte", &ManipularAfeitadora::_hitboxCorte);
}

void ManipularAfeitadora::Awake() {
  // The base call puts the clipper at its rest place and fetches the camera, so this override has
  // to keep it.
  ManijaHerramienta::Awake();
  if (_hitboxCorte) _hitboxCorte->SetEnabled(false);
}

void ManipularAfeitadora::AlTomar() {
  if (_hitboxCorte) _hitboxCorte->SetEnabled(true);
}

void ManipularAfeitadora::AlTerminarGiro() {
  // A release during the tilt does not stop this: the blade and the sound stay on until the
  // next release.
  if (SoundFX* s = SoundFX::Instance()) s->PlayTrim();
  if (auto* maquina = gameObject()->GetComponent<AfeitarMaquina>()) maquina->_colisionesAfeitadora = true;
}

void ManipularAfeitadora::AlSoltar() {
  VariablesEstaticas::CheckAfeitando = false;
  if (_hitboxCorte) _hitboxCorte->SetEnabled(false);
  if (auto* maquina = gameObject()->GetComponent<AfeitarMaquina>()) maquina->_colisionesAfeitadora = false;
  if (SoundFX* s = SoundFX::Instance()) s->StopTrim();
}

// Runs when the return tween completes and, through the row's esperaAlTerminar, once more a second
// after the object is disabled.
void ManipularAfeitadora::AlVolver() {
  if (auto* maquina = gameObject()->GetComponent<AfeitarMaquina>()) {
    maquina->ReiniciarCirculo();
  }
}
