#include "cashier/drag_drop_billetes.h"

#include "cashier/puntero.h"
#include "platform/log.h"

void DragDropBilletes::Describe(eng::TypeBuilder<DragDropBilletes>& t) {
  t.Field("_iSDragged", &DragDropBilletes::_iSDragged)
      .Field("_mouseDragPosition", &DragDropBilletes::_mouseDragPosition)
      .Field("_spriteDragStartPosition", &DragDropBilletes::_spriteDragStartPosition);
}

void DragDropBilletes::OnPointerDown() {
  eng::Log("Se toco el billete");
  _iSDragged = true;
  _mouseDragPosition = PunteroEnProfundidad(0.0f).value_or(eng::Vec3(0));
  _spriteDragStartPosition = transform()->localPosition();
}

void DragDropBilletes::OnPointerDrag() {
  if (!_iSDragged) return;
  const eng::Vec3 ahora = PunteroEnProfundidad(0.0f).value_or(_mouseDragPosition);
  transform()->SetLocalPosition(_spriteDragStartPosition - (ahora - _mouseDragPosition));
}

void DragDropBilletes::OnPointerUp() { _iSDragged = false; }
