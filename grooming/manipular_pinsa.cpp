/*
 * Runs the tweezers' animator and sets _colisionesPinza on the UsarPinza of the same object for as
 * long as the tool is held, both starting at the press because the row has no turn.
 */
#include "grooming/manipular_pinsa.h"

#include "grooming/usar_pinza.h"
#include "platform/animation.h"
#include "platform/camera.h"

const FilaManija& ManipularPinsa::Fila() {
  static const FilaManija fila{
      .reposo = {0.02f, -0.08f, 0.35f},
      .giroAlTomar = std::nullopt,
      .giroAlSoltar = std::nullopt,
      .avisaAlVolver = true,
      .esperaAlTerminar = 1.0f,
      .publicaPosicion = true,
  };
  return fila;
}

ManipularPinsa::ManipularPinsa() : ManijaHerramienta(Fila(), MoviendoHerraminta) {}

void ManipularPinsa::Describe(eng::TypeBuilder<ManipularPinsa>& t) {
  DescribirManija(t);
  t.Field("pinza", &ManipularPinsa::pinza).Field("anim", &ManipularPinsa::anim);
}

void ManipularPinsa::Awake() {
  ManijaHerramienta::Awake();
  // A pinza set in the scene data replaces any anim given there; without one, the given anim is
  // kept.
  if (pinza) anim = pinza->GetComponent<eng::Animator>();
}

void ManipularPinsa::AlTomar() {
  if (auto* trabajo = gameObject()->GetComponent<UsarPinza>()) trabajo->_colisionesPinza = true;
  if (anim) anim->SetEnabled(true);
}

void ManipularPinsa::AlSoltar() {
  MoviendoHerraminta.Raise(false);
  if (anim) anim->SetEnabled(false);
  if (auto* trabajo = gameObject()->GetComponent<UsarPinza>()) trabajo->_colisionesPinza = false;
}

// Also reached one second after the object is disabled, through esperaAlTerminar.
void ManipularPinsa::AlVolver() {
  if (auto* trabajo = gameObject()->GetComponent<UsarPinza>()) trabajo->ReiniciarCirculo();
}
