// The tweezers' handle: no turn when grabbed; while held the tweezers close (their animator
// plays) and their tip plucks; letting go frees the camera at once and again when they are back,
// where the tweezers' progress circle is emptied.
#pragma once

#include "grooming/manija_herramienta.h"

namespace eng {
class Animator;
}

class ManipularPinsa : public ManijaHerramienta {
 public:
  ManipularPinsa();

  eng::Ref<eng::GameObject> pinza;  // the tweezers model, whose animator closes them
  eng::Ref<eng::Animator> anim;

  // true when the player grabs the tool, false when it can no longer block the camera.
  static inline senales::EventoHerramienta MoviendoHerraminta{"ManipularPinsa.MoviendoHerraminta"};

  static const FilaManija& Fila();
  static void Describe(eng::TypeBuilder<ManipularPinsa>& t);

 protected:
  void Awake() override;
  void AlTomar() override;
  void AlSoltar() override;
  void AlVolver() override;
};
