// The face-mask cream's handle: it turns face-down when grabbed and, unlike the other tools, does not
// steer the orbit by its screen position.
// The tool's own press and release actions come with its task component.
#pragma once

#include "grooming/manija_herramienta.h"

class MoverCremaFacial : public ManijaHerramienta {
 public:
  MoverCremaFacial();

  // true when the player grabs the tool, false when it can no longer block the camera.
  static inline senales::EventoHerramienta MoviendoHerraminta{"MoverCremaFacial.MoviendoHerraminta"};

  static const FilaManija& Fila();
  static void Describe(eng::TypeBuilder<MoverCremaFacial>& t);
};
