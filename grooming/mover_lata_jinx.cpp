/*
 * Sets up the shared handle for the spray can and ties the spray sound to the hold, from the grab
 * itself rather than from the end of the turn.
 */
#include "grooming/mover_lata_jinx.h"

#include "platform/camera.h"
#include "presentation/sound_fx.h"

const FilaManija& MoverLataJinx::Fila() {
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

MoverLataJinx::MoverLataJinx() : ManijaHerramienta(Fila(), MoviendoHerraminta) {}

void MoverLataJinx::Describe(eng::TypeBuilder<MoverLataJinx>& t) { DescribirManija(t); }

void MoverLataJinx::AlTomar() {
  if (SoundFX* s = SoundFX::Instance()) s->PlaySprite();
}

void MoverLataJinx::AlSoltar() {
  if (SoundFX* s = SoundFX::Instance()) s->StopSprite();
  // Sent from the release itself, so listeners need not wait for the tool to travel back.
  MoviendoHerraminta.Raise(false);
}
