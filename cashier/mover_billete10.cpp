/*
 * Supplies the drag settings for two tap-to-carry components built on ArrastreBillete. They differ
 * in the tag they pick up and in the cursor, which only MoverBillete100 hides; MoverBillete10 also
 * raises a signal on its first carry.
 */
#include "cashier/mover_billete10.h"

// ---- MoverBillete10

const FilaArrastre& MoverBillete10::Fila() {
  static const FilaArrastre fila{
      .toma = FilaArrastre::Toma::ToqueConRayo,
      .plano = FilaArrastre::Plano::Levantado,
      .etiqueta = "drag10",
      .giraConBotonSecundario = true,
  };
  return fila;
}

void MoverBillete10::Describe(eng::TypeBuilder<MoverBillete10>& t) {
  DescribirAltura(t);
  t.Field("selectedObject", &MoverBillete10::selectedObject).Field("_apagarBrillar", &MoverBillete10::_apagarBrillar);
}

// The flag belongs to this component, so each MoverBillete10 raises the signal once; one whose
// flag is already set stays silent.
void MoverBillete10::AlLlevar() {
  if (_apagarBrillar) return;
  onApagarBrillo.Raise();
  _apagarBrillar = true;
}

// ---- MoverBillete100

const FilaArrastre& MoverBillete100::Fila() {
  static const FilaArrastre fila{
      .toma = FilaArrastre::Toma::ToqueConRayo,
      .plano = FilaArrastre::Plano::Levantado,
      .etiqueta = "drag",
      .ocultaCursorAlLlevar = true,
      .giraConBotonSecundario = true,
  };
  return fila;
}

void MoverBillete100::Describe(eng::TypeBuilder<MoverBillete100>& t) {
  DescribirAltura(t);
  t.Field("selectedObject", &MoverBillete100::selectedObject);
}
