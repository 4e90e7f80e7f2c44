// The cashier's sounds go through the shared sound player; without one (a scene started on its
// own) they are simply not heard.
#pragma once

#include "presentation/sound_fx.h"

inline void Sonar(void (SoundFX::*operacion)()) {
  if (SoundFX* fx = SoundFX::Instance()) (fx->*operacion)();
}
