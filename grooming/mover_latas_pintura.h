// The paint can's handle: the can turns upright in half a second and only then sprays (with its
// sound); letting go stops the spray, frees the camera and empties the can's progress circle.
#pragma once

#include "grooming/manija_herramienta.h"

class MoverLatasPintura : public ManijaHerramienta {
 public:
  MoverLatasPintura();

  // true when the player grabs the tool, false when it can no longer block the camera.
  static inline senales::EventoHerramienta MoviendoHerraminta{"MoverLatasPintura.MoviendoHerraminta"};

  static const FilaManija& Fila();
  static void Describe(eng::TypeBuilder<MoverLatasPintura>& t);

 protected:
  void AlTerminarGiro() override;
  void AlSoltar() override;
};
