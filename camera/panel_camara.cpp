/*
 * Enables the frame image on the UltimaTareaTerminada signal; nothing here disables it again, and
 * an unset image is skipped.
 */
#include "camera/panel_camara.h"

#include "grooming/senales.h"

void PanelCamara::Describe(eng::TypeBuilder<PanelCamara>& t) {
  t.Field("imagen", &PanelCamara::imagen).Handler("Encender", &PanelCamara::Encender);
}

void PanelCamara::OnEnable() {
  Listen(senales::CambiarDeHerramienta::UltimaTareaTerminada, [this] { Encender(); });
}

void PanelCamara::Encender() {
  if (imagen) imagen->SetEnabled(true);
}
