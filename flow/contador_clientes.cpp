/*
 * Sets the bar's fill at Start from the saved customer count, so 3 customers give about 0.25.
 */
#include "flow/contador_clientes.h"

#include "platform/prefs.h"

void ContadorClientes::Describe(eng::TypeBuilder<ContadorClientes>& t) {
  t.Field("constanteRelleno", &ContadorClientes::constanteRelleno)
      .Field("barra", &ContadorClientes::barra)
      .Field("clientesPref", &ContadorClientes::clientesPref);
}

void ContadorClientes::Start() {
  // Replaces any value the scene gave this field, so a different share needs a new constant.
  constanteRelleno = kRellenoPorCliente;
  if (!barra) barra = gameObject()->GetComponent<eng::Image>();
  if (!barra) return;
  const int clientes = eng::PlayerPrefs::GetInt(clientesPref, claves::cantidadDeClientes.defInt);
  barra->SetFillAmount(static_cast<float>(clientes) * constanteRelleno);
}
