#include "cashier/mover_billete20.h"

#include "cashier/puntero.h"

void MoverBillete20::Describe(eng::TypeBuilder<MoverBillete20>& t) {
  t.Field("altura", &MoverBillete20::altura)
      .Field("_posicionOriginal", &MoverBillete20::_posicionOriginal)
      .Field("_posicionSeleccion", &MoverBillete20::_posicionSeleccion)
      .Handler("MoverBillete", &MoverBillete20::MoverBillete);
}

void MoverBillete20::Awake() {
  _posicionOriginal = transform()->position().y;
  _posicionSeleccion = _posicionOriginal + altura;
}

bool MoverBillete20::CastRay(eng::RaycastHit& hit) { return RayoDesdePuntero(hit); }

void MoverBillete20::OnPointerDown() { SeguirAlDedo(); }
void MoverBillete20::OnPointerDrag() { SeguirAlDedo(); }

void MoverBillete20::SeguirAlDedo() {
  if (const auto p = PunteroALaAlturaDe(transform()->position()))
    transform()->SetPosition(eng::Vec3(p->x, _posicionSeleccion, p->z));
}

// It looks at what it touched and leaves it at that.
void MoverBillete20::OnTriggerEnter(eng::Collider& other) { (void)other.gameObject()->layer; }
