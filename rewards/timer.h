// The customer cycle's repeating countdown (two hours), on the wait object of the customer
// bar: created when a wait of the cycle begins, it stores its start moment once and measures
// from it, so the wait runs on while the game is closed. Each period that ends raises
// OnResetear and starts the next from now.
//
// Against a jumping clock: a period never shows more than its full length (a clock set back
// restarts it at most), and however long the game was away, the periods missed end in one
// reset, not one per frame for years of them.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "rewards/senales.h"
#include "state/claves.h"

class Timer : public eng::Behaviour, public senales::Timer {
 public:
  static void Describe(eng::TypeBuilder<Timer>& t);

  std::string checkEmpezoTimer = claves::empezoTimer.nombre;
  float _tiempo = 0;
  float _tiempoFijo = 0;  // the period, from the reward table
  eng::Ref<eng::Text> _texto;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void GuardarInicio();
};
