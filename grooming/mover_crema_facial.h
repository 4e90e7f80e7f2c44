// The face-mask applicator's handle: it turns face-down when grabbed, sounding at once, and,
// unlike the other tools, does not steer the orbit by its screen position. It goes away when the
// mask is on.
#pragma once

#include "grooming/manija_herramienta.h"
#include "grooming/senales.h"

class MoverCremaFacial : public ManijaHerramienta, public senales::MoverCremaFacial {
 public:
  MoverCremaFacial();

  // true when the player grabs the tool, false when it can no longer block the camera.
  static inline senales::EventoHerramienta MoviendoHerraminta{"MoverCremaFacial.MoviendoHerraminta"};

  // The mask is on: the applicator disappears.
  void Apagar();

  static const FilaManija& Fila();
  static void Describe(eng::TypeBuilder<MoverCremaFacial>& t);

 protected:
  void Awake() override;
  void OnEnable() override;
  void AlTomar() override;
  void AlSoltar() override;
};
