/*
 * Adds the cashier component classes to the shared registry, each under a string spelled like its
 * class. The classes are added when RegisterCashierComponents is called, not at load time. A new
 * component needs its header above and an Add line below, since Add takes the class as a template
 * argument.
 */
#include "cashier/register.h"

#include "cashier/billete.h"
#include "cashier/billete_vuelto.h"
#include "cashier/brillo_cabello.h"
#include "cashier/cajon_dummy.h"
#include "cashier/cajonde100.h"
#include "cashier/canas_vuelto.h"
#include "cashier/cliente_intro.h"
#include "cashier/cliente_pago.h"
#include "cashier/corte_pedido.h"
#include "cashier/drag_drop_billetes.h"
#include "cashier/fotos_bandeja.h"
#include "cashier/mostrar_precio.h"
#include "cashier/mover_billete10.h"
#include "cashier/mover_billete20.h"
#include "cashier/mover_billetes.h"
#include "cashier/mover_dinero.h"
#include "cashier/muchaplata.h"
#include "cashier/panel_tuto_pago.h"
#include "cashier/pantallas_precio.h"
#include "cashier/tutorial_vuelto.h"
#include "cashier/vuelto.h"
#include "platform/registry.h"

void RegisterCashierComponents() {
  // Bound by reference so that the additions reach the shared registry and not a local copy.
  auto& r = eng::Registry::Get();
  // The customer and the intro displays.
  r.Add<ClienteIntro>("ClienteIntro");
  r.Add<ClientePago>("ClientePago");
  r.Add<CortePedido>("CortePedido");
  r.Add<Iconos>("Iconos");
  r.Add<MostrarPrecio>("MostrarPrecio");
  r.Add<PantallaPrecio>("PantallaPrecio");
  // The string follows the class name letter for letter, with its three l's.
  r.Add<PantalllaScreenSaver>("PantalllaScreenSaver");
  // The till and the change.
  r.Add<Billete>("Billete");
  r.Add<Cajonde100>("Cajonde100");
  r.Add<BilleteVuelto>("BilleteVuelto");
  r.Add<Vuelto>("Vuelto");
  r.Add<CanasVuelto>("CanasVuelto");
  r.Add<SuBillete>("SuBillete");
  r.Add<SubilleteVuelta>("SubilleteVuelta");
  r.Add<SuBilleteVuelto20>("SuBilleteVuelto20");
  r.Add<SubilleteVuelto50>("SubilleteVuelto50");
  r.Add<CajonDummy>("CajonDummy");
  r.Add<LevantarBillete>("LevantarBillete");
  // Lower case in the class, so lower case here too.
  r.Add<muchaplata>("muchaplata");
  // Dragging bills.
  r.Add<MoverBilletes>("MoverBilletes");
  r.Add<MoverDinero>("MoverDinero");
  r.Add<MoverBillete10>("MoverBillete10");
  r.Add<MoverBillete100>("MoverBillete100");
  r.Add<MoverBillete20>("MoverBillete20");
  r.Add<DragDropBilletes>("DragDropBilletes");
  // Hints and the glow on the bills.
  r.Add<PanelTutoPago>("PanelTutoPago");
  r.Add<TutorialVuelto>("TutorialVuelto");
  r.Add<BrilloCabello>("BrilloCabello");
}
