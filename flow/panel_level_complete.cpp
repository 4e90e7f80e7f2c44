/*
 * Waits for the customer-leaves signal and plays the end-of-level moment in two parts, an
 * immediate picture and sound, then a delayed handover run as a sequence.
 */
#include "flow/panel_level_complete.h"

#include "cashier/senales.h"
#include "presentation/sound_fx.h"

void PanelLevelComplete::Describe(eng::TypeBuilder<PanelLevelComplete>& t) {
  t.Field("panelNivelCompletado", &PanelLevelComplete::panelNivelCompletado)
      .Handler("PrenderPanel", &PanelLevelComplete::PrenderPanel);
}

void PanelLevelComplete::OnEnable() { Listen(senales::ClientePago::SeVadelMostrador, [this] { PrenderPanel(); }); }

void PanelLevelComplete::PrenderPanel() {
  if (panelNivelCompletado) panelNivelCompletado->SetEnabled(true);
  if (SoundFX* s = SoundFX::Instance()) s->PlaySuccessStar();
  RunSequence(MostrarDesbloqueo());
}

eng::Sequence PanelLevelComplete::MostrarDesbloqueo() {
  co_await eng::Wait(kEspera);
  OnMostrarDesbloqueo.Raise();
  if (SoundFX* s = SoundFX::Instance()) s->PlayScreenBonus();
  // Deactivation comes last because the sequence belongs to this same object.
  gameObject()->SetActive(false);
}
