#include "cashier/mover_billete20.h"

const FilaArrastre& MoverBillete20::Fila() {
  static const FilaArrastre fila{
      .toma = FilaArrastre::Toma::PresionEnSuCollider,
      .plano = FilaArrastre::Plano::Levantado,
  };
  return fila;
}

void MoverBillete20::Describe(eng::TypeBuilder<MoverBillete20>& t) {
  DescribirAltura(t);
  t.Handler("MoverBillete", &MoverBillete20::MoverBillete);
}

// It looks at what it touched and leaves it at that.
void MoverBillete20::OnTriggerEnter(eng::Collider& other) { (void)other.gameObject()->layer; }
