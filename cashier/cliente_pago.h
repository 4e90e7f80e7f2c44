// The customer of the cashier scene: walks to the counter, lays its money down, waits for the
// change, dances, and after the change is complete turns round and walks out.
#pragma once

#include "cashier/senales.h"
#include "platform/animation.h"
#include "platform/events.h"
#include "platform/object.h"
#include "platform/registry.h"

class ClientePago : public eng::Behaviour, public senales::ClientePago {
 public:
  static void Describe(eng::TypeBuilder<ClientePago>& t);

  float distancia = 0.0f;
  float duracion = 1.0f;
  eng::Ref<eng::Animator> _animatorCliente;

  void MoverAdelante();
  void LlegoAlMostrador();
  void Irse();
  void PantallFinal();
  void DarseVuelta();
  void AnimacionCaminar();
  void RecargarNivel();

 protected:
  void Awake() override;
  void OnEnable() override;
};
