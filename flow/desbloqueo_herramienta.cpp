/*
 * Shows the model on offer and then chooses between the claim button and the next button. Two
 * signals drive it: one lights the background, the other runs Mostrar. Activating a model's panel
 * runs its slider's OnEnable, which saves the advanced progress that Mostrar reads next. The two
 * classes share that value only through the saved preference, so their porcentajePref keys must
 * match.
 */
#include "flow/desbloqueo_herramienta.h"

#include "economy/senales_multiplicador.h"
#include "flow/panel_level_complete.h"
#include "platform/prefs.h"
#include "platform/tween.h"

using eng::PlayerPrefs;

void DesbloqeoHerramienta::Describe(eng::TypeBuilder<DesbloqeoHerramienta>& t) {
  t.Field("panel", &DesbloqeoHerramienta::panel)
      .Field("claimNow", &DesbloqeoHerramienta::claimNow)
      .Field("NOThanks", &DesbloqeoHerramienta::NOThanks)
      .Field("Next", &DesbloqeoHerramienta::Next)
      .Field("herramientasDesbloqueables", &DesbloqeoHerramienta::herramientasDesbloqueables)
      .Field("desbloqueablePref", &DesbloqeoHerramienta::desbloqueablePref)
      .Field("porcentajePref", &DesbloqeoHerramienta::porcentajePref)
      .Handler("Mostrar", &DesbloqeoHerramienta::Mostrar)
      .Handler("MostrarNoThanks", &DesbloqeoHerramienta::MostrarNoThanks)
      .Handler("PrenderFondo", &DesbloqeoHerramienta::PrenderFondo);
}

void DesbloqeoHerramienta::OnEnable() {
  Listen(senales::MultiplierCtrl::OnMostrarDesbloqueo, [this] { Mostrar(); });
  Listen(PanelLevelComplete::OnMostrarDesbloqueo, [this] { PrenderFondo(); });
}

void DesbloqeoHerramienta::PrenderFondo() {
  if (auto* fondo = gameObject()->GetComponent<eng::Image>()) fondo->SetEnabled(true);
}

void DesbloqeoHerramienta::Mostrar() {
  // With the default count of 7, indexes 0 to 6 are models, and 7 leaves only the next button.
  const int i = PlayerPrefs::GetInt(desbloqueablePref, claves::herramientaDesbloqueableActual.defInt);
  // A stored offer outside the models (a hand-edited store) shows only the next button.
  const bool enOferta = i >= 0 && i < herramientasDesbloqueables && i < static_cast<int>(panel.size());
  if (enOferta && panel[i]) {
    // Its slider advances the progress as it shows, so the test below sees the new value.
    panel[i]->SetActive(true);
  }
  // Must stay after the activation above: a saved 80 becomes 100 there, and the claim is offered
  // on this same visit.
  if (enOferta && PlayerPrefs::GetInt(porcentajePref, claves::porcentaje.defInt) == 100) {
    if (claimNow) claimNow->SetActive(true);
    // The method is named by a string, so a rename must change this and the Handler entry in
    // Describe together.
    Invoke("MostrarNoThanks", kEsperaNoThanks);
    return;
  }
  if (Next) Next->SetActive(true);
}

void DesbloqeoHerramienta::MostrarNoThanks() {
  if (NOThanks) NOThanks->SetActive(true);
}

void SliderDesbloqueoHerramienta::Describe(eng::TypeBuilder<SliderDesbloqueoHerramienta>& t) {
  t.Field("desbloqueoHerramienta", &SliderDesbloqueoHerramienta::desbloqueoHerramienta)
      .Field("texto", &SliderDesbloqueoHerramienta::texto)
      .Field("_min", &SliderDesbloqueoHerramienta::_min)
      .Field("_max", &SliderDesbloqueoHerramienta::_max)
      .Field("porcentajePref", &SliderDesbloqueoHerramienta::porcentajePref);
}

int SliderDesbloqueoHerramienta::Avanzar(int p) {
  // 80 still fits a full step and gives 100, while 90 falls through and restarts at 20.
  if (p <= 100 - kPaso) return p + kPaso;
  // Values above 100 restart too, so 120 gives 20; only 100 itself is kept.
  if (p != 100) return kPaso;
  return p;
}

void SliderDesbloqueoHerramienta::OnEnable() {
  const int antes = PlayerPrefs::GetInt(porcentajePref, claves::porcentaje.defInt);
  const int p = Avanzar(antes);
  // A progress that wrapped starts its bar from empty.
  if (antes > 100 - kPaso && antes != 100) _min = 0;
  // Saved before the tween starts, so Mostrar gets the final value without waiting for the bar to
  // fill.
  PlayerPrefs::SetInt(porcentajePref, p);
  _max = p;
  Pintar(static_cast<float>(_min));
  Tweens().Value(gameObject(), static_cast<float>(_min), static_cast<float>(p), kDuracion).OnUpdate([this](float v) {
    Pintar(v);
  });
}

void SliderDesbloqueoHerramienta::Pintar(float v) {
  if (desbloqueoHerramienta) desbloqueoHerramienta->SetFillAmount(v / 100.0f);
  // The cast drops the fraction, so 39.9 reads "39%" and the target number appears only when the
  // tween reaches it.
  if (texto) texto->text = std::to_string(static_cast<int>(v)) + "%";
}
