// The hair spray's handle: it sounds from the moment it is grabbed (the spray itself paints
// whenever its nozzle points at the hair, held or not); letting go frees the camera.
#pragma once

#include "grooming/manija_herramienta.h"

class MoverLataJinx : public ManijaHerramienta {
 public:
  MoverLataJinx();

  // true when the player grabs the tool, false when it can no longer block the camera.
  static inline senales::EventoHerramienta MoviendoHerraminta{"MoverLataJinx.MoviendoHerraminta"};

  static const FilaManija& Fila();
  static void Describe(eng::TypeBuilder<MoverLataJinx>& t);

 protected:
  void AlTomar() override;
  void AlSoltar() override;
};
