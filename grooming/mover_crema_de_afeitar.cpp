/*
 * Starts the spray once the can has finished turning to zero rotation, and stops it at the
 * release, before the can turns back to 180 degrees about Y. The spray is the sound plus
 * agarrandoLata on the PonerCremaBarba of the same object.
 */
#include "grooming/mover_crema_de_afeitar.h"

#include "grooming/poner_crema_barba.h"
#include "platform/camera.h"
#include "presentation/sound_fx.h"
#include "state/variables_estaticas.h"

const FilaManija& MoverCremaDeAfeitar::Fila() {
  static const FilaManija fila{
      .reposo = {0.02f, -0.08f, 0.35f},
      .giroAlTomar = eng::Vec3(0, 0, 0),
      .giroAlSoltar = eng::Vec3(0, 180, 0),
      .avisaAlVolver = true,
      .esperaAlTerminar = 1.0f,
      .publicaPosicion = true,
  };
  return fila;
}

MoverCremaDeAfeitar::MoverCremaDeAfeitar() : ManijaHerramienta(Fila(), MoviendoHerraminta) {}

void MoverCremaDeAfeitar::Describe(eng::TypeBuilder<MoverCremaDeAfeitar>& t) { DescribirManija(t); }

void MoverCremaDeAfeitar::AlTerminarGiro() {
  if (auto* crema = gameObject()->GetComponent<PonerCremaBarba>()) crema->agarrandoLata = true;
  if (SoundFX* s = SoundFX::Instance()) s->PlaySprite();
}

void MoverCremaDeAfeitar::AlSoltar() {
  if (SoundFX* s = SoundFX::Instance()) s->StopSprite();
  VariablesEstaticas::CheckAfeitando = false;
  if (auto* crema = gameObject()->GetComponent<PonerCremaBarba>()) {
    // The circle is emptied at the release itself, since this tool does not override AlVolver.
    crema->ReiniciarCirculo();
    crema->agarrandoLata = false;
  }
}
