#include "flow/mostrar_tras_panel_nivel.h"

#include "cashier/cliente_pago.h"
#include "flow/panel_level_complete.h"

void MostrarTrasPanelNivel::Describe(eng::TypeBuilder<MostrarTrasPanelNivel>& t) {
  t.Field("conElPanel", &MostrarTrasPanelNivel::conElPanel)
      .Field("mostrar", &MostrarTrasPanelNivel::mostrar)
      .Handler("MostrarConElPanel", &MostrarTrasPanelNivel::MostrarConElPanel)
      .Handler("Mostrar", &MostrarTrasPanelNivel::Mostrar);
}

void MostrarTrasPanelNivel::OnEnable() {
  Listen(ClientePago::SeVadelMostrador, [this] { MostrarConElPanel(); });
  Listen(PanelLevelComplete::OnMostrarDesbloqueo, [this] { Mostrar(); });
}

void MostrarTrasPanelNivel::MostrarConElPanel() {
  for (auto& o : conElPanel)
    if (o) o->SetActive(true);
}

void MostrarTrasPanelNivel::Mostrar() {
  if (mostrar) mostrar->SetActive(true);
}
