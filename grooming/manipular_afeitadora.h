// The clipper's handle: grabbed anywhere on the screen, it tilts into cutting position in half a
// second (the blade runs and the trimmer sounds once the tilt is over) and travels one and a
// half times the finger's vertical movement. Its cutting hitbox takes part only while held.
#pragma once

#include "grooming/manija_herramienta.h"

namespace eng {
class Collider;
}

class ManipularAfeitadora : public ManijaHerramienta {
 public:
  ManipularAfeitadora();

  // The cutting hitbox: the clipper's trigger volume, enabled only while the clipper is held.
  eng::Ref<eng::Collider> _hitboxCorte;

  // true when the player grabs the clipper, false when it can no longer block the camera.
  static inline senales::EventoHerramienta MoviendoHerraminta{"ManipularAfeitadora.MoviendoHerraminta"};

  static const FilaManija& Fila();
  static void Describe(eng::TypeBuilder<ManipularAfeitadora>& t);

 protected:
  void Awake() override;
  void AlTomar() override;
  void AlTerminarGiro() override;
  void AlSoltar() override;
  void AlVolver() override;
};
