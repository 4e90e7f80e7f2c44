/*
 * Shows a hint panel on the UltimaTareaTerminada signal unless a stored preference marks it as
 * seen. Update waits for a press while the panel is marked active and then schedules ApagarPanel,
 * which hides it and stores the mark.
 */
#include "camera/tutorial_camara.h"

#include "grooming/senales.h"
#include "platform/input.h"
#include "platform/prefs.h"

void TutorialCamara::Describe(eng::TypeBuilder<TutorialCamara>& t) {
  t.Field("panelTutoCamara", &TutorialCamara::panelTutoCamara)
      .Field("_panelActivo", &TutorialCamara::_panelActivo)
      .Field("checkDeTutorial", &TutorialCamara::checkDeTutorial)
      .Handler("MostrarPanel", &TutorialCamara::MostrarPanel)
      .Handler("ApagarPanel", &TutorialCamara::ApagarPanel);
}

void TutorialCamara::OnEnable() {
  Listen(senales::CambiarDeHerramienta::UltimaTareaTerminada, [this] { MostrarPanel(); });
}

void TutorialCamara::MostrarPanel() {
  // Any nonzero value counts as seen; a missing key takes the default that comes with the key's
  // definition.
  if (eng::PlayerPrefs::GetInt(checkDeTutorial, claves::tutochekcamara.defInt) != 0) return;
  if (panelTutoCamara) panelTutoCamara->SetActive(true);
  _panelActivo = true;
}

void TutorialCamara::Update() {
  if (eng::Input::GetMouseButtonDown(0) && _panelActivo) Invoke("ApagarPanel", kEsperaApagar);
}

void TutorialCamara::ApagarPanel() {
  if (panelTutoCamara) panelTutoCamara->SetActive(false);
  // Stored on hiding and not on showing, so a hint that was never dismissed can come up again.
  eng::PlayerPrefs::SetInt(checkDeTutorial, 1);
}
