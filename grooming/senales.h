// What the grooming stage tells the rest of the game. A listener elsewhere includes only this
// header; each component class inherits its struct, so `AfeitarMaquina::TareaTerminada` and the
// event names "Class.Event" are the same as on the class.
#pragma once

#include <string_view>
#include <vector>

#include "platform/events.h"

namespace senales {

// A tool handle's "being moved" signal: true when the player grabs the tool, false once it can
// no longer block the camera. Every one of them joins one list when it is created, so the cameras
// hear every tool, a new one included, without naming it.
class EventoHerramienta : public eng::Event<bool> {
 public:
  explicit EventoHerramienta(std::string_view name) : eng::Event<bool>(name) { Lista().push_back(this); }

 private:
  friend struct Herramientas;
  static std::vector<EventoHerramienta*>& Lista() {
    static std::vector<EventoHerramienta*> lista;
    return lista;
  }
};

struct Herramientas {
  // Every tool's "being moved" signal, in the order they were created.
  static const std::vector<EventoHerramienta*>& Moviendo() { return EventoHerramienta::Lista(); }
};

struct AfeitarMaquina {
  // The clipper has been put in hand (first frame of the step).
  static inline eng::Event<> AfeitadoraPuesta{"AfeitarMaquina.AfeitadoraPuesta"};
  // Progress 0..100 (more when one kind of hair is over-cut while the other is short).
  static inline eng::Event<int> ProgresoAfeita{"AfeitarMaquina.ProgresoAfeita"};
  // Progress first reached 50.
  static inline eng::Event<> OnSpawnLlave{"AfeitarMaquina.OnSpawnLlave"};
  static inline eng::Event<> TareaTerminada{"AfeitarMaquina.TareaTerminada"};
};

struct CambiarDeHerramienta {
  // The last step has finished.
  static inline eng::Event<> UltimaTareaTerminada{"CambiarDeHerramienta.UltimaTareaTerminada"};
};

struct SpawnBrillo {
  // Hand over to the next step.
  static inline eng::Event<> TerminoUnaTarea{"SpawnBrillo.TerminoUnaTarea"};
  // true while the shine plays, false when it ends.
  static inline eng::Event<bool> Brillando{"SpawnBrillo.Brillando"};
};

}  // namespace senales
