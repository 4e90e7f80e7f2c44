// The photo hint: shown at the photo moment the first time only, hidden 2 s after the next
// touch, and remembered as seen.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/registry.h"
#include "state/claves.h"

class TutorialCamara : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<TutorialCamara>& t);

  eng::Ref<eng::GameObject> panelTutoCamara;
  bool _panelActivo = false;
  std::string checkDeTutorial = claves::tutochekcamara.nombre;

  static constexpr float kEsperaApagar = 2.0f;

  void MostrarPanel();
  void ApagarPanel();

 protected:
  void OnEnable() override;
  void Update() override;
};
