// What the game flow (level end, tutorials, the hub, clipper models) tells the rest of the
// game. A listener elsewhere includes only this header; each component class inherits its
// struct, so
// `PanelLevelComplete::OnMostrarDesbloqueo` and the event names "Class.Event" stay as they are.
#pragma once

#include "platform/events.h"

namespace senales {

struct PanelLevelComplete {
  // 3 s after the panel shows: the reward multiplier (and then the unlock panel) may open.
  static inline eng::Event<> OnMostrarDesbloqueo{"PanelLevelComplete.OnMostrarDesbloqueo"};
};

struct TutorialUNO {
  // The first panel has closed (also at once when the tutorial was already done).
  static inline eng::Event<> terminoTutoUno{"TutorialUNO.terminoTutoUno"};
};

struct TapToStartScript {
  // All saved progress has just been erased.
  static inline eng::Event<> Reset{"TapToStartScript.Reset"};
  // The money button has just set the money.
  static inline eng::Event<> Money{"TapToStartScript.Money"};
  // Clipper model N has just been claimed from the hub.
  static inline eng::Event<> OnHabilitarHerramienta1{"TapToStartScript.OnHabilitarHerramienta1"};
  static inline eng::Event<> OnHabilitarHerramienta2{"TapToStartScript.OnHabilitarHerramienta2"};
  static inline eng::Event<> OnHabilitarHerramienta3{"TapToStartScript.OnHabilitarHerramienta3"};
  static inline eng::Event<> OnHabilitarHerramienta4{"TapToStartScript.OnHabilitarHerramienta4"};
  static inline eng::Event<> OnHabilitarHerramienta5{"TapToStartScript.OnHabilitarHerramienta5"};
  static inline eng::Event<> OnHabilitarHerramienta6{"TapToStartScript.OnHabilitarHerramienta6"};
  static inline eng::Event<> OnHabilitarHerramienta7{"TapToStartScript.OnHabilitarHerramienta7"};

  // The event of model n (1..7), or nullptr.
  static eng::Event<>* Habilitada(int n) {
    eng::Event<>* e[] = {&OnHabilitarHerramienta1, &OnHabilitarHerramienta2, &OnHabilitarHerramienta3,
                         &OnHabilitarHerramienta4, &OnHabilitarHerramienta5, &OnHabilitarHerramienta6,
                         &OnHabilitarHerramienta7};
    return n >= 1 && n <= 7 ? e[n - 1] : nullptr;
  }
};

struct TweenIconoesPF {
  // The last of the customer-leaves icons has shrunk away.
  static inline eng::Event<> mostrarDesblqueo{"TweenIconoesPF.mostrarDesblqueo"};
};

}  // namespace senales
