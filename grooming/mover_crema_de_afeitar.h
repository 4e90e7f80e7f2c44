// The beard cream's handle: the cream is spread where the player drags it.
// The tool's own press and release actions come with its task component.
#pragma once

#include "grooming/manija_herramienta.h"

class MoverCremaDeAfeitar : public ManijaHerramienta {
 public:
  MoverCremaDeAfeitar();

  // true when the player grabs the tool, false when it can no longer block the camera.
  static inline senales::EventoHerramienta MoviendoHerraminta{"MoverCremaDeAfeitar.MoviendoHerraminta"};

  static const FilaManija& Fila();
  static void Describe(eng::TypeBuilder<MoverCremaDeAfeitar>& t);
};
