// The tweezers' handle: no turn when grabbed; its return frees the camera and empties the
// tweezers' progress circle.
// The tool's own press and release actions come with its task component.
#pragma once

#include "grooming/manija_herramienta.h"

class ManipularPinsa : public ManijaHerramienta {
 public:
  ManipularPinsa();

  // true when the player grabs the tool, false when it can no longer block the camera.
  static inline senales::EventoHerramienta MoviendoHerraminta{"ManipularPinsa.MoviendoHerraminta"};

  static const FilaManija& Fila();
  static void Describe(eng::TypeBuilder<ManipularPinsa>& t);
};
