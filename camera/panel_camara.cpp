#include "camera/panel_camara.h"

#include "grooming/cambiar_de_herramienta.h"

void PanelCamara::Describe(eng::TypeBuilder<PanelCamara>& t) {
  t.Field("imagen", &PanelCamara::imagen).Handler("Encender", &PanelCamara::Encender);
}

void PanelCamara::OnEnable() {
  Listen(CambiarDeHerramienta::UltimaTareaTerminada, [this] { Encender(); });
}

void PanelCamara::Encender() {
  if (imagen) imagen->SetEnabled(true);
}
