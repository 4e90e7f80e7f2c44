/*
 * Moves a bill with the pointer in the way its FilaArrastre row selects. Pointer events serve the
 * rows picked up by a press on the collider, Update serves the rows picked up by a tap, and each
 * path leaves the other's rows alone. A press stores the reference points that SeguirAlDedo works
 * from on later drags. Awake stores the heights for lifting and putting down, and the home place
 * for the return.
 */
#include "cashier/arrastre_billete.h"

#include "cashier/puntero.h"
#include "platform/input.h"
#include "platform/tween.h"

void ArrastreBillete::Awake() {
  // The heights are world values, while the home place is local because the return tween moves in
  // local space.
  _posicionOriginal = transform()->position().y;
  _posicionSeleccion = _posicionOriginal + altura;
  _posicionDefault = transform()->localPosition();
  AlCrear();
}

eng::Vec3 ArrastreBillete::GetMouseAsWorldPoint() {
  return PunteroEnProfundidad(mZCoord).value_or(transform()->position());
}

bool ArrastreBillete::CastRay(eng::RaycastHit& hit) { return RayoDesdePuntero(hit); }

void ArrastreBillete::Levantado(eng::Transform* t, float alto) {
  // Only x and z come from the pointer; its own height is replaced by alto. When the pointer gives
  // no point the object stays where it is.
  if (const auto p = PunteroALaAlturaDe(t->position())) t->SetPosition(eng::Vec3(p->x, alto, p->z));
}

// ---- a press on the bill's own collider

void ArrastreBillete::OnPointerDown() {
  if (fila_.toma != FilaArrastre::Toma::PresionEnSuCollider) return;
  AlPresionar();
  switch (fila_.plano) {
    case FilaArrastre::Plano::Levantado:
      // The bill rises as soon as it is pressed, without waiting for the first drag event.
      SeguirAlDedo();
      break;
    case FilaArrastre::Plano::Pantalla:
      // The depth must be set first, because GetMouseAsWorldPoint reads it. A bill at x = 2
      // pressed at x = 1.5 keeps an offset of 0.5, so a pointer at 3 later puts it at 3.5.
      mZCoord = ProfundidadEnPantalla(transform()->position());
      mOffset = transform()->position() - GetMouseAsWorldPoint();
      break;
    case FilaArrastre::Plano::LocalEspejado:
      _iSDragged = true;
      _mouseDragPosition = PunteroEnProfundidad(0.0f).value_or(eng::Vec3(0));
      _spriteDragStartPosition = transform()->localPosition();
      break;
  }
}

void ArrastreBillete::OnPointerDrag() {
  if (fila_.toma != FilaArrastre::Toma::PresionEnSuCollider) return;
  if (!fila_.arrastraConColliderApagado) {
    // A bill the till or the tray has taken has its collider off: the finger lets go of it.
    auto* c = gameObject()->GetComponent<eng::Collider>();
    if (!c || !c->enabled()) return;
  }
  SeguirAlDedo();
}

void ArrastreBillete::SeguirAlDedo() {
  switch (fila_.plano) {
    case FilaArrastre::Plano::Levantado:
      Levantado(transform(), _posicionSeleccion);
      break;
    case FilaArrastre::Plano::Pantalla:
      transform()->SetPosition(GetMouseAsWorldPoint() + mOffset);
      break;
    case FilaArrastre::Plano::LocalEspejado:
      if (_iSDragged) {
        const eng::Vec3 ahora = PunteroEnProfundidad(0.0f).value_or(_mouseDragPosition);
        // Measured from the press and not from the last frame, so rounding does not build up. If
        // the pointer moves +0.2 in x, a bill that started at 1.0 goes to 0.8.
        transform()->SetLocalPosition(_spriteDragStartPosition - (ahora - _mouseDragPosition));
      }
      break;
  }
}

void ArrastreBillete::OnPointerUp() {
  if (fila_.toma != FilaArrastre::Toma::PresionEnSuCollider) return;
  _iSDragged = false;
  // This tests whether the row has a return time, not its size, so a time of 0 still sends the
  // bill back.
  if (fila_.segundosDeVuelta) VolverSiNoLoTomaron();
}

void ArrastreBillete::VolverSiNoLoTomaron() {
  if (Tomado()) return;
  Tweens().MoveLocal(gameObject(), _posicionDefault, fila_.segundosDeVuelta.value_or(0.0f));
}

// ---- tap to pick up, tap to put down

void ArrastreBillete::Update() {
  if (fila_.toma == FilaArrastre::Toma::ToqueConRayo) LlevarConToques();
}

void ArrastreBillete::LlevarConToques() {
  bool levantado = false, soltado = false;
  if (eng::Input::GetMouseButtonDown(0)) {
    if (!selectedObject) {
      eng::RaycastHit hit;
      if (CastRay(hit)) {
        if (!hit.gameObject()->CompareTag(fila_.etiqueta)) return;  // not ours: nothing this frame
        selectedObject = hit.gameObject();
        levantado = true;
      }
    } else {
      Levantado(selectedObject->transform(), _posicionOriginal);
      // Cleared before the check further down, so the object is not lifted again in the frame that
      // puts it down.
      selectedObject = nullptr;
      soltado = true;
    }
  }
  if (fila_.ocultaCursorAlLlevar) {
    if (levantado) eng::Cursor::SetVisible(false);
    if (soltado) eng::Cursor::SetVisible(true);
  }
  // A fresh pick-up passes this check too, so the object is lifted in the same frame as the tap.
  if (!selectedObject) return;
  AlLlevar();
  eng::Transform* t = selectedObject->transform();
  Levantado(t, _posicionSeleccion);
  // True only in the frame of the press, so holding the button gives a single quarter turn.
  if (fila_.giraConBotonSecundario && eng::Input::GetMouseButtonDown(1)) {
    eng::Vec3 e = t->eulerAngles();
    e.y += 90.0f;
    t->SetEulerAngles(e);
  }
}
