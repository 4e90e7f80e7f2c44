// Events of the economy that other subsystems (and other component families here) hear.
// Each struct is named like the class that raises its events; that class inherits it, so
// `NivelBarberia::SubioNivelBarberia` and the traced name "NivelBarberia.SubioNivelBarberia"
// both stay as they are.
#pragma once

#include "platform/events.h"

namespace senales {

// The barbershop level-up controller of the upgrade scene.
struct NivelBarberia {
  // After every level-up (bought or for a video).
  static inline eng::Event<> SubioNivelBarberia{"NivelBarberia.SubioNivelBarberia"};
  // The stage of the shop the new level belongs to: 1–4, 5–13, 14–21.
  static inline eng::Event<> Nivel2{"NivelBarberia.Nivel2"};
  static inline eng::Event<> Nivel3{"NivelBarberia.Nivel3"};
  static inline eng::Event<> Nivel4{"NivelBarberia.Nivel4"};
};

// The hub's upgrade button.
struct BotonUpradeBarber {
  // The first time the button is revealed (the tutorial panel of the tools menu hears it).
  static inline eng::Event<> primerUpgrade{"BotonUpradeBarber.primerUpgrade"};
};

// The hub's customer bar and its milestone buttons (the claim panels open on these).
struct CustomerUIController {
  // First thing when a milestone button is pressed: its index, 0–2.
  static inline eng::Event<short> OnClaimRecompensa{"CustomerUIController.OnClaimRecompensa"};
  // The press made the third claim of the cycle; the wait begins.
  static inline eng::Event<> OnTodasRecompensasCobradas{"CustomerUIController.OnTodasRecompensasCobradas"};
  static inline eng::Event<> seCobroRecompensa{"CustomerUIController.seCobroRecompensa"};
  static inline eng::Event<> boton1Presionado{"CustomerUIController.boton1Presionado"};
  static inline eng::Event<> boton2Presionado{"CustomerUIController.boton2Presionado"};
  static inline eng::Event<> boton3Presionado{"CustomerUIController.boton3Presionado"};
};

// A milestone's claim panel.
struct CustomerClaimController {
  // Money was credited (the hub's money display pulses).
  static inline eng::Event<> OnRecompensaCobrada{"CustomerClaimController.OnRecompensaCobrada"};
  // The claim of milestone i is done: its panel closes.
  static inline eng::Event<short> OnApagar{"CustomerClaimController.OnApagar"};
};

// The direct milestone buttons (credit at once, no wait).
struct BotonClaimPlata {
  static inline eng::Event<> seCobroRecompensa{"BotonClaimPlata.seCobroRecompensa"};
  static inline eng::Event<> boton1Presionado{"BotonClaimPlata.boton1Presionado"};
  static inline eng::Event<> boton2Presionado{"BotonClaimPlata.boton2Presionado"};
  static inline eng::Event<> boton3Presionado{"BotonClaimPlata.boton3Presionado"};
};

// The barbers' money pop-up: one payment of the hired barbers is due.
struct DineroGeneradoBarberos {
  static inline eng::Event<> plataGenerada{"DineroGeneradoBarberos.plataGenerada"};
};

// The level-up camera director: the camera looks at the part of the shop that changes.
struct CamarasLeveo {
  static inline eng::Event<> camaraG1EnPosicion{"CamarasLeveo.camaraG1EnPosicion"};
  static inline eng::Event<> camaraG2EnPosicion{"CamarasLeveo.camaraG2EnPosicion"};
  static inline eng::Event<> camaraG3EnPosicion{"CamarasLeveo.camaraG3EnPosicion"};
  static inline eng::Event<> camaraG3IzqEnPosicion{"CamarasLeveo.camaraG3IzqEnPosicion"};
  static inline eng::Event<> camaraG3DerEnPosicion{"CamarasLeveo.camaraG3DerEnPosicion"};
  static inline eng::Event<> camaraG3SdEEnPosicion{"CamarasLeveo.camaraG3SdEEnPosicion"};
};

}  // namespace senales
