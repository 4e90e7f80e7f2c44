/*
 * Sets up the shared handle for the paint can and switches the UsarLataDePintura on the same
 * object: its flag agarrandoLata goes up when the turn ends and down at release.
 */
#include "grooming/mover_latas_pintura.h"

#include "grooming/usar_lata_de_pintura.h"
#include "platform/camera.h"
#include "presentation/sound_fx.h"

const FilaManija& MoverLatasPintura::Fila() {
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

MoverLatasPintura::MoverLatasPintura() : ManijaHerramienta(Fila(), MoviendoHerraminta) {}

void MoverLatasPintura::Describe(eng::TypeBuilder<MoverLatasPintura>& t) { DescribirManija(t); }

void MoverLatasPintura::AlTerminarGiro() {
  if (SoundFX* s = SoundFX::Instance()) s->PlaySprite();
  // The component is looked up at each call; an object without it still gets the sound.
  if (auto* lata = gameObject()->GetComponent<UsarLataDePintura>()) lata->agarrandoLata = true;
}

void MoverLatasPintura::AlSoltar() {
  if (SoundFX* s = SoundFX::Instance()) s->StopSprite();
  MoviendoHerraminta.Raise(false);
  if (auto* lata = gameObject()->GetComponent<UsarLataDePintura>()) {
    // Emptied at release, so fill gathered in one grab is not carried into the next.
    lata->ReiniciarCirculo();
    lata->agarrandoLata = false;
  }
}
