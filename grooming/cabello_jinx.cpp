/*
 * Switches between three hair models in answer to signals from other steps. Three of the signals
 * bring up the paintable hair, and the one from ProgresoCabelloJinx brings up the painted one.
 * Each reference is tested before use, so a model left unset is skipped.
 */
#include "grooming/cabello_jinx.h"

#include "grooming/senales.h"

void CabelloJinx::Describe(eng::TypeBuilder<CabelloJinx>& t) {
  t.Field("cabelloPintar", &CabelloJinx::cabelloPintar)
      .Field("cabelloNoPintar", &CabelloJinx::cabelloNoPintar)
      .Field("cabelloPintado", &CabelloJinx::cabelloPintado)
      .Field("check", &CabelloJinx::check)
      .Handler("Mostar", &CabelloJinx::Mostar)
      .Handler("MostarPinza", &CabelloJinx::MostarPinza)
      .Handler("MostrarCuchilla", &CabelloJinx::MostrarCuchilla)
      .Handler("MostarCabelloPintado", &CabelloJinx::MostarCabelloPintado);
}

void CabelloJinx::OnEnable() {
  Listen(senales::MascaraBlendshape::TerminoTarea, [this] { Mostar(); });
  Listen(senales::ProgresoCabelloJinx::tareaTerminada, [this] { MostarCabelloPintado(); });
  Listen(senales::UsarPinza::TareaTerminada, [this] { MostarPinza(); });
  Listen(senales::UsarCuchilla::TareaTerminada, [this] { MostrarCuchilla(); });
}

void CabelloJinx::Mostar() {
  if (cabelloPintar) cabelloPintar->SetActive(true);
  if (cabelloNoPintar) cabelloNoPintar->SetActive(false);
}

void CabelloJinx::MostarPinza() {
  if (cabelloPintar) cabelloPintar->SetActive(true);
  // Unlike Mostar, this depends on check: while it is false, the earlier hair is left as it was
  // beside the paintable one.
  if (cabelloNoPintar && check) cabelloNoPintar->SetActive(false);
}

// The razor follows the same rule as the tweezers, including check.
void CabelloJinx::MostrarCuchilla() { MostarPinza(); }

void CabelloJinx::MostarCabelloPintado() {
  if (cabelloPintar) cabelloPintar->SetActive(false);
  if (cabelloPintado) cabelloPintado->SetActive(true);
}
