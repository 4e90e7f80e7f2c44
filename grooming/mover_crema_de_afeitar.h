// The beard cream's handle: grabbed anywhere on the screen, the can turns upright in half a
// second and only then sprays (with its sound); a release during the turn does not stop that.
// Letting go stops the spray and empties the cream's progress circle at once.
#pragma once

#include "grooming/manija_herramienta.h"

class MoverCremaDeAfeitar : public ManijaHerramienta {
 public:
  MoverCremaDeAfeitar();

  // true when the player grabs the tool, false when it can no longer block the camera.
  static inline senales::EventoHerramienta MoviendoHerraminta{"MoverCremaDeAfeitar.MoviendoHerraminta"};

  static const FilaManija& Fila();
  static void Describe(eng::TypeBuilder<MoverCremaDeAfeitar>& t);

 protected:
  void AlTerminarGiro() override;
  void AlSoltar() override;
};
