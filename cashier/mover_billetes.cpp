/*
 * Drags bills of both kinds and tells the base class whether a released one was taken. The
 * object's layer decides the kind: kBilleteCliente marks the customer's bills, and any other layer
 * counts as change.
 */
#include "cashier/mover_billetes.h"

#include "cashier/billete.h"
#include "cashier/billete_vuelto.h"
#include "cashier/sonidos.h"
#include "state/capas.h"
#include "state/variables_estaticas.h"

const FilaArrastre& MoverBilletes::Fila() {
  static const FilaArrastre fila{
      .toma = FilaArrastre::Toma::PresionEnSuCollider,
      .plano = FilaArrastre::Plano::Levantado,
      .arrastraConColliderApagado = false,
      .segundosDeVuelta = 0.2f,
  };
  return fila;
}

void MoverBilletes::Describe(eng::TypeBuilder<MoverBilletes>& t) {
  DescribirAltura(t);
  t.Field("_posicionDefault", &MoverBilletes::_posicionDefault)
      .Handler("CheckPosBillete", &MoverBilletes::CheckPosBillete);
}

void MoverBilletes::AlPresionar() {
  // CheckApagarBrillo is static and so shared by all bills: after one change bill has raised the
  // signal, pressing another does not.
  if (gameObject()->layer != capas::kBilleteCliente && !VariablesEstaticas::CheckApagarBrillo) {
    onApagarBrillo.Raise();
    VariablesEstaticas::CheckApagarBrillo = true;
  }
  Sonar(&SoundFX::PlayTakeCash);
}

// Reads the flag of the component that matches the layer. A bill without that component counts as
// not taken, so it slides back.
bool MoverBilletes::Tomado() {
  if (gameObject()->layer == capas::kBilleteCliente) {
    if (auto* b = gameObject()->GetComponent<Billete>()) return b->_entroAlaCaja;
    return false;
  }
  if (auto* bv = gameObject()->GetComponent<BilleteVuelto>()) return bv->_billeteEntregado;
  return false;
}
