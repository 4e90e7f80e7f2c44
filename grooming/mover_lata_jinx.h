// The hair spray's handle.
// The tool's own press and release actions come with its task component.
#pragma once

#include "grooming/manija_herramienta.h"

class MoverLataJinx : public ManijaHerramienta {
 public:
  MoverLataJinx();

  // true when the player grabs the tool, false when it can no longer block the camera.
  static inline senales::EventoHerramienta MoviendoHerraminta{"MoverLataJinx.MoviendoHerraminta"};

  static const FilaManija& Fila();
  static void Describe(eng::TypeBuilder<MoverLataJinx>& t);
};
