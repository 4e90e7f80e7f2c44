// The customer bar: twelve customers fill it (the milestone rewards come at 4, 8 and 12).
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "state/claves.h"

class ContadorClientes : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<ContadorClientes>& t);

  // One customer's share of the bar, set when the scene starts.
  float constanteRelleno = 0.0f;
  // The bar's image; the one on this object unless the scene names another.
  eng::Ref<eng::Image> barra;
  std::string clientesPref = claves::cantidadDeClientes.nombre;

  static constexpr float kRellenoPorCliente = 0.083333336f;  // 1/12

 protected:
  void Start() override;
};
