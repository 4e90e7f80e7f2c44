// What every grooming tool shares about progress: the integer progress value shown on the
// strip, and the progress circle that makes the player hold the tool on the target for half a
// second before any work counts.
#pragma once

#include <functional>

#include "platform/object.h"
#include "platform/tween.h"

namespace eng {
class Image;
}

// done × 100 / divisor in whole numbers, truncated toward zero; 0 when there is nothing to
// divide by (a level without hair to cut must not crash the strip).
int ValorDeProgreso(int hecho, int divisor);

// Seconds the circle takes to fill.
inline constexpr float kSegundosCirculo = 0.5f;

// The progress circle of one tool. The fill amount lives here, so the tool keeps working the
// same when the author left the circle's image out; the image only shows it.
class CirculoDeCarga {
 public:
  // Shows the image and fills 0 -> 1 in half a second (linear); when full the image hides
  // (the fill stays 1) and `alLlenarse` runs. The tween belongs to `dueno`.
  void Empezar(eng::Component* dueno, eng::Image* imagen, std::function<void()> alLlenarse);
  // Writes the fill amount (and the image's).
  void Llenar(float valor, eng::Image* imagen);
  // Back to empty for the next grab. A fill still running is dropped too, or it would finish
  // behind the reset and let the next grab work without waiting.
  void Reiniciar(eng::Image* imagen);
  float llenado() const { return llenado_; }
  // Work counts only while the circle is exactly full.
  bool Lleno() const { return llenado_ == 1.0f; }

 private:
  float llenado_ = 0.0f;
  eng::TweenHandle tween_;
};
