#include "grooming/mover_crema_de_afeitar.h"

#include "platform/camera.h"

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
