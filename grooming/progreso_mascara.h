// The face mask's painting progress: after every stroke, how much of the face carries the mask,
// read from the change counter on the same object (its `count` is what is not masked yet). The
// goal is 70 % of the face's counted texels less those the author leaves out
// (`pixelesDeMascaraPintada`), fixed by the first computation; reaching it ends the step, which
// hands over at once to the peel.
#pragma once

#include "grooming/senales.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace eng {
class ChangeCounter;
}

class ProgresoMascara : public eng::Behaviour, public senales::ProgresoMascara {
 public:
  static constexpr int kPorcentajeObjetivo = 70;

  eng::Ref<eng::ChangeCounter> _contador;
  int pixelesDeMascaraPintada = 0;  // texels left out of the goal
  int _cantidadTotalPixeles = 0;
  int _cantidadDePixelsAPintar = 0;
  int _cantidadPixelesPintados = 0;
  int _progreso = 0;

  void CalcularProgreso();

  static void Describe(eng::TypeBuilder<ProgresoMascara>& t);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  bool objetivoFijado_ = false;
};
