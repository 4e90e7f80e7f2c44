// What the cashier stage tells the rest of the game (and its own components of other families).
// A listener includes only this header; each component class inherits its struct, so
// `ClientePago::SeVadelMostrador` and the event names "Class.Event" stay as they are.
#pragma once

#include "platform/events.h"

namespace senales {

struct ClienteIntro {
  // The customer has reached the counter.
  static inline eng::Event<> LlegaAlMostrador{"ClienteIntro.LlegaAlMostrador"};
};

struct ClientePago {
  // At the counter: the cashier stage begins.
  static inline eng::Event<> LlegaAlMostrador{"ClientePago.LlegaAlMostrador"};
  // Leaving, 3 s after the change is complete: the level-complete presentation begins.
  static inline eng::Event<> SeVadelMostrador{"ClientePago.SeVadelMostrador"};
};

struct Vuelto {
  // The change equals the change due (raised once per scene).
  static inline eng::Event<> terminoVuelto{"Vuelto.terminoVuelto"};
  // (amount given, change due), for every change bill's copy.
  static inline eng::Event<int, int> vueltoEnCaja{"Vuelto.vueltoEnCaja"};
  // The number the change counter shows.
  static inline eng::Event<int> actualizarTexto{"Vuelto.actualizarTexto"};
};

struct Cajonde100 {
  // Every paid bill is in the till: the change can be given.
  static inline eng::Event<> todosBilletesEnCaja{"Cajonde100.todosBilletesEnCaja"};
};

struct Billete {
  // A paid bill has gone into the till.
  static inline eng::Event<> EntroAlCajon{"Billete.EntroAlCajon"};
};

struct MoverDinero {
  // Every press on a customer's bill.
  static inline eng::Event<> AgarroElBilete{"MoverDinero.AgarroElBilete"};
};

struct BilleteVuelto {
  // A change bill of 10, 20 or 50 has landed on the tray.
  static inline eng::Event<> FueAlVuelto10{"BilleteVuelto.FueAlVuelto10"};
  static inline eng::Event<> FueAlVuelto20{"BilleteVuelto.FueAlVuelto20"};
  static inline eng::Event<> FueAlVuelto50{"BilleteVuelto.FueAlVuelto50"};
  // A bill is counted, with its value.
  static inline eng::Event<int> SumarValor{"BilleteVuelto.SumarValor"};
  // A bill of 10 or 20 starts its flight to the tray.
  static inline eng::Event<> onBilleteAnimandose{"BilleteVuelto.onBilleteAnimandose"};
};

struct MoverBilletes {
  // The first press on a change bill in this level.
  static inline eng::Event<> onApagarBrillo{"MoverBilletes.onApagarBrillo"};
};

struct BrilloCabello {
  // The pulse has started.
  static inline eng::Event<> Brillando{"BrilloCabello.Brillando"};
};

struct muchaplata {
  // The money was changed: money displays read it again.
  static inline eng::Event<> Money{"muchaplata.Money"};
};

}  // namespace senales
