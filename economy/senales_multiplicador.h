// What the reward multiplier tells the rest of the game.
#pragma once

#include "platform/events.h"

namespace senales {

struct MultiplierCtrl {
  // The prize is settled and clipper models remain to be offered: the unlock panel takes over.
  static inline eng::Event<> OnMostrarDesbloqueo{"MultiplierCtrl.OnMostrarDesbloqueo"};
};

}  // namespace senales
