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

// The beard cream.
struct PonerCremaBarba {
  // Progress 0..100.
  static inline eng::Event<int> ProgresoCrema{"PonerCremaBarba.ProgresoCrema"};
  // Hairs creamed so far.
  static inline eng::Event<int> PelosConCrema{"PonerCremaBarba.PelosConCrema"};
  static inline eng::Event<> TareaTerminada{"PonerCremaBarba.TareaTerminada"};
};

// The straight razor.
struct UsarCuchilla {
  // The razor has been put in hand (raised twice when its step starts: the beard pulses).
  static inline eng::Event<> CuchillaPuesta{"UsarCuchilla.CuchillaPuesta"};
  static inline eng::Event<int> ProgresoCuchilla{"UsarCuchilla.ProgresoCuchilla"};
  static inline eng::Event<> TareaTerminada{"UsarCuchilla.TareaTerminada"};
  // Raised with false when the step ends: the razor can no longer block the camera.
  static inline EventoHerramienta MoviendoHerraminta{"UsarCuchilla.MoviendoHerraminta"};
};

// The paint can of four colours.
struct UsarLataDePintura {
  static inline eng::Event<int> ProgresoPintada{"UsarLataDePintura.ProgresoPintada"};
  static inline eng::Event<> TareaTerminada{"UsarLataDePintura.TareaTerminada"};
};

// The lilac paint can.
struct UsarLataLila {
  static inline eng::Event<int> ProgresoPintada{"UsarLataLila.ProgresoPintada"};
  static inline eng::Event<> TareaTerminada{"UsarLataLila.TareaTerminada"};
};

// The hair spray's painter.
struct PintarCabellloJinx {
  // A stroke of paint was applied.
  static inline eng::Event<> sePinto{"PintarCabellloJinx.sePinto"};
  // This level's spray step wants the wide camera.
  static inline eng::Event<> OnNivelGoku{"PintarCabellloJinx.OnNivelGoku"};
};

// The hair spray's progress.
struct ProgresoCabelloJinx {
  static inline eng::Event<int> progresoMascara{"ProgresoCabelloJinx.progresoMascara"};
  static inline eng::Event<> tareaTerminada{"ProgresoCabelloJinx.tareaTerminada"};
};

// The tweezers.
struct UsarPinza {
  // The step has started: the camera zooms in to the face.
  static inline eng::Event<> AcercarCamara{"UsarPinza.AcercarCamara"};
  static inline eng::Event<int> ProgresoPinza{"UsarPinza.ProgresoPinza"};
  static inline eng::Event<> TareaTerminada{"UsarPinza.TareaTerminada"};
};

// The face-mask applicator's handle.
struct MoverCremaFacial {
  // The applicator has been put in place: the cameras go to the fixed close-up.
  static inline eng::Event<> OnCremaPuesta{"MoverCremaFacial.OnCremaPuesta"};
};

// The face-mask applicator's painter.
struct AplicarCrema {
  // A stroke of mask was applied.
  static inline eng::Event<> sePinto{"AplicarCrema.sePinto"};
};

// The face mask's painting progress.
struct ProgresoMascara {
  static inline eng::Event<int> progresoMascara{"ProgresoMascara.progresoMascara"};
  // The mask is on: the applicator goes, the peel step follows at once.
  static inline eng::Event<> tareaTerminada{"ProgresoMascara.tareaTerminada"};
};

// The face mask's peel.
struct MascaraBlendshape {
  // The peel has started (raised on every frame of the drag).
  static inline eng::Event<> OnMascaraQuitada{"MascaraBlendshape.OnMascaraQuitada"};
  static inline eng::Event<> TerminoTarea{"MascaraBlendshape.TerminoTarea"};
};

}  // namespace senales
