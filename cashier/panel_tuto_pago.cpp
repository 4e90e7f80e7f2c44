/*
 * Switches two pairs of scene objects as the payment moves on. A customer's arrival and a press on
 * the bill show and hide the first pair; the last bill in the till and the finished change do the
 * same for the second. Showing goes through Invoke and a separate method, while hiding acts at
 * once.
 */
#include "cashier/panel_tuto_pago.h"

#include "cashier/cajonde100.h"
#include "cashier/cliente_pago.h"
#include "cashier/mover_dinero.h"
#include "cashier/vuelto.h"

namespace {
// An unassigned reference is skipped, so a scene may leave out one of the hints.
void Activar(const eng::Ref<eng::GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
}  // namespace

void PanelTutoPago::Describe(eng::TypeBuilder<PanelTutoPago>& t) {
  // Invoke names Delay and Delay2 by string, the same strings registered here, so a rename has to
  // change both places.
  t.Field("manoDinero", &PanelTutoPago::manoDinero)
      .Field("dragTheMoney", &PanelTutoPago::dragTheMoney)
      .Field("manoVuelto", &PanelTutoPago::manoVuelto)
      .Field("DragTheChange", &PanelTutoPago::DragTheChange)
      .Handler("EncenderDragTheMoney", &PanelTutoPago::EncenderDragTheMoney)
      .Handler("Delay", &PanelTutoPago::Delay)
      .Handler("ApagarDragTheMoney", &PanelTutoPago::ApagarDragTheMoney)
      .Handler("EncenderDragTheChange", &PanelTutoPago::EncenderDragTheChange)
      .Handler("Delay2", &PanelTutoPago::Delay2)
      .Handler("ApagarDragTheChange", &PanelTutoPago::ApagarDragTheChange);
}

void PanelTutoPago::OnEnable() {
  Listen(ClientePago::LlegaAlMostrador, [this] { EncenderDragTheMoney(); });
  Listen(MoverDinero::AgarroElBilete, [this] { ApagarDragTheMoney(); });
  Listen(Cajonde100::todosBilletesEnCaja, [this] { EncenderDragTheChange(); });
  Listen(Vuelto::terminoVuelto, [this] { ApagarDragTheChange(); });
}

// The money hint shows as the bill itself does, a second after the customer stops.
void PanelTutoPago::EncenderDragTheMoney() { Invoke("Delay", 1.0f); }

void PanelTutoPago::Delay() {
  Activar(manoDinero, true);
  Activar(dragTheMoney, true);
}

void PanelTutoPago::ApagarDragTheMoney() {
  Activar(manoDinero, false);
  Activar(dragTheMoney, false);
}

void PanelTutoPago::EncenderDragTheChange() { Invoke("Delay2", 0.0f); }

void PanelTutoPago::Delay2() {
  Activar(manoVuelto, true);
  Activar(DragTheChange, true);
}

void PanelTutoPago::ApagarDragTheChange() {
  Activar(manoVuelto, false);
  Activar(DragTheChange, false);
}
