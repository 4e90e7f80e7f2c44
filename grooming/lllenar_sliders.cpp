/*
 * Routes the tools' progress and completion events to the slot given by
 * VariablesEstaticas::herramientaActual. OnEnable makes the subscriptions; progress goes through
 * Sliders, completion through Checks and then Ons, and the last task switches the strip off.
 * Checks and Ons share the SuUsoLaMasca flag, which moves the marks one slot back and which Ons
 * uses up. The private setters ignore indices outside their list and empty references, so callers
 * may pass a computed index unchecked.
 */
#include "grooming/lllenar_sliders.h"

#include "grooming/senales.h"
#include "platform/scenes.h"
#include "platform/ui.h"
#include "state/escenas.h"
#include "state/variables_estaticas.h"

void LllenarSliders::Describe(eng::TypeBuilder<LllenarSliders>& t) {
  t.Field("sliders", &LllenarSliders::sliders)
      .Field("checks", &LllenarSliders::checks)
      .Field("ons", &LllenarSliders::ons)
      .Handler("Sliders", &LllenarSliders::Sliders)
      .Handler("Checks", &LllenarSliders::Checks)
      .Handler("Ons", &LllenarSliders::Ons)
      .Handler("Apagar", &LllenarSliders::Apagar)
      .Handler("Back", &LllenarSliders::Back)
      .Handler("LlenarPrimerSlider", &LllenarSliders::LlenarPrimerSlider)
      .Handler("LlenarSegundoSlider", &LllenarSliders::LlenarSegundoSlider)
      .Handler("LlenarTercerSlider", &LllenarSliders::LlenarTercerSlider)
      .Handler("PrimerCheck", &LllenarSliders::PrimerCheck)
      .Handler("SegundoCheck", &LllenarSliders::SegundoCheck)
      .Handler("TercerCheck", &LllenarSliders::TercerCheck)
      .Handler("PrimerOn", &LllenarSliders::PrimerOn)
      .Handler("SegundoOn", &LllenarSliders::SegundoOn);
}

void LllenarSliders::OnEnable() {
  auto slider = [this](int v) { Sliders(v); };
  Listen(senales::PonerCremaBarba::ProgresoCrema, slider);
  Listen(senales::AfeitarMaquina::ProgresoAfeita, slider);
  Listen(senales::UsarPinza::ProgresoPinza, slider);
  Listen(senales::UsarLataDePintura::ProgresoPintada, slider);
  Listen(senales::UsarCuchilla::ProgresoCuchilla, slider);
  Listen(senales::ProgresoMascara::progresoMascara, slider);
  Listen(senales::ProgresoCabelloJinx::progresoMascara, slider);
  // Check mark first, then the light, for each step that marks its slot.
  auto marcar = [this](eng::Event<>& terminada) {
    // Checks reads SuUsoLaMasca and Ons clears it, so with these two swapped the check mark would
    // miss its shift to the previous slot.
    Listen(terminada, [this] { Checks(); });
    Listen(terminada, [this] { Ons(); });
  };
  marcar(senales::PonerCremaBarba::TareaTerminada);
  marcar(senales::AfeitarMaquina::TareaTerminada);
  marcar(senales::UsarPinza::TareaTerminada);
  marcar(senales::UsarLataDePintura::TareaTerminada);
  marcar(senales::UsarCuchilla::TareaTerminada);
  marcar(senales::MascaraBlendshape::TerminoTarea);
  Listen(senales::CambiarDeHerramienta::UltimaTareaTerminada, [this] { Apagar(); });
}

void LllenarSliders::Sliders(int valor) {
  if (sliders.empty()) return;
  const int i = VariablesEstaticas::herramientaActual;
  // With three sliders ultimo is 2, so step 4 still fills slot 2; an empty list is turned away
  // above because ultimo would be -1.
  const int ultimo = static_cast<int>(sliders.size()) - 1;
  LlenarSlider(i > ultimo ? ultimo : i, valor);
}

void LllenarSliders::Checks() {
  if (checks.empty()) return;
  const int i = VariablesEstaticas::herramientaActual;
  const int n = static_cast<int>(checks.size());
  // Tested before the mask flag: with three checks, step 3 marks slot 2 whether or not the flag is
  // set, while step 2 with the flag marks slot 1.
  if (i >= n) MostrarCheck(n - 1);
  else if (VariablesEstaticas::SuUsoLaMasca) MostrarCheck(i - 1);
  else MostrarCheck(i);
}

void LllenarSliders::Ons() {
  const int i = VariablesEstaticas::herramientaActual;
  // The cast comes before the subtraction so that an empty list gives -1 and step 0 returns here;
  // unsigned, 0 - 1 would wrap to a huge number.
  if (i > static_cast<int>(ons.size()) - 1) return;
  if (VariablesEstaticas::SuUsoLaMasca) {
    MostrarOn(i - 1);
    // Used up by one completion, so the next step marks its own slot again.
    VariablesEstaticas::SuUsoLaMasca = false;
  } else {
    MostrarOn(i);
  }
}

void LllenarSliders::Apagar() { gameObject()->SetActive(false); }

void LllenarSliders::Back() { eng::Scenes::Load(escenas::kHub); }

void LllenarSliders::LlenarSlider(int i, int valor) {
  if (i < 0 || i >= static_cast<int>(sliders.size()) || !sliders[i]) return;
  sliders[i]->SetValue(static_cast<float>(valor));
}

void LllenarSliders::MostrarCheck(int i) {
  if (i < 0 || i >= static_cast<int>(checks.size()) || !checks[i]) return;
  checks[i]->SetEnabled(true);
}

void LllenarSliders::MostrarOn(int i) {
  if (i < 0 || i >= static_cast<int>(ons.size()) || !ons[i]) return;
  ons[i]->SetEnabled(true);
}
