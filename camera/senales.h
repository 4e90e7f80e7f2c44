// What the photo moment tells the rest of the game. A listener elsewhere includes only this
// header; `BotonCamara` inherits the struct, so `BotonCamara::SacoFoto` and the event names
// "Class.Event" stay as they are.
#pragma once

#include "platform/events.h"

namespace senales {

struct BotonCamara {
  // The photo has been taken.
  static inline eng::Event<> SacoFoto{"BotonCamara.SacoFoto"};
  // false when the button shows (the view may be dragged), true once the photo is taken.
  static inline eng::Event<bool> CamaraOn{"BotonCamara.CamaraOn"};
};

}  // namespace senales
