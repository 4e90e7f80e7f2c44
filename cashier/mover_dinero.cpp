/*
 * Decides which bills can be grabbed by switching their box colliders. At creation only those on
 * the customer's layer are enabled; when BrilloCabello raises Brillando the choice is reversed.
 * When the till opens, the signal passes from Cajonde100 through BrilloCabello to here.
 */
#include "cashier/mover_dinero.h"

#include "cashier/brillo_cabello.h"
#include "platform/log.h"
#include "state/capas.h"

const FilaArrastre& MoverDinero::Fila() {
  static const FilaArrastre fila{
      .toma = FilaArrastre::Toma::PresionEnSuCollider,
      .plano = FilaArrastre::Plano::Pantalla,
  };
  return fila;
}

void MoverDinero::Describe(eng::TypeBuilder<MoverDinero>& t) {
  DescribirAltura(t);
  t.Field("mOffset", &MoverDinero::mOffset)
      .Field("mZCoord", &MoverDinero::mZCoord)
      .Field("_colliderBillete", &MoverDinero::_colliderBillete)
      .Handler("PrenderCollider", &MoverDinero::PrenderCollider);
}

bool MoverDinero::EsBilleteDelCliente() const { return gameObject()->layer == capas::kBilleteCliente; }

void MoverDinero::AlCrear() {
  _colliderBillete = gameObject()->GetComponent<eng::BoxCollider>();
  if (_colliderBillete) _colliderBillete->SetEnabled(EsBilleteDelCliente());
}

void MoverDinero::OnEnable() { Listen(BrilloCabello::Brillando, [this] { PrenderCollider(); }); }

// Sets the state from the layer rather than toggling it, so a repeated Brillando changes nothing.
void MoverDinero::PrenderCollider() {
  eng::Log("Se llama a la funcion");
  // Once the till has closed the customer's bills stay put and the change bills move.
  if (_colliderBillete) _colliderBillete->SetEnabled(!EsBilleteDelCliente());
  // False for a customer's bill too, whose collider has just been disabled, so the second message
  // is normal there.
  const bool encendido = _colliderBillete && _colliderBillete->enabled();
  eng::Log(encendido ? "Se prendio el collider" : "No se prendio el collider");
}

// Change bills are dragged without raising this signal.
void MoverDinero::AlPresionar() {
  if (EsBilleteDelCliente()) AgarroElBilete.Raise();
}
