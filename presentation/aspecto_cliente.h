// The customer's look, put on his figure when it is created: the skin, hair, beard and clothes
// colours of the look table (content/data/looks.json) on the parts the template lists, and of
// the template's hair styles, cuts and extras the one his look names.
//
// One customer template serves the intro, the grooming chair, the order bubble and the cashier,
// and each copy gives it the level row's look ("piel": "$level.look.skin", ...), so the three
// scenes show the same man. What he shows depends on the moment:
//   "antes"   as he walks in: his own hair style, his beard;
//   "despues" the cut he ordered (the order bubble) and leaves with (the cashier): the cut when
//             the level has a clipper to give it (else his own style), and his beard unless the
//             level's razor took it off;
//   "sillon"  in the grooming chair: the cut under the hair still to be clipped, no extras (a
//             crown or shades come off for the cut), and no beard when the level brings its own
//             beard to cream and shave.
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"

class AspectoCliente : public eng::Behaviour {
 public:
  enum class Momento { Antes, Despues, Sillon };

  // The look, by the look table's names.
  std::string piel, pelo, peinado, corte, ropa;
  std::string barba = "none", extra = "none";
  Momento momento = Momento::Antes;
  // The level's tools ("$level.tools"): they say what happens to the beard.
  std::vector<std::string> herramientas;

  // Every renderer at or under these objects takes that colour.
  std::vector<eng::Ref<eng::GameObject>> partesPiel, partesPelo, partesBarba, partesCamisa, partesPantalon;
  // Clipped hair shows the scalp: the hair's colour part of the way to the skin's (fades, buzzes).
  std::vector<eng::Ref<eng::GameObject>> partesRapadas, partesAlRas;
  float rapado = 0.45f;  // how far towards the skin a clipped part is
  float alRas = 0.75f;   // and one clipped to the skin (the bottom of a fade)

  // Objects whose children are the choices, by name: only the chosen child stays active.
  eng::Ref<eng::GameObject> peinados, cortes, extras;
  eng::Ref<eng::GameObject> barbaObjeto;  // shown while he wears his beard

  static void Describe(eng::TypeBuilder<AspectoCliente>& t);

  // Does he wear his beard at this moment? His new cut (rather than his own style)?
  bool LlevaBarba() const;
  bool LlevaCorte() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Elegir(eng::GameObject* grupo, const std::string& nombre, bool mostrar, const char* que);
  void Pintar();  // the colours resolved when created, onto every listed part as it is now

  struct Tono {
    bool ok = false;
    eng::Color c;
  };
  Tono piel_, pelo_, barba_, camisa_, pantalon_;
};
