#include "cashier/mover_dinero.h"

#include "cashier/brillo_cabello.h"
#include "state/capas.h"
#include "cashier/puntero.h"
#include "platform/log.h"

void MoverDinero::Describe(eng::TypeBuilder<MoverDinero>& t) {
  t.Field("altura", &MoverDinero::altura)
      .Field("_posicionOriginal", &MoverDinero::_posicionOriginal)
      .Field("_posicionSeleccion", &MoverDinero::_posicionSeleccion)
      .Field("mOffset", &MoverDinero::mOffset)
      .Field("mZCoord", &MoverDinero::mZCoord)
      .Field("_colliderBillete", &MoverDinero::_colliderBillete)
      .Handler("PrenderCollider", &MoverDinero::PrenderCollider);
}

bool MoverDinero::EsBilleteDelCliente() const { return gameObject()->layer == capas::kBilleteCliente; }

void MoverDinero::Awake() {
  _posicionOriginal = transform()->position().y;
  _posicionSeleccion = _posicionOriginal + altura;
  _colliderBillete = gameObject()->GetComponent<eng::BoxCollider>();
  if (_colliderBillete) _colliderBillete->SetEnabled(EsBilleteDelCliente());
}

void MoverDinero::OnEnable() { Listen(BrilloCabello::Brillando, [this] { PrenderCollider(); }); }

void MoverDinero::PrenderCollider() {
  eng::Log("Se llama a la funcion");
  // Once the till has closed the customer's bills stay put and the change bills move.
  if (_colliderBillete) _colliderBillete->SetEnabled(!EsBilleteDelCliente());
  const bool encendido = _colliderBillete && _colliderBillete->enabled();
  eng::Log(encendido ? "Se prendio el collider" : "No se prendio el collider");
}

eng::Vec3 MoverDinero::GetMouseAsWorldPoint() { return PunteroEnProfundidad(mZCoord).value_or(transform()->position()); }

void MoverDinero::OnPointerDown() {
  if (EsBilleteDelCliente()) AgarroElBilete.Raise();
  mZCoord = ProfundidadEnPantalla(transform()->position());
  mOffset = transform()->position() - GetMouseAsWorldPoint();
}

void MoverDinero::OnPointerDrag() { transform()->SetPosition(GetMouseAsWorldPoint() + mOffset); }
