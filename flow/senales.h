// What the game flow (level end, tutorials) tells the rest of the game. A listener elsewhere
// includes only this header; each component class inherits its struct, so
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

}  // namespace senales
