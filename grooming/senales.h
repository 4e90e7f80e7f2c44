// The grooming tools' events that other subsystems hear (the cameras, the cashier's glow, the
// visual feedback). Each struct is named like the class that raises the events, and that class
// inherits it, so `UsarPinza::AcercarCamara` and the name "UsarPinza.AcercarCamara" both hold.
#pragma once

#include "platform/events.h"

namespace senales {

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
  static inline eng::Event<bool> MoviendoHerraminta{"UsarCuchilla.MoviendoHerraminta"};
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
