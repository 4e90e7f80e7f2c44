// The straight razor's handle: the blade opens as soon as the razor is grabbed (no turn) and
// closes when it is let go; its return empties the razor's progress circle. The camera is freed
// at the release itself, not when the razor is back.
#pragma once

#include "grooming/manija_herramienta.h"

namespace eng {
class Animator;
}

class ManipularCuchilla : public ManijaHerramienta {
 public:
  ManipularCuchilla();

  eng::Ref<eng::GameObject> cuchilla;  // the blade model, animated by "Abrir" and "Cerrar"
  eng::Ref<eng::Animator> anim;

  // true when the player grabs the razor, false when it is let go.
  static inline senales::EventoHerramienta MoviendoHerraminta{"ManipularCuchilla.MoviendoHerraminta"};

  static const FilaManija& Fila();
  static void Describe(eng::TypeBuilder<ManipularCuchilla>& t);

 protected:
  void Awake() override;
  void AlTomar() override;
  void AlSoltar() override;
  void AlVolver() override;
};
