/*
 * Supplies the settings that make ArrastreBillete drag a bill by its mirrored local position, and
 * logs each press.
 */
#include "cashier/drag_drop_billetes.h"

#include "platform/log.h"

// The static is built on the first call and outlives every bill, so the returned reference stays
// valid.
const FilaArrastre& DragDropBilletes::Fila() {
  static const FilaArrastre fila{
      .toma = FilaArrastre::Toma::PresionEnSuCollider,
      .plano = FilaArrastre::Plano::LocalEspejado,
  };
  return fila;
}

void DragDropBilletes::Describe(eng::TypeBuilder<DragDropBilletes>& t) {
  t.Field("_iSDragged", &DragDropBilletes::_iSDragged)
      .Field("_mouseDragPosition", &DragDropBilletes::_mouseDragPosition)
      .Field("_spriteDragStartPosition", &DragDropBilletes::_spriteDragStartPosition);
}

void DragDropBilletes::AlPresionar() { eng::Log("Se toco el billete"); }
