/*
 * Connects the change counter to three signals: the paying customer's arrival enables the canvas,
 * its departure disables it, and each actualizarTexto from Vuelto rewrites the amount.
 */
#include "cashier/canas_vuelto.h"

#include <string>

#include "cashier/cliente_pago.h"
#include "cashier/vuelto.h"

void CanasVuelto::Describe(eng::TypeBuilder<CanasVuelto>& t) {
  t.Field("cambio", &CanasVuelto::cambio)
      .Field("texto", &CanasVuelto::texto)
      .Handler("Mostrar", &CanasVuelto::Mostrar)
      .Handler("Esconder", &CanasVuelto::Esconder)
      .Handler("ActualizarTextoVuelto", &CanasVuelto::ActualizarTextoVuelto);
}

void CanasVuelto::OnEnable() {
  Listen(ClientePago::LlegaAlMostrador, [this] { Mostrar(); });
  Listen(ClientePago::SeVadelMostrador, [this] { Esconder(); });
  Listen(Vuelto::actualizarTexto, [this](int restante) { ActualizarTextoVuelto(restante); });
}

// Only the canvas is switched, never the text, so an amount written while the canvas is disabled
// is there when it appears.
void CanasVuelto::Mostrar() {
  if (cambio) cambio->SetEnabled(true);
}

void CanasVuelto::Esconder() {
  if (cambio) cambio->SetEnabled(false);
}

// A restante of 30 gives "$ 30".
void CanasVuelto::ActualizarTextoVuelto(int restante) {
  if (texto) texto->text = "$ " + std::to_string(restante);
}
