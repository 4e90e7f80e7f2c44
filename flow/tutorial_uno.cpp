/*
 * Ends the panel through Terminar, either straight from Awake when the stored value is 1 or by a
 * delayed Invoke after a touch; both ways raise terminoTutoUno.
 */
#include "flow/tutorial_uno.h"

#include "platform/input.h"
#include "platform/prefs.h"

void TutorialUNO::Describe(eng::TypeBuilder<TutorialUNO>& t) {
  t.Field("tutochek", &TutorialUNO::tutochek).Handler("Terminar", &TutorialUNO::Terminar);
}

void TutorialUNO::Awake() {
  if (eng::PlayerPrefs::GetInt(tutochek, claves::tutochek.defInt) == 1) Terminar();
}

void TutorialUNO::Update() {
  if (eng::Input::GetMouseButton(0)) Invoke("Terminar", kSegundosParaCerrar);
}

void TutorialUNO::Terminar() {
  gameObject()->SetActive(false);
  terminoTutoUno.Raise();
  eng::PlayerPrefs::SetInt(tutochek, 1);
}
