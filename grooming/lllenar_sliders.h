// The grooming progress strip: one slot per step of the level (a slider 0..100, a check mark and
// a light), filled from the tools' progress and completion events at the slot of the current
// step index. After the face-mask peel the marks go to the painting step's slot before it.
#pragma once

#include <vector>

#include "platform/object.h"
#include "platform/registry.h"

namespace eng {
class Image;
class Slider;
}  // namespace eng

class LllenarSliders : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::Slider>> sliders;
  std::vector<eng::Ref<eng::Image>> checks;  // hidden until the slot's step is done
  std::vector<eng::Ref<eng::Image>> ons;     // lights, hidden until the slot's step is done

  // Progress of the current step (past the last slider: the last slider).
  void Sliders(int valor);
  // The step that has just finished gets its check mark.
  void Checks();
  // ... and its light.
  void Ons();
  // The stage is over: the strip goes away.
  void Apagar();

  // For buttons.
  void Back();
  void LlenarPrimerSlider(int valor) { LlenarSlider(0, valor); }
  void LlenarSegundoSlider(int valor) { LlenarSlider(1, valor); }
  void LlenarTercerSlider(int valor) { LlenarSlider(2, valor); }
  void PrimerCheck() { MostrarCheck(0); }
  void SegundoCheck() { MostrarCheck(1); }
  void TercerCheck() { MostrarCheck(2); }
  void PrimerOn() { MostrarOn(0); }
  void SegundoOn() { MostrarOn(1); }

  static void Describe(eng::TypeBuilder<LllenarSliders>& t);

 protected:
  void OnEnable() override;

 private:
  void LlenarSlider(int i, int valor);
  void MostrarCheck(int i);
  void MostrarOn(int i);
};
