#include "cashier/cajonde100.h"

#include "state/capas.h"

void Cajonde100::Describe(eng::TypeBuilder<Cajonde100>& t) {
  t.Field("billetesPagados", &Cajonde100::billetesPagados)
      .Field("billetesEnCaja", &Cajonde100::billetesEnCaja)
      .Handler("HabilitarLosBilletesDeVuelto", &Cajonde100::HabilitarLosBilletesDeVuelto);
}

void Cajonde100::OnTriggerEnter(eng::Collider& other) {
  if (other.gameObject()->layer == capas::kBilleteCliente) ++billetesEnCaja;
  // With billetesPagados at 2, the first bill gives 1 and nothing starts; the second gives 2 and
  // starts the wait.
  if (billetesEnCaja == billetesPagados) HabilitarLosBilletesDeVuelto();
}

void Cajonde100::HabilitarLosBilletesDeVuelto() { RunSequence(AbrirCaja()); }

eng::Sequence Cajonde100::AbrirCaja() {
  co_await eng::Wait(1.0f);
  todosBilletesEnCaja.Raise();
  // The till counts no more.
  gameObject()->SetActive(false);
}
