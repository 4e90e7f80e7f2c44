/*
 * Switches on a hub button's image and button components at Start, once a level has been passed or
 * its flag is set. The two derived classes share this Start and differ in the flag they pass.
 */
#include "flow/botones_hub.h"

#include "platform/prefs.h"
#include "platform/ui.h"

void BotonHubTrasPrimerNivel::Start() {
  using eng::PlayerPrefs;
  // Either value is enough: flag 1 with 0 levels shows the button, and so does flag 0 with 1
  // level.
  if (PlayerPrefs::GetInt(flagPref, 0) == 0 && PlayerPrefs::GetInt(nivelesPasadosPref, claves::Nivelespasados.defInt) <= 0)
    return;  // hidden as the scene has it
  if (auto* i = gameObject()->GetComponent<eng::Image>()) i->SetEnabled(true);
  if (auto* b = gameObject()->GetComponent<eng::Button>()) b->SetEnabled(true);
  PlayerPrefs::SetInt(flagPref, 1);
}

void BotonCalendarioController::Describe(eng::TypeBuilder<BotonCalendarioController>& t) {
  t.Field("flagPref", &BotonCalendarioController::flagPref)
      .Field("nivelesPasadosPref", &BotonCalendarioController::nivelesPasadosPref);
}

void BotonToolController::Describe(eng::TypeBuilder<BotonToolController>& t) {
  t.Field("flagPref", &BotonToolController::flagPref)
      .Field("nivelesPasadosPref", &BotonToolController::nivelesPasadosPref);
}
