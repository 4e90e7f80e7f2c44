// The unlock panel at the end of a level: the clipper model on offer with its progress bar,
// which grows 20 % per level. At 100 % the player may take the model behind a rewarded video
// (claim shows at once, decline 2 s later); below that only the next button shows, and so it
// does once every model has been offered. The buttons end the level (Restart).
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "state/claves.h"

class DesbloqeoHerramienta : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<DesbloqeoHerramienta>& t);

  // One panel per model on offer, in order (index = "herramientaDesbloqueableActual").
  std::vector<eng::Ref<eng::GameObject>> panel;
  eng::Ref<eng::GameObject> claimNow;
  eng::Ref<eng::GameObject> NOThanks;
  eng::Ref<eng::GameObject> Next;
  int herramientasDesbloqueables = 7;

  std::string desbloqueablePref = claves::herramientaDesbloqueableActual.nombre;
  std::string porcentajePref = claves::porcentaje.nombre;

  static constexpr float kEsperaNoThanks = 2.0f;

  void Mostrar();
  void MostrarNoThanks();
  // The level-complete panel handed over: the panel's dark background comes on.
  void PrenderFondo();

 protected:
  void OnEnable() override;
};

// The progress bar inside a model's panel: each time it shows, the offer advances 20 % (from
// above 80 but short of 100 it starts again at 20; at 100 it stays) and the bar fills to the
// new value over 1 s with its "N%" text.
class SliderDesbloqueoHerramienta : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<SliderDesbloqueoHerramienta>& t);

  eng::Ref<eng::Image> desbloqueoHerramienta;
  eng::Ref<eng::Text> texto;
  int _min = 0;
  int _max = 0;

  std::string porcentajePref = claves::porcentaje.nombre;

  static constexpr int kPaso = 20;
  static constexpr float kDuracion = 1.0f;

  // The saved progress after one more level on this model.
  static int Avanzar(int porcentaje);
  void Pintar(float v);

 protected:
  void OnEnable() override;
};
