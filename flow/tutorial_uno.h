// The first tutorial panel of the first grooming scene. A touch closes it two seconds later;
// closing it lets the grooming start (the first tool shows) and the second panel appear. Once
// the tutorial has been finished ("tutochek" is 1) the panel closes as soon as it is created.
#pragma once

#include <string>

#include "flow/senales.h"
#include "platform/events.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "state/claves.h"

class TutorialUNO : public eng::Behaviour, public senales::TutorialUNO {
 public:
  static constexpr float kSegundosParaCerrar = 2.0f;

  std::string tutochek = claves::tutochek.nombre;

  // Closes the panel. Closing again only repeats what is already shown.
  void Terminar();

  static void Describe(eng::TypeBuilder<TutorialUNO>& t);

 protected:
  void Awake() override;
  void Update() override;
};
