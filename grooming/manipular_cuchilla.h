// The straight razor's handle: it neither turns when grabbed nor frees the camera when it is back;
// its return empties the razor's progress circle.
// The tool's own press and release actions come with its task component.
#pragma once

#include "grooming/manija_herramienta.h"

class ManipularCuchilla : public ManijaHerramienta {
 public:
  ManipularCuchilla();

  // true when the player grabs the razor (its return raises nothing).
  static inline senales::EventoHerramienta MoviendoHerraminta{"ManipularCuchilla.MoviendoHerraminta"};

  static const FilaManija& Fila();
  static void Describe(eng::TypeBuilder<ManipularCuchilla>& t);
};
