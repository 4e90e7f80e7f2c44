#include "grooming/progreso_mascara.h"

#include <cstdint>

#include "grooming/progreso.h"
#include "platform/paint.h"
#include "presentation/sound_fx.h"

void ProgresoMascara::Describe(eng::TypeBuilder<ProgresoMascara>& t) {
  t.Field("pixelesDeMascaraPintada", &ProgresoMascara::pixelesDeMascaraPintada)
      .Field("_cantidadTotalPixeles", &ProgresoMascara::_cantidadTotalPixeles)
      .Field("_cantidadDePixelsAPintar", &ProgresoMascara::_cantidadDePixelsAPintar)
      .Field("_cantidadPixelesPintados", &ProgresoMascara::_cantidadPixelesPintados)
      .Field("_progreso", &ProgresoMascara::_progreso)
      .Handler("CalcularProgreso", &ProgresoMascara::CalcularProgreso);
}

void ProgresoMascara::Awake() {
  _contador = gameObject()->GetComponent<eng::ChangeCounter>();
  // 0 while the counter has not measured yet: the first stroke then takes the face's total.
  _cantidadTotalPixeles = _contador ? _contador->count() : 0;
}

void ProgresoMascara::OnEnable() {
  Listen(senales::AplicarCrema::sePinto, [this] { CalcularProgreso(); });
}

void ProgresoMascara::CalcularProgreso() {
  if (!_contador) return;
  if (_cantidadTotalPixeles == 0) _cantidadTotalPixeles = _contador->total();
  // The goal is fixed once, by the first computation that has a total. (A counter that had
  // already measured when this was created leaves a total but no goal: it is set here too,
  // or the mask could never be finished.)
  if (!objetivoFijado_ && _cantidadTotalPixeles != 0) {
    _cantidadDePixelsAPintar = static_cast<int>(
        static_cast<int64_t>(_cantidadTotalPixeles - pixelesDeMascaraPintada) * kPorcentajeObjetivo / 100);
    objetivoFijado_ = true;
  }
  _cantidadPixelesPintados = _cantidadTotalPixeles - _contador->count();
  _progreso = ValorDeProgreso(_cantidadPixelesPintados, _cantidadDePixelsAPintar);
  progresoMascara.Raise(_progreso);
  if (_progreso >= 100) {
    if (SoundFX* s = SoundFX::Instance()) s->PlayStepCompleted();
    gameObject()->SetActive(false);
    tareaTerminada.Raise();
  }
}
