/*
 * Works out whole percentages and drives the circle's fill with a tween; timed, direct and reset
 * values all pass through Llenar.
 */
#include "grooming/progreso.h"

#include <cstdint>

#include "platform/ui.h"

// The result is not capped: 45 against a divisor of 40 gives 112.
int ValorDeProgreso(int hecho, int divisor) {
  if (divisor == 0) return 0;
  // 64-bit product: a large count times 100 must not wrap.
  return static_cast<int>(static_cast<int64_t>(hecho) * 100 / divisor);
}

void CirculoDeCarga::Empezar(eng::Component* dueno, eng::Image* imagen,
                             std::function<void()> alLlenarse) {
  if (imagen) imagen->SetEnabled(true);
  eng::Ref<eng::Image> img(imagen);
  // The update writes through this, so the circle must live as long as dueno.
  tween_ = eng::Tween::Value(dueno->gameObject(), 0.0f, 1.0f, kSegundosCirculo)
               .Owner(dueno)
               .OnUpdate([this, img](float v) { Llenar(v, img.get()); })
               .OnComplete([img, fin = std::move(alLlenarse)] {
                 if (img) img->SetEnabled(false);
                 if (fin) fin();
               });
}

void CirculoDeCarga::Llenar(float valor, eng::Image* imagen) {
  // The clamp ends at exactly 1, the value Lleno compares with.
  llenado_ = valor < 0 ? 0 : (valor > 1 ? 1 : valor);
  if (imagen) imagen->SetFillAmount(llenado_);
}

void CirculoDeCarga::Reiniciar(eng::Image* imagen) {
  tween_.Cancel();
  Llenar(0.0f, imagen);
}
