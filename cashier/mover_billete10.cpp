#include "cashier/mover_billete10.h"

#include "cashier/puntero.h"
#include "platform/input.h"

namespace {

// One frame of tap-to-carry. Returns true while something is carried after the taps.
template <class T>
bool LlevarConToque(T& self, const char* etiqueta, bool& recienLevantado, bool& recienSoltado) {
  recienLevantado = recienSoltado = false;
  if (eng::Input::GetMouseButtonDown(0)) {
    if (!self.selectedObject) {
      eng::RaycastHit hit;
      if (self.CastRay(hit)) {
        if (!hit.gameObject()->CompareTag(etiqueta)) return false;  // not ours: nothing this frame
        self.selectedObject = hit.gameObject();
        recienLevantado = true;
      }
    } else {
      eng::Transform* t = self.selectedObject->transform();
      if (const auto p = PunteroALaAlturaDe(t->position())) t->SetPosition(eng::Vec3(p->x, self._posicionOriginal, p->z));
      self.selectedObject = nullptr;
      recienSoltado = true;
    }
  }
  return static_cast<bool>(self.selectedObject);
}

void LlevarLevantado(eng::GameObject* llevado, float altura) {
  eng::Transform* t = llevado->transform();
  if (const auto p = PunteroALaAlturaDe(t->position())) t->SetPosition(eng::Vec3(p->x, altura, p->z));
  if (eng::Input::GetMouseButtonDown(1)) {
    eng::Vec3 e = t->eulerAngles();
    e.y += 90.0f;
    t->SetEulerAngles(e);
  }
}

}  // namespace

// ---- MoverBillete10

void MoverBillete10::Describe(eng::TypeBuilder<MoverBillete10>& t) {
  t.Field("altura", &MoverBillete10::altura)
      .Field("_posicionOriginal", &MoverBillete10::_posicionOriginal)
      .Field("_posicionSeleccion", &MoverBillete10::_posicionSeleccion)
      .Field("selectedObject", &MoverBillete10::selectedObject)
      .Field("_apagarBrillar", &MoverBillete10::_apagarBrillar);
}

void MoverBillete10::Awake() {
  _posicionOriginal = transform()->position().y;
  _posicionSeleccion = _posicionOriginal + altura;
}

bool MoverBillete10::CastRay(eng::RaycastHit& hit) { return RayoDesdePuntero(hit); }

void MoverBillete10::Update() {
  bool levantado, soltado;
  if (!LlevarConToque(*this, "drag10", levantado, soltado)) return;
  if (!_apagarBrillar) {
    onApagarBrillo.Raise();
    _apagarBrillar = true;
  }
  LlevarLevantado(selectedObject.get(), _posicionSeleccion);
}

// ---- MoverBillete100

void MoverBillete100::Describe(eng::TypeBuilder<MoverBillete100>& t) {
  t.Field("altura", &MoverBillete100::altura)
      .Field("_posicionOriginal", &MoverBillete100::_posicionOriginal)
      .Field("_posicionSeleccion", &MoverBillete100::_posicionSeleccion)
      .Field("selectedObject", &MoverBillete100::selectedObject);
}

void MoverBillete100::Awake() {
  _posicionOriginal = transform()->position().y;
  _posicionSeleccion = _posicionOriginal + altura;
}

bool MoverBillete100::CastRay(eng::RaycastHit& hit) { return RayoDesdePuntero(hit); }

void MoverBillete100::Update() {
  bool levantado, soltado;
  const bool llevando = LlevarConToque(*this, "drag", levantado, soltado);
  if (levantado) eng::Cursor::SetVisible(false);
  if (soltado) eng::Cursor::SetVisible(true);
  if (llevando) LlevarLevantado(selectedObject.get(), _posicionSeleccion);
}
