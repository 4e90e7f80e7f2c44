// The second tutorial panel: its hand, background and text appear when the first panel closes;
// a touch while the hand shows closes it a second later. Skipped once the tutorial is done.
#pragma once

#include <string>

#include "platform/events.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "state/claves.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class Tutorial2 : public eng::Behaviour {
 public:
  static constexpr float kSegundosParaCerrar = 1.0f;

  eng::Ref<eng::Image> mano;
  eng::Ref<eng::Image> fondo;
  eng::Ref<eng::Text> texto;
  std::string tutochek = claves::tutochek.nombre;

  static inline eng::Event<> terminoTutoDos{"Tutorial2.terminoTutoDos"};

  // Shows the hand, the background and the text.
  void Mostrar();
  void Terminar();

  static void Describe(eng::TypeBuilder<Tutorial2>& t);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
};
