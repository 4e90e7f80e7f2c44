/*
 * Listens for terminoTutoUno to reveal its images and text, and leaves closing to a delayed Invoke
 * of Terminar. Terminar turns the object off, raises terminoTutoDos and stores 1 under the key in
 * tutochek, which Awake reads.
 */
#include "flow/tutorial2.h"

#include "flow/senales.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/ui.h"

void Tutorial2::Describe(eng::TypeBuilder<Tutorial2>& t) {
  t.Field("mano", &Tutorial2::mano)
      .Field("fondo", &Tutorial2::fondo)
      .Field("texto", &Tutorial2::texto)
      .Field("tutochek", &Tutorial2::tutochek)
      .Handler("Mostrar", &Tutorial2::Mostrar)
      .Handler("Terminar", &Tutorial2::Terminar);
}

void Tutorial2::Awake() {
  // A stored 1 goes through the same Terminar as a touch, so terminoTutoDos is raised here too.
  if (eng::PlayerPrefs::GetInt(tutochek, claves::tutochek.defInt) == 1) Terminar();
}

void Tutorial2::OnEnable() { Listen(senales::TutorialUNO::terminoTutoUno, [this] { Mostrar(); }); }

void Tutorial2::Update() {
  // A touch before the hand shows (the first panel is still up) does not count.
  if (eng::Input::GetMouseButton(0) && mano && mano->enabled()) Invoke("Terminar", kSegundosParaCerrar);
}

void Tutorial2::Mostrar() {
  if (mano) mano->SetEnabled(true);
  if (fondo) fondo->SetEnabled(true);
  if (texto) texto->SetEnabled(true);
}

void Tutorial2::Terminar() {
  gameObject()->SetActive(false);
  terminoTutoDos.Raise();
  eng::PlayerPrefs::SetInt(tutochek, 1);
}
