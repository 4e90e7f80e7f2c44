#include "grooming/manipular_cuchilla.h"

#include "platform/camera.h"

const FilaManija& ManipularCuchilla::Fila() {
  static const FilaManija fila{
      .reposo = {0.02f, 0.08f, 0.35f},
      .giroAlTomar = std::nullopt,
      .giroAlSoltar = std::nullopt,
      .avisaAlVolver = false,
      .esperaAlTerminar = std::nullopt,
      .publicaPosicion = true,
  };
  return fila;
}

ManipularCuchilla::ManipularCuchilla() : ManijaHerramienta(Fila(), MoviendoHerraminta) {}

void ManipularCuchilla::Describe(eng::TypeBuilder<ManipularCuchilla>& t) { DescribirManija(t); }
