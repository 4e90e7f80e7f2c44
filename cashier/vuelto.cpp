#include "cashier/vuelto.h"

#include "cashier/billete_vuelto.h"
#include "cashier/cajonde100.h"
#include "platform/physics.h"

void Vuelto::Describe(eng::TypeBuilder<Vuelto>& t) {
  t.Field("vueltoADar", &Vuelto::vueltoADar)
      .Field("vuelto", &Vuelto::vuelto)
      .Field("_terminoVuelto", &Vuelto::_terminoVuelto)
      .Handler("SumarVuelto", &Vuelto::SumarVuelto)
      .Handler("EncenderCollider", &Vuelto::EncenderCollider)
      .Handler("ApagarCollider", &Vuelto::ApagarCollider);
}

void Vuelto::OnEnable() {
  Listen(BilleteVuelto::SumarValor, [this](int valor) { SumarVuelto(valor); });
  Listen(Cajonde100::todosBilletesEnCaja, [this] { EncenderCollider(); });
}

void Vuelto::Start() {
  // Every change bill keeps its own copy of both numbers; the counter text is ready with the
  // whole change due while it is still hidden.
  vueltoEnCaja.Raise(vuelto, vueltoADar);
  actualizarTexto.Raise(vueltoADar);
}

void Vuelto::Update() {
  if (vuelto != vueltoADar || _terminoVuelto) return;
  _terminoVuelto = true;
  terminoVuelto.Raise();
  actualizarTexto.Raise(0);
  ApagarCollider();
}

void Vuelto::SumarVuelto(int valor) {
  vuelto += valor;
  if (vuelto == vueltoADar) return;  // the next frame completes the change
  vueltoEnCaja.Raise(vuelto, vueltoADar);
  actualizarTexto.Raise(vueltoADar - vuelto);
}

void Vuelto::EncenderCollider() {
  if (auto* c = gameObject()->GetComponent<eng::Collider>()) c->SetEnabled(true);
}

void Vuelto::ApagarCollider() {
  if (auto* c = gameObject()->GetComponent<eng::Collider>()) c->SetEnabled(false);
}
