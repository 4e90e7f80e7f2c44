/*
 * Opens the razor and turns its collisions on from the press to the release, by setting the
 * animator's two flags and _colisionesCuchilla on the UsarCuchilla of the same object. There is no
 * turn to wait for, so the work starts in AlTomar rather than AlTerminarGiro.
 */
#include "grooming/manipular_cuchilla.h"

#include "grooming/usar_cuchilla.h"
#include "platform/animation.h"
#include "platform/camera.h"

const FilaManija& ManipularCuchilla::Fila() {
  static const FilaManija fila{
      .reposo = {0.02f, 0.08f, 0.35f},
      .giroAlTomar = std::nullopt,
      .giroAlSoltar = std::nullopt,
      .avisaAlVolver = false,
      .esperaAlTerminar = std::nullopt,
      .publicaPosicion = true,
  };
  return fila;
}

ManipularCuchilla::ManipularCuchilla() : ManijaHerramienta(Fila(), MoviendoHerraminta) {}

void ManipularCuchilla::Describe(eng::TypeBuilder<ManipularCuchilla>& t) {
  DescribirManija(t);
  t.Field("cuchilla", &ManipularCuchilla::cuchilla).Field("anim", &ManipularCuchilla::anim);
}

void ManipularCuchilla::Awake() {
  ManijaHerramienta::Awake();
  if (cuchilla) anim = cuchilla->GetComponent<eng::Animator>();
}

void ManipularCuchilla::AlTomar() {
  if (auto* trabajo = gameObject()->GetComponent<UsarCuchilla>()) trabajo->_colisionesCuchilla = true;
  if (anim) {
    anim->SetBool("Abrir", true);
    anim->SetBool("Cerrar", false);
  }
}

void ManipularCuchilla::AlSoltar() {
  // The row has avisaAlVolver false, so the base class does not send this signal on the return;
  // without this line the cameras would not hear that the razor was let go.
  MoviendoHerraminta.Raise(false);
  if (anim) {
    anim->SetBool("Abrir", false);
    anim->SetBool("Cerrar", true);
  }
  if (auto* trabajo = gameObject()->GetComponent<UsarCuchilla>()) trabajo->_colisionesCuchilla = false;
}

void ManipularCuchilla::AlVolver() {
  if (auto* trabajo = gameObject()->GetComponent<UsarCuchilla>()) trabajo->ReiniciarCirculo();
}
