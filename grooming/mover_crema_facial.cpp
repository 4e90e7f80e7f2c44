#include "grooming/mover_crema_facial.h"

#include "platform/camera.h"

const FilaManija& MoverCremaFacial::Fila() {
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

void MoverCremaFacial::Describe(eng::TypeBuilder<MoverCremaFacial>& t) { DescribirManija(t); }
