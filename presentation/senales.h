// What the sound player and the animated interface pieces tell the rest of the game. A listener
// includes only this header; `SoundFX` inherits the struct, so `SoundFX::SonidoCambiado` and its
// name "Class.Event" read as on the class.
#pragma once

#include "platform/events.h"

namespace senales {

struct SoundFX {
  // The player switched the sound on or off; the new setting is already in "isSoundOn".
  static inline eng::Event<> SonidoCambiado{"SoundFX.SonidoCambiado"};
};

struct TweenNivelCompletado {
  // The last star has shrunk away (nothing in the game listens).
  static inline eng::Event<> mostrarDesblqueo{"TweenNivelCompletado.mostrarDesblqueo"};
};

}  // namespace senales
