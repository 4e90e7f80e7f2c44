// The barbershop level-up controller of the upgrade scene. A level-up costs the price of the
// current level (or a watched rewarded video), stores the new level, tells the scene about it
// and, 1.8 s later, turns from the level-up panel to the list of levels. The stage event of
// the new level (Nivel2 for 1–4, Nivel3 for 5–13, Nivel4 for 14–21) moves the camera and the
// scenery.
#pragma once

#include <string>
#include <vector>

#include "economy/senales.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "state/claves.h"

class NivelBarberia : public eng::Behaviour, public senales::NivelBarberia {
 public:
  static void Describe(eng::TypeBuilder<NivelBarberia>& t);

  std::string nivelPref = claves::nivelUpGrade12.nombre;
  std::string dineroPref = claves::dineroBarberShop12.nombre;
  std::vector<int> preciosDeLeveo;  // from the price table
  eng::Ref<eng::GameObject> paneleveo;  // the level-up panel
  eng::Ref<eng::GameObject> panelista;  // the list of levels

  static constexpr float kEsperaPanel = 1.8f;

  // Buttons.
  void SubirNivel();
  void VerVideoParaSubirNivel();
  void VolverAlMenu();
  void Next();
  // The delayed switch to the level list.
  void CambiarPanel();

  // The stage event a level reached raises (null for a level outside 1–21).
  static eng::Event<>* EventoDeGrupo(int nivel);

 protected:
  void Awake() override;

 private:
  // Steps shared by both ways of levelling up, once the new level is stored.
  void Subio(int nuevo);
  void SubirPorVideo();
};
