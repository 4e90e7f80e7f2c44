// The tool sequencer of a grooming scene: activates the level's steps one at a time, in the
// order the level's author listed them, and ends the grooming stage after the last one.
//
// The mask-peel step (an object on the mask-peel layer, capas::kPelarMascara) is special: it is
// activated while the index still reads the face-mask painting step before it, so the progress
// strip marks the painting's slot when the peel is done, and the step after the peel comes back
// to its own index.
#pragma once

#include <vector>

#include "grooming/senales.h"
#include "platform/events.h"
#include "platform/object.h"
#include "platform/registry.h"

class CambiarDeHerramienta : public eng::Behaviour, public senales::CambiarDeHerramienta {
 public:
  static constexpr float kCampoDeVisionFoto = 86.0f;

  std::vector<eng::Ref<eng::GameObject>> Herramientas;  // the steps, left inactive by the author
  int _herramientaActual = 0;
  bool _seUsoLaMascara = false;  // the current step is the mask peel

  void PrimerHerramienta();
  void CambiarHerramienta();

  static void Describe(eng::TypeBuilder<CambiarDeHerramienta>& t);

 protected:
  void OnEnable() override;
  void Start() override;
};
