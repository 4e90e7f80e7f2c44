#include "cashier/mover_billetes.h"

#include "cashier/billete.h"
#include "cashier/billete_vuelto.h"
#include "state/capas.h"
#include "cashier/puntero.h"
#include "cashier/sonidos.h"
#include "platform/physics.h"
#include "platform/tween.h"
#include "state/variables_estaticas.h"

namespace {
constexpr float kSegundosDeVuelta = 0.2f;
}

void MoverBilletes::Describe(eng::TypeBuilder<MoverBilletes>& t) {
  t.Field("altura", &MoverBilletes::altura)
      .Field("_posicionOriginal", &MoverBilletes::_posicionOriginal)
      .Field("_posicionSeleccion", &MoverBilletes::_posicionSeleccion)
      .Field("_posicionDefault", &MoverBilletes::_posicionDefault)
      .Handler("CheckPosBillete", &MoverBilletes::CheckPosBillete);
}

void MoverBilletes::Awake() {
  _posicionOriginal = transform()->position().y;
  _posicionSeleccion = _posicionOriginal + altura;
  _posicionDefault = transform()->localPosition();
}

void MoverBilletes::OnPointerDown() {
  if (gameObject()->layer != capas::kBilleteCliente && !VariablesEstaticas::CheckApagarBrillo) {
    onApagarBrillo.Raise();
    VariablesEstaticas::CheckApagarBrillo = true;
  }
  Sonar(&SoundFX::PlayTakeCash);
  SeguirAlDedo();
}

void MoverBilletes::OnPointerDrag() {
  // A bill the till or the tray has taken has its collider off: the finger lets go of it.
  auto* c = gameObject()->GetComponent<eng::Collider>();
  if (c && c->enabled()) SeguirAlDedo();
}

void MoverBilletes::OnPointerUp() { CheckPosBillete(); }

void MoverBilletes::SeguirAlDedo() {
  const auto p = PunteroALaAlturaDe(transform()->position());
  if (!p) return;
  transform()->SetPosition(eng::Vec3(p->x, _posicionSeleccion, p->z));
}

void MoverBilletes::CheckPosBillete() {
  bool tomado = false;
  if (gameObject()->layer == capas::kBilleteCliente) {
    if (auto* b = gameObject()->GetComponent<Billete>()) tomado = b->_entroAlaCaja;
  } else if (auto* bv = gameObject()->GetComponent<BilleteVuelto>()) {
    tomado = bv->_billeteEntregado;
  }
  if (!tomado) Tweens().MoveLocal(gameObject(), _posicionDefault, kSegundosDeVuelta);
}
