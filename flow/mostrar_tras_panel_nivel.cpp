/*
 * Activates objects in two independent stages: the list when the customer leaves the counter, and
 * the single object on the level-complete panel's unlock signal. Neither stage hides anything, and
 * empty references are skipped, so a scene may fill in just one.
 */
#include "flow/mostrar_tras_panel_nivel.h"

#include "cashier/senales.h"
#include "flow/senales.h"

void MostrarTrasPanelNivel::Describe(eng::TypeBuilder<MostrarTrasPanelNivel>& t) {
  t.Field("conElPanel", &MostrarTrasPanelNivel::conElPanel)
      .Field("mostrar", &MostrarTrasPanelNivel::mostrar)
      .Handler("MostrarConElPanel", &MostrarTrasPanelNivel::MostrarConElPanel)
      .Handler("Mostrar", &MostrarTrasPanelNivel::Mostrar);
}

void MostrarTrasPanelNivel::OnEnable() {
  Listen(senales::ClientePago::SeVadelMostrador, [this] { MostrarConElPanel(); });
  Listen(senales::PanelLevelComplete::OnMostrarDesbloqueo, [this] { Mostrar(); });
}

void MostrarTrasPanelNivel::MostrarConElPanel() {
  for (auto& o : conElPanel)
    if (o) o->SetActive(true);
}

void MostrarTrasPanelNivel::Mostrar() {
  if (mostrar) mostrar->SetActive(true);
}
