// The paint can's handle.
// The tool's own press and release actions come with its task component.
#pragma once

#include "grooming/manija_herramienta.h"

class MoverLatasPintura : public ManijaHerramienta {
 public:
  MoverLatasPintura();

  // true when the player grabs the tool, false when it can no longer block the camera.
  static inline senales::EventoHerramienta MoviendoHerraminta{"MoverLatasPintura.MoviendoHerraminta"};

  static const FilaManija& Fila();
  static void Describe(eng::TypeBuilder<MoverLatasPintura>& t);
};
