/*
 * Shows and hides the tray pictures by enabling their sprite renderers. Each class picks the
 * signal that shows its picture; the three change pictures also listen for SeVadelMostrador to
 * hide again.
 */
#include "cashier/fotos_bandeja.h"

#include "cashier/billete.h"
#include "cashier/billete_vuelto.h"
#include "cashier/cliente_pago.h"

namespace {
// FotoBandeja has no Describe of its own, so each concrete type registers the inherited members
// through this template with its own builder.
template <class T>
void DescribirFoto(eng::TypeBuilder<T>& t) {
  t.Field("subillete", &T::subillete).Handler("Mostrar", &T::Mostrar).Handler("Esconder", &T::Esconder);
}
}  // namespace

void FotoBandeja::Mostrar() {
  if (subillete) subillete->SetEnabled(true);
}

// Disables the renderer, not the object, so hiding does not itself deactivate the listening
// component.
void FotoBandeja::Esconder() {
  if (subillete) subillete->SetEnabled(false);
}

void SuBillete::Describe(eng::TypeBuilder<SuBillete>& t) { DescribirFoto(t); }
// Has no signal for hiding: once shown, the picture stays until something calls Esconder.
void SuBillete::OnEnable() { Listen(Billete::EntroAlCajon, [this] { Mostrar(); }); }

void SubilleteVuelta::Describe(eng::TypeBuilder<SubilleteVuelta>& t) { DescribirFoto(t); }
void SubilleteVuelta::OnEnable() {
  Listen(BilleteVuelto::FueAlVuelto10, [this] { Mostrar(); });
  Listen(ClientePago::SeVadelMostrador, [this] { Esconder(); });
}

void SuBilleteVuelto20::Describe(eng::TypeBuilder<SuBilleteVuelto20>& t) { DescribirFoto(t); }
void SuBilleteVuelto20::OnEnable() {
  Listen(BilleteVuelto::FueAlVuelto20, [this] { Mostrar(); });
  Listen(ClientePago::SeVadelMostrador, [this] { Esconder(); });
}

void SubilleteVuelto50::Describe(eng::TypeBuilder<SubilleteVuelto50>& t) { DescribirFoto(t); }
void SubilleteVuelto50::OnEnable() {
  Listen(BilleteVuelto::FueAlVuelto50, [this] { Mostrar(); });
  Listen(ClientePago::SeVadelMostrador, [this] { Esconder(); });
}
