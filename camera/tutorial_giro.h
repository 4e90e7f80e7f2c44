// How to turn the customer's head, shown in the first grooming scene a player meets: a moment
// after the first tool is picked up a hint says that taking the tool to a side of the screen
// turns his head, with a hand going to the side. It goes once the player has turned him far
// enough, or when the tool's task is done, and is remembered as seen, so it shows in one
// grooming scene only. The orbit itself is `CamaraInput`'s, unchanged.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/registry.h"
#include "state/claves.h"

class TutorialGiro : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<TutorialGiro>& t);

  eng::Ref<eng::GameObject> panelTutoGiro;  // the hint, inactive in the scene
  eng::Ref<eng::GameObject> mano;           // the hand that shows the way to the side
  std::string checkDeTutorial = claves::tutochekgiro.nombre;
  float gradosParaAprender = 30;  // an orbit turn this large shows the player has got it
  float recorridoMano = 300;      // how far the hand travels to the side, reference pixels
  bool _panelActivo = false;

  static constexpr float kEsperaMostrar = 1.2f;  // after the grab: the first panels go first
  static constexpr float kEsperaApagar = 1.0f;   // after the turn: long enough to see it work

  void MostrarPanel();
  void ApagarPanel();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  bool Visto() const;
  float Rumbo() const;
  bool pedido_ = false;   // the hint has been asked for in this scene
  bool apagando_ = false;
  float rumboInicial_ = 0;
};
