#include "grooming/manipular_pinsa.h"

#include "platform/camera.h"

const FilaManija& ManipularPinsa::Fila() {
  static const FilaManija fila{
      .reposo = {0.02f, -0.08f, 0.35f},
      .giroAlTomar = std::nullopt,
      .giroAlSoltar = std::nullopt,
      .avisaAlVolver = true,
      .esperaAlTerminar = 1.0f,
      .publicaPosicion = true,
  };
  return fila;
}

ManipularPinsa::ManipularPinsa() : ManijaHerramienta(Fila(), MoviendoHerraminta) {}

void ManipularPinsa::Describe(eng::TypeBuilder<ManipularPinsa>& t) { DescribirManija(t); }
